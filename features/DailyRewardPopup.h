#pragma once
// The 30-day daily reward popup ("Popup/DailyRewardPopup"): the calendar in rows of five, a strip of
// cumulative extra rewards, and the claim of today's reward, plain or doubled after a rewarded
// advert. The rewards go to the reward-list popup; this one stays open under it and refreshes when
// it closes. A day is claimed at most once: the claim needs a waiting day, and the delayed plain-claim
// button is cancelled by a claim and by every refresh.
#include "data/ConfigDailyRewardRecord.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Localize;
class ScrollRect;
class Text;
}  // namespace engine

class ConfigDailyReward;
class DailyRewardItem;
class DailyRewardRowItem;

class DailyRewardPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(DailyRewardPopup)

    static constexpr std::string_view kIdentifier = "Popup/DailyRewardPopup";
    static constexpr const char* kAdvertItem = "X2 Daily Reward New";
    static constexpr const char* kReason = "daily_reward";
    static constexpr float kDelayNoThanks = 3.f;

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Text> TextCurrentDay;
    engine::Ref<engine::Localize> localParaTextCurrentDay;
    engine::Ref<engine::Text> TextLogin;
    engine::Ref<engine::Localize> localParaTextLogin;
    engine::Ref<engine::ScrollRect> Scroll;
    engine::Ref<DailyRewardRowItem> rowTemplate;
    engine::Ref<engine::ScrollRect> ScrollExtra;
    engine::Ref<engine::GameObject> H_GroupExtra;
    engine::Ref<DailyRewardItem> extraTemplate;
    engine::Ref<engine::Button> ButtonClaimX2;
    engine::Ref<engine::GameObject> ButtonNextClaim;
    engine::Ref<engine::GameObject> ButtonClaimGray;
    engine::Ref<engine::Text> TextNextClaim;
    engine::Ref<engine::Button> buttonNoThank;

    // Built state.
    std::vector<engine::Ref<DailyRewardRowItem>> mListDailyRewardRow;
    std::vector<engine::Ref<DailyRewardItem>> mListDailyRewardItem;
    std::vector<engine::Ref<DailyRewardItem>> mListDailyRewardItemExtra;
    std::vector<ConfigDailyRewardRecord> mListConfig;
    std::vector<ConfigDailyRewardRecord> mListConfigExtra;
    const ConfigDailyReward* configDailyReward = nullptr;
    bool isFeature115 = false;
    // The scroll positions the last refresh aimed at (rows: 1 is the top row).
    float targetRowPosition = 1.f;
    float targetExtraPosition = 0.f;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void HandleSafeChoice() override;

    void UpdateUI();
    // Plays the click; a doubled claim first needs a completed advert.
    void ClickClaim(bool isDoubled);
    void Back();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void Build();
    void Claim(bool isDoubled);
    void StopNoThanks();
    engine::Routine CRShowNoThanks();
    engine::Routine CRCountDown();
    const ConfigDailyRewardRecord* RecordOfToday() const;

    uint64_t taskNoThanks = 0;
    uint64_t taskCountDown = 0;
};
