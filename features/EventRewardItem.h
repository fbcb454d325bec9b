#pragma once
// A reward cell of the event reward popup and of the season event's tracks: the reward's look, and
// on a track its quantity, its claim state and its claim button.
#include "data/RewardData.h"
#include "features/EventRewardState.h"
#include "foundation/BaseUIComp.h"
#include "state/EventGroupType.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Localize;
class Text;
}  // namespace engine

class EventRewardItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(EventRewardItem)

    // Set on the template.
    engine::Ref<engine::Image> BG, Glow, Outline;
    engine::Ref<engine::GameObject> ArrowLeft, ArrowRight, TickDone, Vfx;
    engine::Ref<engine::Image> ImgNode;
    engine::Ref<engine::Text> TextNode;
    engine::Ref<engine::Button> ButtonClaim;
    engine::Ref<engine::Image> background;
    bool hasShowBackground = false;
    engine::Ref<engine::GameObject> AreaCash;
    engine::Ref<engine::Image> ImgCash;
    engine::Ref<engine::Text> TextCash;
    engine::Ref<engine::GameObject> AreaCharacter;
    engine::Ref<engine::Image> ImgCharacter;
    engine::Ref<engine::Text> TextCharacter;
    engine::Ref<engine::GameObject> AreaBooster;
    engine::Ref<engine::Image> ImgBooster;
    engine::Ref<engine::Text> TextBooster, TextBoosterNum;
    engine::Ref<engine::Localize> localizetextBooster;

    // State.
    EventRewardState state = EventRewardState::NotAvailable;
    EventGroupType type = EventGroupType::Candy;
    int currentIndex = 0;
    int quantity = 0;
    RewardData mRewardData{RewardType::None};
    std::string nameSkin;
    std::vector<engine::Ref<engine::Image>> imgGrayList;
    bool arrowsMoving = false;
    bool grey = false;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // ---- In the event reward popup ----
    void SetImage(EventGroupType track);
    void SetDataReward(const RewardData& reward, const std::string& skin);

    // ---- On a season track ----
    void SetData(EventGroupType track, int row, int needed, const RewardData& reward, const std::string& skin);
    // The state for the track's current count.
    void UpdateUI(int current);
    void DoAnimArrow(bool on);
    // Pushes the event reward popup with this cell's record.
    void OnClickClaim();

    static EventRewardItem* MakeTemplate(engine::GameObject* parent, const char* name);

private:
    void ShowReward(const RewardData& reward);
};
