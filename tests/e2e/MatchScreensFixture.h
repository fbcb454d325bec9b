#pragma once
// A booted game with the real screens around a match (search, boosters, end popups, reward list,
// ranking) over the packaged content; the hub is a recording stand-in. Adverts are watched at once
// while `Watched(true)`; otherwise none is ready (the device is offline) and the no-advert message
// opens. Buttons are pressed only as a person could (engine::ui::Press).
#include "engine/audio/AudioRecorder.h"
#include "foundation/UiDriver.h"
#include "engine/ui/Press.h"
#include "menus/MatchScreens.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "tests/e2e/BattleFixture.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

namespace match {

using KivFramework::UI::CanvasManager;

class MatchScreensTest : public battle::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        MatchScreens::RegisterPrefabs();
        // The hub closes the loading screen when it opens; the stand-in does the same.
        hubOpened = CanvasManager::EventOnMenuPushed.Add([](KivFramework::UI::BaseUIMenu* screen) {
            if (screen && screen->UIIdentifier == GlobalInfo::UIChooseFighterMenu) CanvasManager::Pop(GlobalInfo::UIFlashScreen);
        });
    }
    void TearDown() override {
        CanvasManager::EventOnMenuPushed.Remove(hubOpened);
        GameAds::SetSkipAds(false);
        BattleTest::TearDown();
    }

    template <typename T>
    static T* Shown(std::string_view id) {
        return dynamic_cast<T*>(CanvasManager::IsSpecificUIShown(id));
    }
    // Presses as a person could, through the UI driver: the widget is named by the path of
    // object names from its open screen; a refusal is printed with its reason.
    template <typename T>
    static bool Press(const engine::Ref<T>& button) {
        const T* widget = button.get();
        if (!widget) return false;
        KivFramework::UI::BaseUIMenu* screen = nullptr;
        std::string path;
        for (engine::Transform* t = widget->transform(); t; t = t->parent()) {
            auto* menu = t->gameObject()->template GetComponent<KivFramework::UI::BaseUIMenu>();
            if (menu && !menu->UIIdentifier.empty() && KivFramework::UI::UiDriver::OpenScreen(menu->UIIdentifier) == menu) {
                screen = menu;
                break;
            }
            path = path.empty() ? t->gameObject()->name.str() : t->gameObject()->name.str() + "." + path;
        }
        std::string why;
        if (!screen || !KivFramework::UI::UiDriver::CanPress(screen, path, &why)) {
            std::cerr << "press refused: " << (screen ? why : std::string("no open screen holds it")) << "\n";
            return false;
        }
        return KivFramework::UI::UiDriver::Press(screen, path);
    }
    // The back key, as the player presses it.
    void PressBack() {
        KivFramework::UI::UiDriver::PressBack();
        Step();
    }
    static void Watched(bool on) { GameAds::SetSkipAds(on); }
    size_t Pushes(std::string_view id) const { return static_cast<size_t>(std::count(pushed.begin(), pushed.end(), id)); }
    // Visits of the hub after the boot's own.
    size_t HubVisits() const {
        const size_t n = Pushes(GlobalInfo::UIChooseFighterMenu);
        return n > 0 ? n - 1 : 0;
    }
    static size_t Played(MenuSoundIndex index) {
        const std::string clip(AudioManager::PackagedClipName(index));
        size_t n = 0;
        for (const engine::AudioRecord& r : engine::AudioRecorder::Records())
            if (r.clip == clip && (r.action == engine::AudioAction::Play || r.action == engine::AudioAction::PlayOneShot)) ++n;
        return n;
    }
    uint64_t hubOpened = 0;
    // A booted game at story progress `progress`, with a loaded battle behind the screens.
    void BattleBehind(int progress, int p1 = 1, int p2 = 2, bool boss = false) {
        BootForBattle(progress);
        HandOver(p1, p2, 0, 0, boss);
        Load();
    }
};

}  // namespace match
