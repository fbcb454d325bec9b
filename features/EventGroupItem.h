#pragma once
// One track of the season event: the token track (Candy) or the advert track (Ads). Its cells
// unlock at their quantities; a line grows to the current count; the advert button earns one token
// (token track) or 25 cash (advert track) per watched advert.
#include "features/DataForSetRewardInEventRewardPopup.h"
#include "foundation/BaseUIComp.h"
#include "state/EventGroupType.h"

#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Localize;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class EventRewardItem;
class EventSeasonPopup;

class EventGroupItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(EventGroupItem)

    // Set on the template.
    EventGroupType Type = EventGroupType::Candy;
    engine::Ref<engine::Text> TextTitleNum;
    engine::Ref<engine::Localize> localizeTextTileNum, LocalParaTextTileNum;
    engine::Ref<engine::Button> ButtonInfoBox;
    engine::Ref<engine::CanvasGroup> CanvasInfoBox;
    engine::Ref<engine::Text> TextInfoBox;
    engine::Ref<engine::Localize> localizeTextInforBox;
    engine::Ref<engine::Button> ButtonClaimAll, ButtonClaimAllAds;
    engine::Ref<engine::ScrollRect> Scroll;
    engine::Ref<engine::Button> ButtonScroll;
    engine::Ref<engine::GameObject> H_Group;
    engine::Ref<EventRewardItem> cellTemplate;
    engine::Ref<engine::RectTransform> RectLineBG, RectLine;
    engine::Ref<engine::Button> ButtonProgressAds;
    engine::Ref<engine::RectTransform> RectProgressAds, rectTranformBottomLine, rectTranformFollowLine,
        rectTranformRefForButtonProgress;
    float cellWidth = 90.f;
    float layoutSpacing = 10.f;

    // State.
    int CurrentNum = 0;
    std::vector<engine::Ref<EventRewardItem>> mListEventReward;
    std::vector<int> mListQuantity;  // 0, the quantities, 9999
    float spacingItem = 0.f;
    float lineWidth = 0.f;
    float originPosProgressAds = 0.f, offsetProgressAds = 0.f;
    engine::Ref<EventSeasonPopup> parentMenu;
    bool showAds = true;
    int pendingInfoHide = 0;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    void UpdateUI(bool animate);
    // The count shown on this track.
    int Count() const;
    void ShowInfoBox();
    void HideInfoBoxNow();
    void ClaimAll(bool withAdvert);
    void ProgressAds();
    // The records of the cells that can be claimed.
    std::vector<DataForSetRewardInEventRewardPopup> Claimable() const;

    // The line's width for a count: the cells passed, snapped to the 44-unit line art; the index of
    // the quantity reached (-1 when the count is past every quantity).
    static float LineWidth(const std::vector<int>& quantities, int current, float spacingItem, int& index);

    static EventGroupItem* MakeTemplate(engine::GameObject* parent, const char* name, EventGroupType type, float y);

private:
    void GrantProgress();
};
