#pragma once
// A booted game with a stage, the showcase's first two card slots holding the pair to fuse, and
// recording stand-ins for the screens the merge screen routes to that are not built yet.
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigMergeHeroes.h"
#include "engine/audio/AudioRecorder.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "menus/MergeMenu.h"
#include "state/AudioManager.h"
#include "tests/e2e/BattleFixture.h"

#include <algorithm>
#include <string>

namespace merge {

using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;

class MergeTest : public battle::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StandIns({"Menu/FindingMenu", "Popup/BoosterPopupNew", "Menu/TournamentMenu"});
    }
    // A fresh start of the app with the same templates, for a table of boots.
    void Fresh() {
        Restart();
        MapSceneBuilder::Register();
        IntroInGameController::Register();
        BattleHudTemplate::Register();
        BattleMenu::RegisterPrefab();
        TutorialBattleMenu::RegisterPrefab();
        WithHub();
        StandIns({"Menu/FindingMenu", "Popup/BoosterPopupNew", "Menu/TournamentMenu"});
        // The reset dropped the recorder of pushed screens too.
        CanvasManager::EventOnMenuPushed.Remove(pushedId);
        pushedId = CanvasManager::EventOnMenuPushed.Add(
            [this](BaseUIMenu* screen) { pushed.push_back(screen ? screen->UIIdentifier : "?"); });
    }
    void TearDown() override {
        GameManager::isPlayTournament = false;
        BattleTest::TearDown();
    }

    // Puts heroes a and b in card slots 0 and 1, as the hub does, and opens the merge screen.
    MergeMenu* Open(int a, int b) {
        FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get();
        EXPECT_NE(showcase, nullptr);
        if (!showcase) return nullptr;
        int slot = 0;
        for (int hero : {a, b}) {
            const CharacterForMergeRecord* card = nullptr;
            for (const auto& c : ConfigDataManager::configCharacterForMerge->records)
                if (c.indexHero == hero) card = &c;
            if (card) showcase->UpdateCharacter(slot, *card, *ConfigDataManager::configFighter->GetRecord(hero));
            ++slot;
        }
        showcase->SetIndexItem(0, 1);
        pushed.clear();
        return CanvasManager::PushAs<MergeMenu>(MergeMenu::kIdentifier, {a, b});
    }
    bool Pushed(const std::string& id) const { return std::find(pushed.begin(), pushed.end(), id) != pushed.end(); }
    bool RouteReaches(const std::string& id, float seconds = 20.f) {
        return RunUntil([&] { return Pushed(id); }, seconds);
    }
    static const MergeHeroesRecord& Fusion(int a, int b) {
        const ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
        return *merges->GetRecord(merges->GetIndexConfigCharacterAfterMerge(a, b));
    }
    static size_t Played(MenuSoundIndex sound) {
        return engine::AudioRecorder::Count(engine::AudioAction::Play, AudioManager::PackagedClipName(sound));
    }
};

}  // namespace merge
