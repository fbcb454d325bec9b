#pragma once
// The world tournament's screens on the UI stack of the popups kit: ten selectable fighters (three
// skins each, the third an event skin), three countries of names, a game manager that does not
// boot, the bracket, its result popup and invitation registered, and recording stand-ins for the
// opponent search, the hub and the reward popup.
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "engine/core/Random.h"
#include "menus/LineTournamentItem.h"
#include "menus/ResultTournamentPopup.h"
#include "menus/TournamentCharacterItem.h"
#include "menus/TournamentMenu.h"
#include "menus/WorldTournamentPopup.h"
#include "services/GameAds.h"
#include "state/GameManager.h"
#include "tests/foundation/PopupsTestKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tournament {

using namespace popups;

constexpr const char* kFinding = "Menu/FindingMenu";
constexpr const char* kHub = "Menu/ChooseFighterMenuNew";
constexpr int kFighters = 10;

inline ConfigFighterRecord Fighter(int id) {
    ConfigFighterRecord r;
    r.id = id;
    r.name = "Fighter" + std::to_string(id);
    r.price_type = CurrencyType::ZENIE;
    r.hasMerge = true;
    for (int s = 0; s < 3; ++s) {
        SkinItem skin;
        skin.Name = r.name + "_" + std::to_string(s + 1);
        skin.AvatarSkin = SpriteHandle("Avatar_" + std::to_string(id) + "_" + std::to_string(s));
        skin.IsEventSkin = s == 2;
        r.skinItems.push_back(skin);
    }
    return r;
}

class TournamentTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        GameManager::ResetStatics();
        // Interstitials are skipped: the advert layer has its own tests.
        GameAds::SetSkipAds(true);
        engine::Random::InitState(3030);
        SetSelectableFighters(kFighters);
        for (int c = 0; c < 3; ++c) {
            ConfigFlagCountryRecord country;
            country.Id = c;
            country.FlagName = c == 0 ? "US" : (c == 1 ? "VN" : "FR");
            country.Flag = SpriteHandle("Flag_" + country.FlagName);
            for (int i = 0; i < 20; ++i) country.NameList.push_back("P" + std::to_string(c) + "_" + std::to_string(i));
            countries.records.push_back(country);
        }
        ConfigDataManager::configFlagCountry = &countries;
        data = GameData::I();
        data->SetData("");
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->set_enabled(false);  // no boot
        globalInfo->colorLinePlayer = engine::Color(1.f, 0.8f, 0.f, 1.f);
        globalInfo->colorLineOpponent = engine::Color(0.5f, 0.5f, 0.5f, 1.f);
        TournamentMenu::RegisterPrefab();
        ResultTournamentPopup::RegisterPrefab();
        WorldTournamentPopup::RegisterPrefab();
        uistack::RegisterScreen(kFinding, {.layer = eUILayer::Menu});
        uistack::RegisterScreen(kHub, {.layer = eUILayer::Menu});
        uistack::RegisterScreen("Popup/RewardPopup");
    }
    void TearDown() override {
        ConfigDataManager::configFighter = nullptr;
        ConfigDataManager::configFlagCountry = nullptr;
        GameManager::ResetStatics();
        GameAds::SetSkipAds(false);
        PopupsTest::TearDown();
    }

    void SetSelectableFighters(int n) {
        fighters.records.clear();
        for (int id = 1; id <= n; ++id) fighters.records.push_back(Fighter(id));
        // The player's fused hero, not an entrant.
        fighters.records.push_back(Fighter(30));
        ConfigDataManager::configFighter = &fighters;
    }

    // The merge screen's push of a fresh bracket.
    TournamentMenu* Open(int fighterId = 30, int skin = 1) {
        GameManager::isPlayTournament = true;
        GameManager::P1FighterID = {fighterId};
        return dynamic_cast<TournamentMenu*>(CanvasManager::Push(TournamentMenu::kIdentifier, {fighterId, skin}));
    }
    bool IsOpen(std::string_view id) const { return CanvasManager::IsSpecificUIShown(id) != nullptr; }
    TournamentMenu* Bracket() const {
        return dynamic_cast<TournamentMenu*>(CanvasManager::GetMenu(TournamentMenu::kIdentifier, false));
    }
    // Frames until the opponent search opens; the seconds it took.
    float UntilSearch(float limit = 60.f) {
        const double start = engine::Time::unscaledTimeAsDouble();
        EXPECT_TRUE(RunUntil([this] { return IsOpen(kFinding); }, limit));
        return static_cast<float>(engine::Time::unscaledTimeAsDouble() - start);
    }
    // The battle menu's return to the bracket: the search closes, a defeat writes the stage lost.
    TournamentMenu* ReturnFromBattle(bool won, bool longBattle = false) {
        CanvasManager::Pop(kFinding);
        if (!won) gm->numberStepPlayerLoseInTournament = gm->numberStepTournament;
        return dynamic_cast<TournamentMenu*>(CanvasManager::Push(TournamentMenu::kIdentifier, {longBattle}));
    }
    ResultTournamentPopup* Result() const {
        return dynamic_cast<ResultTournamentPopup*>(CanvasManager::IsSpecificUIShown(ResultTournamentPopup::kIdentifier));
    }
    // The fighter id the search was handed.
    static int Opponent() { return GameManager::P2FighterID.empty() ? -1 : GameManager::P2FighterID[0]; }

    ConfigFighter fighters;
    ConfigFlagCountry countries;
    GameManager* gm = nullptr;
    GameData* data = nullptr;
};

}  // namespace tournament
