/*
 * Checks the fighter table: stats taken from the assets a row names, the global minimum, maximum
 * and delta figures, sort priority, the draw of random opponents, skin lookups and the swap of
 * materials on a model. Rows are mostly built in code, and assets are written as JSON just where a
 * test needs them. The global figures are static members of ConfigFighter shared by its tables, so
 * the fixture resets them before each test.
 */
#include "data/ConfigFighter.h"
#include "data/MaterialAsset.h"
#include "data/SkinnedMeshRenderer.h"
#include "engine/core/Random.h"
#include "tests/data/TableFixture.h"

#include <algorithm>

namespace {

// With the default arguments the row passes the opponent filter, so a test can switch off one
// condition at a time. The asset name "Set" plus id is one that no test here writes, so the row
// keeps zero stats unless level_data is replaced.
ConfigFighterRecord Fighter(int id, CurrencyType type = CurrencyType::ZENIE, bool merge = true, bool boss = false) {
    ConfigFighterRecord r;
    r.id = id;
    r.name = "F" + std::to_string(id);
    r.level_data = "Set" + std::to_string(id);
    r.price_type = type;
    r.hasMerge = merge;
    r.isBoss = boss;
    r.skinItems.resize(2);
    return r;
}

}  // namespace

class FighterTable : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // A minimum left behind by one test would otherwise be taken up and scaled again by the
        // next.
        ConfigFighter::ResetGlobalStat();
    }
};

TEST_F(FighterTable, StatsComeFromTheFightersAssetsAndMissingOnesStayZero) {
    Write("CharacterInfo/SetA", R"({"$class":"CharacterInfo","animatorController":"ModelA","idleAnim":"IdleA"})");
    Write("CharacterPower/SetA", R"({"$class":"CharacterPower","MaxHP":1200,"MaxMP":90,"IsFemale":true,
          "records":[{"id":1,"dame":30},{"id":2,"dame":45},{"id":10,"dame":25}]})");
    ConfigFighter t;
    auto a = Fighter(1);
    // The stats are read from the asset named before the comma, so this row loads SetA.
    a.level_data = "SetA,ignored";
    t.records = {a, Fighter(2)};
    t.UpdateGlobalStat();
    const auto& r = t.records[0];
    EXPECT_EQ(r.AnimatorController, "ModelA");
    EXPECT_EQ(r.IdleAnim, "IdleA");
    EXPECT_EQ(r.ConfigHp, 1200);
    EXPECT_EQ(r.ConfigMP, 90);
    // The damage is the sum over the power rows: 30 + 45 + 25 = 100.
    EXPECT_EQ(r.ConfigDmg, 100);
    EXPECT_TRUE(r.ConfigSex);
    // No assets exist for Set2. The row stays in the table with zero and empty values, and its 0
    // still counts towards the global minimum.
    const auto& missing = t.records[1];
    EXPECT_EQ(missing.ConfigHp, 0);
    EXPECT_EQ(missing.ConfigDmg, 0);
    EXPECT_FALSE(missing.ConfigSex);
    EXPECT_EQ(missing.AnimatorController, "");
    // Min of 0 and 1200 scaled by 0.85; deltas follow.
    EXPECT_EQ(ConfigFighter::MinHp, 0);
    EXPECT_EQ(ConfigFighter::MaxHp, 1200);
    // The HP range is multiplied by 5, (1200 - 0) x 5 = 6000, whereas the Ki range has 50 added,
    // 90 - 0 + 50 = 140.
    EXPECT_EQ(ConfigFighter::DeltaHp, 6000);
    EXPECT_EQ(ConfigFighter::DeltaKi, 90 - 0 + 50);
}

TEST_F(FighterTable, GlobalStatsCarryOverBetweenCallsAndRoundHalvesToEven) {
    Write("CharacterPower/S1", R"({"$class":"CharacterPower","MaxHP":1010,"MaxMP":100,"records":[{"id":1,"dame":30}]})");
    Write("CharacterPower/S2", R"({"$class":"CharacterPower","MaxHP":2000,"MaxMP":120,"records":[{"id":1,"dame":90}]})");
    ConfigFighter t;
    auto a = Fighter(1), b = Fighter(2);
    a.level_data = "S1";
    b.level_data = "S2";
    t.records = {a, b};
    t.UpdateGlobalStat();
    // Halves go to the even neighbour: 858.5 falls to 858 while 25.5 rises to 26. The two checks
    // together tell this rule apart from rounding halves up or down.
    EXPECT_EQ(ConfigFighter::MinHp, 858);   // 1010 x 0.85 = 858.5 -> 858
    EXPECT_EQ(ConfigFighter::MinDmg, 26);   // 30 x 0.85 = 25.5 -> 26
    EXPECT_EQ(ConfigFighter::DeltaHp, (2000 - 858) * 5);
    // The statics are not reset here, so the second update starts from 858, which is already below
    // 1010. It is scaled once more: 858 x 0.85 = 729.3, which rounds to 729.
    auto copy = CopyTable(t);
    copy->UpdateGlobalStat();  // the second copy scales the minimum again
    EXPECT_EQ(ConfigFighter::MinHp, engine::math::RoundToInt(858 * 0.85f));
}

TEST_F(FighterTable, SortPriorityByPriceAndKind) {
    // The factor depends on the currency: 300 with ADS gives 300 x 2000 = 600000 and 2 with
    // BATTLE_PASS gives 2 x 8000 = 16000. A ZENIE price leaves the priority at 0, and Invalid
    // pushes it below zero.
    const struct {
        int price;
        CurrencyType type;
        int expected;
    } cases[] = {{300, CurrencyType::ADS, 600000}, {0, CurrencyType::ADS, 0}, {500, CurrencyType::ZENIE, 0},
                 {2, CurrencyType::BATTLE_PASS, 16000}, {10, CurrencyType::Invalid, -10000}};
    for (const auto& c : cases) {
        ConfigFighterRecord r;
        r.unlock_price = c.price;
        r.price_type = c.type;
        r.UpdateUIInfo(0);
        EXPECT_EQ(r.SortPriority, c.expected) << c.price;
    }
}

TEST_F(FighterTable, RandomOpponentCandidates) {
    ConfigFighter t;
    // Fighters 2, 3 and 4 drop out by their currency, 5 because it cannot merge and 6 because it
    // is a boss. That leaves 1 and 7.
    t.records = {Fighter(1), Fighter(2, CurrencyType::STORY), Fighter(3, CurrencyType::RANDOM_ADS),
                 Fighter(4, CurrencyType::Invalid), Fighter(5, CurrencyType::ADS, false), Fighter(6, CurrencyType::ADS, true, true),
                 Fighter(7, CurrencyType::ADS), Fighter(30), Fighter(8)};
    EXPECT_EQ(t.GetListFighterId(), (std::vector<int>{1, 7}));  // stops at 30: 8 is never reached

    ConfigFighter late;
    // Id 26 already ends the walk, so fighter 1 behind it is not reached. With no candidates the
    // single draw returns -1 instead of an id.
    late.records = {Fighter(26), Fighter(1)};
    EXPECT_TRUE(late.GetListFighterId().empty());
    EXPECT_EQ(late.GetRandomFighter(), -1);

    engine::Random::InitState(5);
    EXPECT_TRUE(t.GetRandomFighterList(-3).empty());
    // A count above the number of candidates gives each candidate once. The order is random, so
    // the list is sorted before it is compared.
    auto all = t.GetRandomFighterList(100);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 7}));
    EXPECT_EQ(t.GetRandomFighterList(1).size(), 1u);
    const int one = t.GetRandomFighter();
    EXPECT_TRUE(one == 1 || one == 7);
}

TEST_F(FighterTable, SkinsByIndexNamesAndFreeTable) {
    ConfigFighter t;
    t.records = {Fighter(7, CurrencyType::ADS)};
    t.records[0].name = "Glover";
    t.records[0].skinItems.resize(3);
    t.records[0].skinItems[0].IsEventSkin = true;
    t.records[0].skinItems[2].IsEventSkin = true;
    t.UpdateNameSkin();
    // Skin names count from 1 while indices count from 0, so index 2 is called Glover_3.
    EXPECT_EQ(t.records[0].skinItems[2].Name, "Glover_3");
    EXPECT_EQ(t.records[0].GetDataSkin(-1), nullptr);
    EXPECT_EQ(t.records[0].GetDataSkin(3), nullptr);
    EXPECT_EQ(t.records[0].GetDataSkin(1)->Name, "Glover_2");
    // Skins 0 and 2 are event skins, which leaves index 1 as the one possible result. Repeating
    // the draw makes it unlikely that a wrong pick goes unnoticed.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.records[0].GetRandomIndexSkinNotNoel(), 1);
    t.records[0].unlock_price = 9;
    // The currency changes along with the price: the row was sold for ADS and ends up as ZENIE at
    // 0.
    t.SetFree();
    EXPECT_EQ(t.records[0].unlock_price, 0);
    EXPECT_EQ(t.records[0].price_type, CurrencyType::ZENIE);
    EXPECT_EQ(t.records[0].GetLevelData(), std::vector<std::string>{"Set7"});
}

TEST_F(FighterTable, MaxHpReadsTheWholeAssetName) {
    Write("CharacterPower/Whole", R"({"$class":"CharacterPower","MaxHP":777})");
    ConfigFighterRecord r;
    // Unlike UpdateGlobalStat, which uses the part before the comma, this lookup takes level_data
    // as one name. A name without an asset gives 0.
    r.level_data = "Whole";
    EXPECT_EQ(r.GetMaxHPFighter(), 777);
    r.level_data = "Whole,Other";  // no asset under the whole text
    EXPECT_EQ(r.GetMaxHPFighter(), 0);
}

TEST_F(FighterTable, ChangeSkinReplacesTheLastSlotOrEverySlot) {
    // ChangeSkin checks material names against this catalog, so "Glover/Gone", which is not
    // listed, counts as missing.
    Write("Catalog/Materials", R"({"$class":"HandleCatalog","entries":[{"name":"Glover/Red"},{"name":"Glover/Blue"}]})");
    auto model = engine::GameObject::CreateDetached("Model");
    auto* body = engine::GameObject::Create("Body", model.get());
    auto* mesh = body->AddComponent<SkinnedMeshRenderer>();
    mesh->materials = {MaterialHandle("a"), MaterialHandle("b"), MaterialHandle("c")};
    // The renderer sits on Part, a child of Cape, while the skin names Cape. The search therefore
    // has to go below the named object.
    auto* deep = engine::GameObject::Create("Part", engine::GameObject::Create("Cape", model.get()));
    auto* capeMesh = deep->AddComponent<SkinnedMeshRenderer>();
    capeMesh->materials = {MaterialHandle("x"), MaterialHandle("y")};

    SkinItem skin;
    skin.Name = "Glover_2";
    // Three outcomes in one call: Body gets its new material, "Missing" matches no object and is
    // passed over, and Cape keeps its materials because the new one does not exist. One bad entry
    // does not stop the others.
    skin.MaterialPart = {{"Body", "Glover/Red"}, {"Missing", "Glover/Red"}, {"Cape", "Glover/Gone"}};
    skin.ChangeSkin(model->transform());
    EXPECT_EQ(mesh->materials, (std::vector<MaterialHandle>{MaterialHandle("a"), MaterialHandle("b"), MaterialHandle("Glover/Red")}));
    EXPECT_EQ(capeMesh->materials[1], MaterialHandle("y"));  // its material is not in the package
    EXPECT_TRUE(Log().Contains("names the missing material 'CharMaterials/Glover/Gone'"));

    // With this flag each slot of the renderer is replaced, so x and y both become Glover/Blue.
    // Without it just the last slot changed, as with c above.
    skin.changeAllMaterial = true;
    skin.MaterialPart = {{"Cape", "Glover/Blue"}};
    skin.ChangeSkin(model->transform());
    EXPECT_EQ(capeMesh->materials, (std::vector<MaterialHandle>{MaterialHandle("Glover/Blue"), MaterialHandle("Glover/Blue")}));
    const MaterialInfo blue{"Cape", "Glover/Blue"}, nope{"Cape", "Nope"};
    ASSERT_NE(blue.MaterialSkin(), nullptr);
    EXPECT_EQ(blue.MaterialSkin()->resourcePath, "Glover/Blue");
    EXPECT_EQ(nope.MaterialSkin(), nullptr);
}
