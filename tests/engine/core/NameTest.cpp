// Object names: shared immutable text. A copy shares the record of its source and outlives it; new
// text on a copy makes a record of its own; every read behaves as the same std::string would.
#include "engine/core/Engine.h"
#include "engine/core/Name.h"
#include "engine/testing/Harness.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>

using namespace engine;

namespace {

using NameTest = engine::testing::EngineTest;

// Each name is paired with a plain string, and every operation is run on both. A difference means
// that code which treats a Name as a string would change its behaviour.
TEST_F(NameTest, ReadsAsTheSameTextWould) {
    const std::string built = std::string("Hero_") + "Kael" + "_Ultimate_Bullet";
    struct Case {
        Name name;
        std::string text;
    };
    const Case cases[] = {
        {Name(), ""},
        {Name(""), ""},
        {Name("Gun"), "Gun"},
        {Name(std::string_view("Muzzle")), "Muzzle"},
        {Name(built), "Hero_Kael_Ultimate_Bullet"},                         // past the small-string buffer
        {Name(std::string("Canvas/Top/Coins")), "Canvas/Top/Coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Name& n = c.name;
        // These two lines use the implicit conversions, which let a name be passed where a view or
        // a const string reference is expected.
        const std::string_view view = n;
        const std::string& ref = n;
        EXPECT_EQ(view, c.text);
        EXPECT_EQ(ref, c.text);
        EXPECT_EQ(n.empty(), c.text.empty());
        EXPECT_EQ(n.size(), c.text.size());
        EXPECT_STREQ(n.c_str(), c.text.c_str());
        // Both operand orders are tried, because a name may stand on either side of the
        // comparison.
        EXPECT_TRUE(n == c.text.c_str() && c.text.c_str() == n);
        EXPECT_TRUE(n == c.text && c.text == n);
        EXPECT_TRUE(n == std::string_view(c.text) && n == Name(c.text));
        EXPECT_FALSE(n == c.text + "x" || n != c.text);
        // The searches are compared even where nothing is found: "Gun" has no underscore, so both
        // sides give npos.
        EXPECT_EQ(n.find('_'), c.text.find('_'));
        EXPECT_EQ(n.find("Top"), c.text.find("Top"));
        EXPECT_EQ(n.rfind('/'), c.text.rfind('/'));
        EXPECT_EQ(n.starts_with("Hero"), c.text.starts_with("Hero"));
        EXPECT_EQ(n.ends_with("Bullet"), c.text.ends_with("Bullet"));
        EXPECT_EQ("'" + n + "'", "'" + c.text + "'");
        EXPECT_EQ(n + std::string("(Clone)") + '!', c.text + "(Clone)!");
        EXPECT_EQ(std::string("<") + n, "<" + c.text);
        EXPECT_EQ(n + n, c.text + c.text);
        std::ostringstream os;
        os << '[' << n << ']';
        EXPECT_EQ(os.str(), "[" + c.text + "]");
        // The second field pads to width 4, so "Gun" becomes " Gun" and longer text is left as it
        // is. This shows that a name takes string format options.
        EXPECT_EQ(fmt::format("{}|{:>4}", n, n), fmt::format("{}|{:>4}", c.text, c.text));
        // The hash must come from the text and not from the shared record, or equal names from
        // different records would land in different buckets.
        EXPECT_EQ(std::hash<Name>{}(n), std::hash<std::string_view>{}(c.text));
        EXPECT_EQ(n < Name("M"), c.text < "M");
        EXPECT_EQ(n < "M", c.text < "M");
    }
}

TEST_F(NameTest, EqualTextFromTwoRecordsIsOneKey) {
    std::unordered_map<Name, int> byName;
    std::map<Name, int> sorted;
    for (const char* t : {"Hero_Kael_Ultimate_Bullet", "Gun", "Hero_Kael_Ultimate_Bullet"}) {
        // Every pass builds its own record, so the first and third names are equal in text but
        // share nothing. They must still count as one key, giving 2 entries from 3 names.
        ++byName[Name(std::string(t))];
        ++sorted[Name(std::string(t))];
    }
    EXPECT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName[Name("Hero_Kael_Ultimate_Bullet")], 2);
    ASSERT_EQ(sorted.size(), 2u);
    // Ordering follows the text as well, so "Gun" comes before "Hero_Kael_Ultimate_Bullet".
    EXPECT_EQ(sorted.begin()->first, "Gun");
}

TEST_F(NameTest, ACopySharesTheTextTakesNoBlockAndOutlivesItsSource) {
    auto source = std::make_unique<Name>("Hero_Kael_Ultimate_Bullet");
    // The baseline is taken once the source has its record. From here the same record is held by
    // three names, then two, then one, and the spare count may change when the last of them lets
    // go.
    const std::size_t spare = BlockPool::SpareBlocks();
    Name copy = *source;
    Name second;
    second = copy;
    EXPECT_TRUE(copy.SharesTextWith(*source));
    EXPECT_TRUE(second.SharesTextWith(*source));
    EXPECT_EQ(BlockPool::SpareBlocks(), spare);  // no record made
    // Destroys the first holder; the text must live on through the two copies.
    source.reset();
    EXPECT_EQ(copy, "Hero_Kael_Ultimate_Bullet");
    copy = Name();
    EXPECT_EQ(BlockPool::SpareBlocks(), spare);  // still held by `second`
    EXPECT_EQ(second, "Hero_Kael_Ultimate_Bullet");
    Name moved = std::move(second);
    // A moved-from name is read on purpose: it is defined to be empty, which is more than a
    // std::string promises.
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(moved, "Hero_Kael_Ultimate_Bullet");
    moved = Name();
    EXPECT_EQ(BlockPool::SpareBlocks(), spare + 1);  // the last holder let go: the record is back in the pool
}

TEST_F(NameTest, NewTextOnACopyLeavesTheOriginal) {
    Name original("Hero_Kael_Ultimate_Bullet");
    Name copy = original;
    // Assigning text gives this name a new record and does not edit the shared one, which the
    // original still reads.
    copy = "Hero_Kael_Ultimate_Bullet_2";
    EXPECT_EQ(original, "Hero_Kael_Ultimate_Bullet");
    EXPECT_EQ(copy, "Hero_Kael_Ultimate_Bullet_2");
    EXPECT_FALSE(copy.SharesTextWith(original));
    copy = original;
    // If the old record were released before the new one was taken, assigning a name to itself
    // could free the text it is about to keep.
    copy = copy;  // self-assignment keeps the text
    EXPECT_EQ(copy, "Hero_Kael_Ultimate_Bullet");
}

TEST_F(NameTest, ClonedObjectsShareNamesSafely) {
    auto prefab = GameObject::CreateDetached("Hero_Kael_Ultimate_Bullet");
    GameObject::Create("Hero_Kael_Ultimate_Bullet_Trail", prefab.get());
    GameObject* a = Instantiate(prefab.get());
    GameObject* b = Instantiate(prefab.get());
    ASSERT_TRUE(a && b);
    // Sharing reaches down the tree: the clone's root and, on the next line, its child use the
    // prefab's own records.
    EXPECT_TRUE(a->name.SharesTextWith(prefab->name));
    EXPECT_TRUE(b->GetChild(0)->name.SharesTextWith(prefab->GetChild(0)->name));
    // A renamed clone leaves the prefab and the other clone as they were.
    a->name = "Renamed";
    // The text is joined from the new name, giving "Renamed_Trail", and is stored in the clone's
    // child alone.
    a->GetChild(0)->name = a->name + "_Trail";
    EXPECT_EQ(prefab->name, "Hero_Kael_Ultimate_Bullet");
    EXPECT_EQ(b->name, "Hero_Kael_Ultimate_Bullet");
    EXPECT_EQ(prefab->GetChild(0)->name, "Hero_Kael_Ultimate_Bullet_Trail");
    EXPECT_EQ(a->GetChild(0)->name, "Renamed_Trail");
    // The clones keep their names once the prefab is gone.
    prefab.reset();
    // The prefab's holders are gone, so the text now lives through the clone's share of the
    // record.
    EXPECT_EQ(b->name, "Hero_Kael_Ultimate_Bullet");
    EXPECT_EQ(b->GetChild(0)->name, "Hero_Kael_Ultimate_Bullet_Trail");
    // A component reports the name of the object it belongs to, so the transform reads the same
    // text.
    EXPECT_EQ(b->GetChild(0)->transform()->name(), "Hero_Kael_Ultimate_Bullet_Trail");
    // The lookup compares text, so a literal finds the child although it shares no record with it.
    EXPECT_EQ(b->FindChild("Hero_Kael_Ultimate_Bullet_Trail"), b->GetChild(0));
    // Clone b was the last user of the prefab's names, so their records are released here, after
    // the prefab itself is gone.
    DestroyImmediate(b);
    DestroyImmediate(a);
}

}  // namespace
