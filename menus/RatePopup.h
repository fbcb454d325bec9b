#pragma once
// The rating request ("Popup/RatePopup"): five star buttons. One to three stars open the feedback
// mail, four or five the store page; either way the rating is recorded and the popup closes. The
// store page's address ("store_page_url") and the feedback address ("feedback_mail") are
// settings; unset, nothing opens.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine
class AudioManager;
class GameData;
class GlobalInfo;

class RatePopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(RatePopup)

    static constexpr std::string_view kIdentifier = "Popup/RatePopup";
    static constexpr const char* kStoreSetting = "store_page_url";
    static constexpr const char* kMailSetting = "feedback_mail";
    static constexpr const char* kSubject = "[FB] Feedback User";

    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Button> ButtonClose;
    std::vector<engine::Ref<engine::Button>> ButtonStarList;
    engine::Ref<engine::Animator> AnimStar;
    int starNum = 0;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<GlobalInfo> globalInfo;
    engine::Ref<GameData> gameData;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    // Star `starIndex` (0 = one star) chosen.
    void Rate(int starIndex);
    void Close();
    void HandleSafeChoice() override;
    void OpenStore();
    void OpenMailFeedback();

    // The addresses the two operations open; "" when their setting is empty.
    static std::string StoreUrl();
    static std::string FeedbackMailUrl();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The template: the faded body, five star buttons "Star1".."Star5", "ButtonClose" and the
    // stars' animator.
    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void FadeOutAndPop();
};
