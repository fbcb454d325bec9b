#pragma once
// A booted game with the real screens around a match (search, boosters, end popups, reward list,
// ranking) over the packaged content; the hub is a recording stand-in. Adverts are watched at once
// while `Watched(true)`; otherwise none is ready (the device is offline) and the no-advert message
// opens. Buttons are pressed only as a person could (engine::ui::Press).
#include "engine/audio/AudioRecorder.h"
#include "engine/input/Input.h"
#include "engine/ui/Press.h"
#include "menus/MatchScreens.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "tests/e2e/BattleFixture.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace match {

using KivFramework::UI::CanvasManager;

class MatchScreensTest : public battle::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        MatchScreens::RegisterPrefabs();
    }
    void TearDown() override {
        GameAds::SetSkipAds(false);
        BattleTest::TearDown();
    }

    template <typename T>
    static T* Shown(std::string_view id) {
        return dynamic_cast<T*>(CanvasManager::IsSpecificUIShown(id));
    }
    template <typename T>
    static bool Press(const engine::Ref<T>& button) {
        return engine::ui::Press(button.get());
    }
    // The back key, as the player presses it.
    void PressBack() {
        engine::Input::PressKey(engine::KeyCode::Escape);
        Step();
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
        Step();
    }
    static void Watched(bool on) { GameAds::SetSkipAds(on); }
    size_t Pushes(std::string_view id) const { return static_cast<size_t>(std::count(pushed.begin(), pushed.end(), id)); }
    size_t HubVisits() const { return Pushes(GlobalInfo::UIChooseFighterMenu); }
    static size_t Played(MenuSoundIndex index) {
        const std::string clip(AudioManager::PackagedClipName(index));
        size_t n = 0;
        for (const engine::AudioRecord& r : engine::AudioRecorder::Records())
            if (r.clip == clip && (r.action == engine::AudioAction::Play || r.action == engine::AudioAction::PlayOneShot)) ++n;
        return n;
    }
    // A booted game at story progress `progress`, with a loaded battle behind the screens.
    void BattleBehind(int progress, int p1 = 1, int p2 = 2, bool boss = false) {
        BootForBattle(progress);
        HandOver(p1, p2, 0, 0, boss);
        Load();
    }
};

}  // namespace match
