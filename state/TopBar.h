#pragma once
// The cash bar of menus and popups: an animated counter that follows the player's cash, and a
// plus button that pays 10 cash for a rewarded advert. The counter's tween comes from
// GlobalInfo::valueTopBar, whose IntEnd (shared by every bar) holds the value last fully shown.
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
namespace KivFramework::UI {
class BaseUIMenu;
}
class AudioManager;
class GameData;
class GlobalInfo;

class TopBar : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(TopBar)

    static constexpr int kPlusCash = 10;
    static constexpr const char* kPlusItem = "cash_money";

    engine::Ref<engine::Text> TextSoftCurrency;
    engine::Ref<engine::Button> ButtonPlus;  // may be absent
    engine::Ref<engine::Image> ImgSoftCurrency;
    bool updateCurrencyWhenEnable = true;
    bool updateCurrencyWhenAddCurrency = true;
    // The bar enabled last.
    static inline engine::Ref<TopBar> I;
    bool isAwake = true;
    bool isAnimRunning = false;
    engine::Ref<KivFramework::UI::BaseUIMenu> parentMenu;
    engine::Ref<GameData> gameData;
    engine::Ref<GlobalInfo> globalInfo;
    engine::Ref<AudioManager> audioManager;

    void SetParentMenu(KivFramework::UI::BaseUIMenu* menu);
    // Counts from the value last shown to the current cash.
    void UpdateUI();
    // The current cash at once.
    void UpdateCurrency();
    void Plus();
    // Counts the shown number up by valueAdd over durationCounter seconds.
    void RunCounter(int valueAdd, float durationCounter);
    void ScaleSoftCurrency();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Show(int value);
    int Shown() const;
    uint64_t subscription_ = 0;
};
