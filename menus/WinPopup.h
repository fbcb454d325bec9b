#pragma once
// The end of a won story battle without a boss ("Popup/WinPopup"): it books the win when it opens,
// shows the level's cash (doubled by the cash booster), the battle-pass token and the progress
// toward the next save level's skin, and lets the player take the reward once: free on the first
// three levels, else twice the amount for a rewarded advert or once with the refuse button. Then
// back to the hub. The back key does nothing.
#include "data/RewardData.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class Localize;
class RectTransform;
class Text;
}  // namespace engine
class ConfigEnemy;
class MyProgress;
class TopBar;

class WinPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(WinPopup)

    static constexpr std::string_view kIdentifier = "Popup/WinPopup";
    // The claim is free below this level index.
    static constexpr int kFreeLevels = 3;

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Localize> localParaTextLevel;
    engine::Ref<engine::GameObject> butttonGroupObject;
    engine::Ref<TopBar> topBar;
    engine::Ref<engine::RectTransform> cashStartPoint;
    engine::Ref<engine::GameObject> skinProgressObject;  // may be absent
    engine::Ref<engine::Image> ImgAvatar;
    engine::Ref<engine::Text> TextProgress;
    engine::Ref<MyProgress> Progress;
    engine::Ref<engine::GameObject> ObjRewardCash;
    engine::Ref<engine::Text> TextCash;
    engine::Ref<engine::GameObject> ObjRewardItemEvent;
    engine::Ref<engine::Image> imageRewardItemevent;
    engine::Ref<engine::Text> TextEvent;
    engine::Ref<engine::GameObject> ObjRewardHero;
    engine::Ref<engine::Button> ButtonClaimCash;
    engine::Ref<engine::GameObject> IconAds;
    engine::Ref<engine::HorizontalLayoutGroup> H_GroupTextButton;
    engine::Ref<engine::Text> TextCashValue;
    engine::Ref<engine::Text> TextEventValue;
    engine::Ref<engine::Image> imageEventValue;
    engine::Ref<engine::Localize> localizeButtonClaimCash;
    engine::Ref<engine::GameObject> adsobject;
    engine::Ref<engine::GameObject> cashObject;
    engine::Ref<engine::Text> amountCashOfButtonCash;
    engine::Ref<engine::Button> ButtonNoThanks;
    engine::Ref<engine::Text> TextNoThanks;
    engine::Ref<engine::Localize> localizeTextNoThanks;
    engine::Ref<engine::Button> ButtonClaimHero;
    engine::Ref<engine::Button> ButtonClaimHeroAds;

    // State.
    bool isAnimRunning = false;
    bool runMoveMoney = false;
    bool isButtonCashFree = false;
    bool isButtonCash = false;
    std::string skinSaveLevel;
    std::optional<RewardData> rewardData;
    std::optional<RewardData> rewardDataHero;
    int numberReviveChangeCash = 0;
    int amountCash = 0;
    engine::Tween revealNoThanksTask;
    // The progress bar's ends of this opening (shares of 1).
    float progressFrom = 0.f;
    float progressTo = 0.f;

    const ConfigEnemy* configEnemy = nullptr;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Pop() override;
    void ClaimCash();
    void NoThanks();
    // Dormant: nothing shows the hero buttons.
    void ClaimHero();
    void ClaimHeroAds();

    // The bar's ends for the level index just won between the save levels `prev` and `next`; a
    // degenerate span (next not above prev) shows a full bar.
    static std::pair<float, float> ProgressSpan(int level, int prev, int next);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void BuildContents();
    void StartCoinFlight(int amount, std::function<void()> landed);
    void Grant(int factor);
    engine::Routine CRNoThanks();
    // The level's tokens are shown (and granted).
    bool tokensShown_ = false;
    int cashShown_ = 0;
    int tokensEach_ = 1;
};
