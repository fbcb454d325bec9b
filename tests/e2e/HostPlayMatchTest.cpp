// `fuseclash play --matches 1` on a fresh folder: the hub, two cards pressed through the UI
// driver, merge, the tutorial battle fought to its end screen, and the match in the report.
#include "HostRunFixture.h"

#include "data/ConfigDataManager.h"

namespace {

TEST_F(HostRunTest, AFreshPlayersFirstMatchGoesThroughTheHub) {
    HostOptions opt = Options("first");
    opt.matches = 1;
    opt.seed = 5;
    EXPECT_EQ(Play(opt), 0) << out;
    ASSERT_TRUE(report.is_object()) << out;
    ASSERT_EQ(report["matches"].size(), 1u) << out;
    const engine::Json& m = report["matches"][0];
    const auto from = m["fused_from"].get<std::vector<int>>();
    ASSERT_EQ(from.size(), 2u);
    EXPECT_NE(from[0], from[1]);
    EXPECT_GT(m["p1"].get<int>(), 0);
    EXPECT_NE(m["p1"].get<int>(), from[0]);
    EXPECT_EQ(m["mode"], "versus");
    EXPECT_EQ(m["level"], 1);
    EXPECT_TRUE(m["winner"] == "p1" || m["winner"] == "p2") << m.dump();
    EXPECT_GT(m["match_time"].get<float>(), 0.f);
    ASSERT_TRUE(m["end_screen"].is_string()) << m.dump();
    // The screens in the order pushed: the loading screen, the hub, the battle.
    const auto screens = report["screens_pushed"].get<std::vector<std::string>>();
    const auto at = [&screens](const std::string& id) {
        return std::find(screens.begin(), screens.end(), id) - screens.begin();
    };
    EXPECT_LT(at("Menu/FlashScreen"), at("Menu/ChooseFighterMenuNew"));
    EXPECT_LT(at("Menu/ChooseFighterMenuNew"), at("Menu/MergeMenu"));
    EXPECT_LT(at("Menu/MergeMenu"), at("Menu/BattleMenu"));
    EXPECT_LT(at("Menu/BattleMenu"), static_cast<long>(screens.size()));
    // The transcript names the heroes, the fusion and the result; the merge screen took its own route.
    EXPECT_NE(out.find("hub: heroes " + std::to_string(from[0]) + " and " + std::to_string(from[1])), std::string::npos) << out;
    EXPECT_NE(out.find("fused hero " + m["p1"].dump()), std::string::npos) << out;
    EXPECT_EQ(out.find("notice: the merge screen"), std::string::npos) << out;
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
}

}  // namespace
