// Resources::Load<T>: shared instances per path, prefabs from recipes, JSON data assets through a
// loader per class, empty for missing paths and other types, unsafe paths refused.
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Probe.h"

#include <fstream>

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;

namespace {

// The member initialisers are the values a field keeps when the JSON does not name it; Fields ties
// JSON names to members for RegisterFieldAsset.
struct CoinTable : ScriptableObject {
    int coins = 0;
    std::string label = "none";
    static const FieldTable<CoinTable>& Fields() {
        static const FieldTable<CoinTable> t{F("coins", &CoinTable::coins), F("label", &CoinTable::label)};
        return t;
    }
};

// A second asset type with no loader, used to ask for the wrong type and as what a provider
// returns.
struct OtherAsset : ScriptableObject {};

class Assets : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Write and Load now agree on the folder: the asset "Coins" is Coins.json below it.
        Resources::SetRoot(DataDir());
        // The name is matched with "$class" in the JSON. It need not be the C++ type's name, as
        // "LateClass" shows further down.
        Resources::RegisterFieldAsset<CoinTable>("CoinTable");
    }
    // The temporary stream closes at the end of its statement, so the text is in the file before a
    // Load follows.
    void Write(const std::string& path, const std::string& text) {
        auto file = DataDir() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(Assets, DataAssetsAreSharedAndMutable) {
    // "extra" has no entry in Fields and is ignored rather than failing the load.
    Write("DataTable/Coins", R"({"$class":"CoinTable","coins":12,"label":"gold","extra":1})");
    auto* a = Resources::Load<CoinTable>("DataTable/Coins");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->coins, 12);
    EXPECT_EQ(a->label, "gold");
    // The name is the last part of the path, not the whole path.
    EXPECT_EQ(a->name, "Coins");
    a->coins = 13;
    EXPECT_EQ(Resources::Load<CoinTable>("DataTable/Coins"), a);
    // Asking for the base class gives the same instance, so the type is checked against the object
    // and is not a separate cache entry.
    EXPECT_EQ(Resources::Load<ScriptableObject>("DataTable/Coins"), a);
    EXPECT_EQ(Resources::Load<CoinTable>("DataTable/Coins")->coins, 13);
    // Drops the shared instance. The next load reads the file again and gives 12, not the 13 set
    // in memory.
    Resources::UnloadAll();
    EXPECT_EQ(Resources::Load<CoinTable>("DataTable/Coins")->coins, 12);
}

TEST_F(Assets, WrongTypeMissingAndBrokenAssetsGiveNothing) {
    Write("Coins", R"({"$class":"CoinTable","coins":1})");
    // A value of the wrong type fails the whole asset; it does not fall back to the member's
    // default.
    Write("BadField", R"({"$class":"CoinTable","coins":"many"})");
    Write("NoClass", R"({"coins":1})");
    Write("Unknown", R"({"$class":"Mystery"})");
    Write("NotJson", "{oops");
    Write("Empty", "");
    Write("Array", "[1,2]");
    // A folder named like an asset, and a file over the size cap (sparse: no 33 MB are written).
    std::filesystem::create_directories(DataDir() / "Folder.json");
    {
        // The inner scope closes the stream before the file is resized.
        std::ofstream big(DataDir() / "Huge.json", std::ios::binary);
        big << "{}";
    }
    // 32 << 20 is 33554432; one more byte gives 33554433, just over the cap and the number
    // expected in the message below.
    std::filesystem::resize_file(DataDir() / "Huge.json", (32u << 20) + 1);
    EXPECT_EQ(Resources::Load<OtherAsset>("Coins"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Coins"), nullptr);
    EXPECT_NE(Resources::Load<CoinTable>("Coins"), nullptr);  // the mismatch did not spoil it

    struct Case {
        const char* path;
        const char* logged;  // "" when a miss is silent
    };
    for (Case c : {Case{"Missing", ""}, Case{"BadField", "field 'coins'"}, Case{"NoClass", "$class"},
                   Case{"Unknown", "unknown class 'Mystery'"}, Case{"NotJson", "'NotJson' is not valid JSON"},
                   Case{"Empty", "'Empty' is not valid JSON (the file is empty)"},
                   Case{"Array", "'Array' is JSON but not an object"},
                   Case{"Folder", "'Folder' is a directory, not a file"},
                   Case{"Huge", "'Huge' is 33554433 bytes, over the 32 MiB one asset may have"}}) {
        // Cleared for each path so that the message found belongs to this load. "Missing" must log
        // no error at all.
        Log().Clear();
        EXPECT_EQ(Resources::Load<CoinTable>(c.path), nullptr) << c.path;
        if (*c.logged) EXPECT_TRUE(Log().Contains(c.logged, LogLevel::Error)) << c.path;
        else EXPECT_TRUE(Log().Errors().empty()) << c.path;
    }
}

TEST_F(Assets, UnsafePathsAreRefused) {
    // The file exists, so "a/../Coins" is refused for its form and not because nothing is there.
    Write("Coins", R"({"$class":"CoinTable"})");
    for (const char* bad : {"", "../Coins", "a/../Coins", "..", "/etc/passwd", "\\\\server\\x", "a\\b", "C:/x",
                            "ok/../../x"}) {
        Log().Clear();
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
        EXPECT_EQ(Resources::Load<CoinTable>(bad), nullptr) << bad;
        // Prefabs are looked up without a file, yet their paths go through the same check.
        EXPECT_EQ(Resources::Load<GameObject>(bad), nullptr) << bad;
        EXPECT_TRUE(Log().Contains("refused", LogLevel::Error)) << bad;
    }
    // Two dots are refused only as a whole path part, so "a..b/c" passes; a single dot is allowed.
    for (const char* good : {"Coins", "UI/Popup/WinPopup", "a..b/c", "./Coins"}) EXPECT_TRUE(Resources::IsSafePath(good)) << good;
}

TEST_F(Assets, ALoaderRegisteredAfterAFailedLoadIsUsedNextTime) {
    Write("Late", R"({"$class":"LateClass","coins":5})");
    // The failure is not remembered: after the class is registered the same path loads without
    // UnloadAll.
    EXPECT_EQ(Resources::Load<CoinTable>("Late"), nullptr);
    Resources::RegisterFieldAsset<CoinTable>("LateClass");
    ASSERT_NE(Resources::Load<CoinTable>("Late"), nullptr);
    EXPECT_EQ(Resources::Load<CoinTable>("Late")->coins, 5);
}

TEST_F(Assets, ProvidersSupplyAssetsWithoutFiles) {
    int asked = 0;
    EXPECT_EQ(Resources::Load<OtherAsset>("Sprites/Coin"), nullptr);  // a miss before the provider
    Resources::RegisterProvider([&asked](const std::string& path) -> std::unique_ptr<Object> {
        ++asked;
        // rfind from position 0 tests for the prefix only. Returning null means this provider has
        // nothing for the path.
        if (path.rfind("Sprites/", 0) != 0) return nullptr;
        return std::make_unique<OtherAsset>();
    });
    auto* sprite = Resources::Load<OtherAsset>("Sprites/Coin");
    ASSERT_NE(sprite, nullptr);
    // The provider set no name; it comes from the path.
    EXPECT_EQ(sprite->name, "Coin");
    EXPECT_EQ(Resources::Load<OtherAsset>("Sprites/Coin"), sprite);
    // The second load came from the cache, and the first miss happened before this provider was
    // registered.
    EXPECT_EQ(asked, 1);
    Resources::RegisterProvider([](const std::string&) -> std::unique_ptr<Object> { throw std::runtime_error("x"); });
    EXPECT_EQ(Resources::Load<OtherAsset>("Other"), nullptr);
    EXPECT_TRUE(Log().Contains("provider", LogLevel::Error));
}

TEST_F(Assets, PrefabsAreBuiltOnceKeptOutOfScenesAndGetNoLifecycle) {
    // The journal is shared between tests, so earlier entries must go before it is expected to
    // stay empty.
    Journal().clear();
    int built = 0;
    Resources::RegisterPrefab("UI/Popup/WinPopup", [&built] {
        ++built;
        auto root = GameObject::CreateDetached("WinPopup");
        root->AddComponent<Probe>();
        return root;
    });
    EXPECT_TRUE(Resources::HasPrefab("UI/Popup/WinPopup"));
    EXPECT_FALSE(Resources::HasPrefab("UI/Popup/LosePopup"));
    auto* prefab = Resources::Load<GameObject>("UI/Popup/WinPopup");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("UI/Popup/WinPopup"), prefab);
    // Asking for a component type gives that component of the one shared prefab; no second copy is
    // built.
    EXPECT_EQ(Resources::Load<Probe>("UI/Popup/WinPopup"), prefab->GetComponent<Probe>());
    EXPECT_EQ(Resources::Load<Transform>("UI/Popup/WinPopup"), prefab->transform());
    EXPECT_EQ(Resources::Load<GameObject>("UI/Popup/LosePopup"), nullptr);
    // Two frames would give Awake, Start or Update the chance to run if the prefab took part in
    // them.
    Steps(2);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(prefab->IsInScene());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Assets, FailingPrefabRecipesAreLoggedAndRetried) {
    int calls = 0;
    Resources::RegisterPrefab("Broken", [&calls]() -> std::unique_ptr<GameObject> {
        // Throws on the first call only, so the second load succeeds only if the failure was not
        // cached.
        if (++calls == 1) throw std::runtime_error("no sprite");
        return GameObject::CreateDetached("Broken");
    });
    EXPECT_EQ(Resources::Load<GameObject>("Broken"), nullptr);
    EXPECT_TRUE(Log().Contains("no sprite", LogLevel::Error));
    EXPECT_NE(Resources::Load<GameObject>("Broken"), nullptr);
}

TEST_F(Assets, AsyncLoadIsDoneAFrameLater) {
    Write("Coins", R"({"$class":"CoinTable","coins":3})");
    auto task = Resources::LoadAsync<CoinTable>("Coins");
    EXPECT_FALSE(task.IsDone());
    Step();
    ASSERT_TRUE(task.IsDone());
    ASSERT_NE(task.Result(), nullptr);
    EXPECT_EQ(task.Result()->coins, 3);
}

}  // namespace
