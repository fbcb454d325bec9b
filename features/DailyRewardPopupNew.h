#pragma once
// The 7-day daily reward popup ("Popup/DailyRewardPopupNew"): one page of seven days, the extra
// rewards as markers on a progress bar, and the claim of today's record (its extra included),
// plain or doubled after a rewarded advert. Cells past the table are hidden; a bar with fewer than
// two extras stays empty; a day is claimed at most once.
#include "data/ConfigDailyRewardRecord.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

class ConfigDailyReward;
class DailyRewardItemNew;
class DailyRewardExtraItemNew;

class DailyRewardPopupNew : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(DailyRewardPopupNew)

    static constexpr std::string_view kIdentifier = "Popup/DailyRewardPopupNew";
    static constexpr float kDelayNoThanks = 5.f;
    static constexpr float kMarkerSpacing = 192.5f;

    // Set on the template.
    engine::Ref<engine::CanvasGroup> Holder;
    std::vector<engine::Ref<DailyRewardItemNew>> listDailyRewardItem;
    engine::Ref<DailyRewardExtraItemNew> extraTemplate;
    engine::Ref<engine::GameObject> parentRewardExtraItem;
    engine::Ref<engine::RectTransform> rectTransformProgressBar;
    engine::Ref<engine::RectTransform> rectTransformProgress;
    engine::Ref<engine::Button> buttonNoThank, buttonClaimX2, buttonClose;
    engine::Ref<engine::GameObject> buttonNextClaimObject;
    engine::Ref<engine::Text> textNextClaim;
    engine::Ref<engine::GameObject> buttonClaimGrey;
    int numberDayShow = 7;

    // Built state.
    const ConfigDailyReward* configDailyReward = nullptr;
    std::vector<ConfigDailyRewardRecord> listConfigExtra;
    std::vector<engine::Ref<DailyRewardExtraItemNew>> listDailyRewardExtraNew;
    float sizeXMaxProgressBar = 0.f;
    int maxDistance = 0;
    float stepProgress = 0.f;
    float progressWidth = 0.f;  // the fill's width after the last refresh

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void OnDisable() override;

    void UpdateUI();
    void ClickClaim(bool isDoubled);
    void Back();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void Claim(bool isDoubled);
    void StopNoThanks();
    engine::Routine CRShowNoThanks();
    engine::Routine CRCountDown();
    const ConfigDailyRewardRecord* Record(int index) const;

    uint64_t taskNoThanks = 0;
    uint64_t taskCountDown = 0;
};
