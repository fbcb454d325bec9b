/*
 * Writes small table files, loads them through DataAssets and checks both the returned pointer and
 * the log. A file or field of the wrong shape gives null and an error, an enumeration number
 * without a meaning keeps the default with a warning, and absent or unfamiliar members leave the
 * table usable. The last test goes the other way: it packs a table built in memory and reads it
 * back without a file.
 */
#include "data/ConfigFighter.h"
#include "data/ConfigMap.h"
#include "data/ConfigRewardRanking.h"
#include "tests/data/TableFixture.h"

class TableLoad : public TableFixture {};

TEST_F(TableLoad, ReadsATableWithItsClass) {
    Write("DataTable/ConfigMap", R"({"$class":"ConfigMap","primaryKeyName":"id","records":[
        {"id":0,"nameMap":"Dojo","lightColor":"#FF8000"},{"id":1,"nameMap":"Roof","lightColor":{"g":0.5}}]})");
    auto* maps = DataAssets::Load<ConfigMap>("DataTable/ConfigMap");
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->name, "ConfigMap");
    ASSERT_EQ(maps->records.size(), 2u);
    EXPECT_EQ(maps->GetRecord(1)->nameMap, "Roof");
    // The text form holds bytes: the green of #FF8000 is 0x80, so 128 / 255 = 0.50196, not the 0.5
    // that the object form below gives.
    EXPECT_FLOAT_EQ(maps->records[0].lightColor.g, 128 / 255.f);
    EXPECT_EQ(maps->records[1].lightColor, engine::Color(1, 0.5f, 1, 1));  // missing channels keep white
    EXPECT_FLOAT_EQ(maps->records[1].instensityLight, 0.7f);
    EXPECT_TRUE(Log().Errors().empty());
}

TEST_F(TableLoad, BadFilesAreAbsentWithOneLineNamingThePath) {
    // The text stops after a comma with its brace still open, so parsing fails before the class
    // name can matter.
    Write("DataTable/NotJson", "{\"$class\":\"ConfigMap\",");
    Write("DataTable/NoClass", R"({"records":[]})");
    Write("DataTable/OtherClass", R"({"$class":"ConfigMap","records":[]})");
    Write("DataTable/UnknownClass", R"({"$class":"Spaceship"})");
    // A directory that carries the very name the asset path maps to: the path exists, yet there is
    // no file to read.
    std::filesystem::create_directories(engine::Resources::Root() / "DataTable/Folder.json");
    const struct {
        const char* path;
        const char* line;
    } cases[] = {
        {"DataTable/Missing", "'DataTable/Missing' is missing"},
        {"DataTable/NotJson", "'DataTable/NotJson' is not valid JSON"},
        {"DataTable/Folder", "'DataTable/Folder' is a directory, not a file"},
        {"DataTable/NoClass", "'DataTable/NoClass' names no \"$class\""},
        {"DataTable/OtherClass", "'DataTable/OtherClass' is a ConfigMap, not a ConfigFighter"},
        {"DataTable/UnknownClass", "'DataTable/UnknownClass' is of unknown class 'Spaceship'"},
    };
    // Each path is loaded as a ConfigFighter, which is what makes the well-formed ConfigMap in
    // OtherClass a failure. Clearing the log first makes the count of one belong to this case
    // alone.
    for (const auto& c : cases) {
        Log().Clear();
        EXPECT_EQ(DataAssets::Load<ConfigFighter>(c.path), nullptr) << c.path;
        EXPECT_EQ(Log().Errors().size(), 1u) << c.path;
        EXPECT_TRUE(Log().Contains(c.line, engine::LogLevel::Error)) << c.path;
    }
}

TEST_F(TableLoad, AWrongFieldTypeMakesTheTableAbsentNamingTheField) {
    // Indices in the message count from zero, so the second skin of the second record is
    // records[1].skinItems[1]. The sound record before it does not save the table: one bad value
    // makes the whole load null.
    Write("DataTable/ConfigFighter", R"({"$class":"ConfigFighter","records":[{"id":1,"name":"A"},
        {"id":2,"skinItems":[{"Name":"B_1"},{"Name":"B_2","UnlockSkin_price":"cheap"}]}]})");
    EXPECT_EQ(DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter"), nullptr);
    EXPECT_EQ(Log().Errors().size(), 1u);
    EXPECT_TRUE(Log().Contains(
        "'DataTable/ConfigFighter' has a bad value in field 'records[1].skinItems[1].UnlockSkin_price'",
        engine::LogLevel::Error));
    // Records that are not objects, and a key that is no integer field, fail the same way.
    Write("DataTable/Map2", R"({"$class":"ConfigMap","records":[3]})");
    EXPECT_EQ(DataAssets::Load<ConfigMap>("DataTable/Map2"), nullptr);
    EXPECT_TRUE(Log().Contains("'DataTable/Map2' has a bad value in field 'records[0]'"));
    // nameMap is a real field of the record but holds text, and the empty record list shows that
    // the key is checked even with no record to look up.
    Write("DataTable/Map3", R"({"$class":"ConfigMap","primaryKeyName":"nameMap","records":[]})");
    EXPECT_EQ(DataAssets::Load<ConfigMap>("DataTable/Map3"), nullptr);
    EXPECT_TRUE(Log().Contains("'DataTable/Map3' has a bad value in field 'primaryKeyName'"));
}

TEST_F(TableLoad, AnUnknownEnumerationValueKeepsItsDefaultAndIsLogged) {
    // 2 is a known value, while 42 and -7 lie outside on either side. The table still loads, with
    // a warning instead of an error for each of the two.
    Write("DataTable/ConfigFighter", R"({"$class":"ConfigFighter","records":[
        {"id":1,"price_type":2},{"id":2,"price_type":42},{"id":3,"price_type":-7}]})");
    auto* t = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->records[0].price_type, CurrencyType::ADS);
    EXPECT_EQ(t->records[1].price_type, CurrencyType::Invalid);
    EXPECT_EQ(t->records[2].price_type, CurrencyType::Invalid);
    EXPECT_TRUE(Log().Errors().empty());
    EXPECT_TRUE(Log().Contains("'DataTable/ConfigFighter' has the unknown value 42 in field 'records[1].price_type'; "
                               "it keeps its default",
                               engine::LogLevel::Warning));
    EXPECT_TRUE(Log().Contains("unknown value -7 in field 'records[2].price_type'"));
    // An enumeration stored as text is a wrong type, not an unknown value.
    Write("DataTable/Ranking", R"({"$class":"ConfigRewardRanking","records":[{"typeReward":"ZENIE"}]})");
    EXPECT_EQ(DataAssets::Load<ConfigRewardRanking>("DataTable/Ranking"), nullptr);
    EXPECT_TRUE(Log().Contains("bad value in field 'records[0].typeReward'"));
}

TEST_F(TableLoad, UnknownMembersAreIgnoredAndMissingOnesKeepDefaults) {
    // The unfamiliar members sit at both levels, one beside the record list and one inside a
    // record, and one of them is an array, so whole nested values must be skipped too.
    Write("DataTable/ConfigFighter", R"({"$class":"ConfigFighter","future":1,"records":[{"id":9,"extra":[1,2]}]})");
    auto* t = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->primaryKeyName, "id");
    EXPECT_FLOAT_EQ(t->records[0].fieldOfView, 60.f);
    EXPECT_FLOAT_EQ(t->records[0].flagOffset, 2.2f);
    EXPECT_EQ(t->records[0].price_type, CurrencyType::Invalid);
}

TEST_F(TableLoad, PackedFormReadsBackToTheSameRecords) {
    ConfigFighter t;
    ConfigFighterRecord r;
    r.id = 3;
    r.name = "Torvin";
    r.price_type = CurrencyType::ADS;
    r.fieldOfView = 45.f;
    SkinItem s;
    s.Name = "Torvin_1";
    s.MaterialPart = {{"Body", "Torvin/Body_1"}};
    // The second skin and the second record are left at their defaults, to show that elements with
    // nothing to store still keep their place in the lists.
    r.skinItems = {s, SkinItem{}};
    t.records = {r, ConfigFighterRecord{}};
    const engine::Json packed = PackedJson(t);
    EXPECT_FALSE(packed["records"][1].contains("fieldOfView"));
    // A record equal to its defaults packs to an empty object, which is why reading it back relies
    // on the same defaults being filled in again.
    EXPECT_EQ(engine::DumpJson(packed["records"][1]), "{}");
    ConfigFighter back;
    ASSERT_TRUE(engine::FromJson(packed, back));
    // Both tables are compared in their JSON form, so the test needs no equality operator on the
    // records.
    EXPECT_EQ(engine::ToJson(back), engine::ToJson(t));
}
