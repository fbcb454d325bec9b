#pragma once
// A day cell or an extra-reward cell of the 30-day daily reward popup: its record's rewards (one or
// two slots), the "today" highlight and the claimed tick.
#include "data/ConfigDailyRewardRecord.h"
#include "foundation/BaseUIComp.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Localize;
class Text;
}  // namespace engine

class DailyRewardItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(DailyRewardItem)

    // Set on the template.
    engine::Ref<engine::Image> GlowOutline, EventOutline, BG, BGTextDay;
    engine::Ref<engine::Text> TextDay;
    engine::Ref<engine::GameObject> TickDone;
    engine::Ref<engine::Localize> localParaTextDay, localizeTextDay;
    engine::Ref<engine::GameObject> One, GlowOne, AreaCashOne, AreaCharacterOne, VfxOne;
    engine::Ref<engine::Image> IconRewardOne, AvatarCharacterOne;
    engine::Ref<engine::Text> TextCashOne;
    engine::Ref<engine::GameObject> Two, GlowTwo, AreaCashTwo, AreaCharacterTwo, VfxTwo;  // absent on one-slot cells
    engine::Ref<engine::Image> IconRewardTwo, AvatarCharacterTwo;
    engine::Ref<engine::Text> TextCashTwo;
    bool isTwoItem = false;

    // State.
    ConfigDailyRewardRecord mConfig;
    std::vector<engine::Ref<engine::Image>> mListGrayImg;
    bool isTokenAtOne = false, isTokenAtTwo = false, isTokenAtExtra = false;
    bool isExtra = false;
    int extraPosition = -1;  // position among the extras (extra cells)
    bool highlighted = false;
    bool claimed = false;
    bool tokenNoel = false;  // token slots show the Christmas token

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // A day cell of the record.
    void SetData(const ConfigDailyRewardRecord& record);
    // An extra cell of the record's extra reward, at `position` among the extras.
    void SetDataExtra(const ConfigDailyRewardRecord& record, int position);
    // The day cell's highlight (today and unclaimed) and tick.
    void UpdateUI();
    void UpdateUIExtra(bool isClaimed);
    // The token icon of every slot that shows tokens.
    void UpdateUIToken();

    // The cell template with one or two slots (a child of `parent`, hidden by its owner).
    static DailyRewardItem* MakeTemplate(engine::GameObject* parent, const char* name, bool twoSlots);

private:
    bool FillSlot(const RewardData& reward, const std::string& skin, engine::GameObject* area,
                  engine::Image* icon, engine::Text* amount, engine::GameObject* character, engine::Image* avatar);
    void ApplyLook(bool isHighlighted, bool isClaimed, bool showTodayLabel);
};
