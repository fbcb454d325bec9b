#pragma once
// The Christmas reward chain ("Popup/EventChristmasEndlessPopup"): one item per record, taken
// strictly in order, each handed to the reward-list popup; taking the last one also grants the
// final bonus at once (shown after the last item's reward) and saves both, so a kill in between
// loses nothing. The popup counts down to the Christmas end date and closes itself once it passed.
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

class ChristmasEndlessItem;

class EventChristmasEndlessPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(EventChristmasEndlessPopup)

    static constexpr std::string_view kIdentifier = "Popup/EventChristmasEndlessPopup";
    static constexpr const char* kReason = "Event Christmas Endless Reward";
    static constexpr const char* kLocation = "Event Christmas Endless Popup";

    static inline EventChristmasEndlessPopup* I = nullptr;
    static inline bool hasUnlockCharacter = false;
    static inline int indexGroupSet = -1;

    // Set on the template.
    engine::Ref<ChristmasEndlessItem> templateItem;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> textCountDown;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> horizontalLayout;
    engine::Ref<engine::Button> buttonInfor;
    engine::Ref<engine::GameObject> inforObject;
    engine::Ref<engine::GameObject> lockObject;

    // State.
    std::vector<engine::Ref<ChristmasEndlessItem>> listItem;
    int indexCurrentReward = -1;
    int indexRewardBegin = 0;
    int lenghtData = 0;
    int indexRewardJump = -1;
    std::function<void()> actionUnlockCharacter;
    uint64_t taskHideInforObject = 0;
    bool setGroup = false;
    bool isFisrtShow = false;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Pop() override;

    // Hands out the item's reward; the next record unlocks (or, after the last, the final bonus).
    void ShowRewardPopup(ChristmasEndlessItem* item);
    void ActionWhenGetReward();
    void ShowInfo();
    // The item of a record, or nullptr when it has none (taken before this popup was built).
    ChristmasEndlessItem* ItemOf(int recordIndex) const;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    engine::Routine CRCountDown();
    engine::Routine CRScrollTo(int target);
    engine::Routine CRShrink(engine::Ref<ChristmasEndlessItem> item);
};
