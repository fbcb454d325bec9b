#include "state/GlobalInfo.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

#include <memory>

std::string GlobalInfo::GetNameFighter(int id) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    const ConfigFighterRecord* r = table ? table->GetRecord(id) : nullptr;
    return r ? r->name : std::string();
}

int GlobalInfo::GetCharIdAndIndexSkin(const std::string& skinName, int& fighterId) {
    fighterId = 0;
    const ConfigFighter* table = ConfigDataManager::configFighter;
    if (!table || skinName.empty() || skinName == "None") return 0;
    for (const auto& r : table->records) {
        if (skinName.compare(0, r.name.size(), r.name) != 0) continue;
        fighterId = r.id;
        for (size_t i = 0; i < r.skinItems.size(); ++i)
            if (r.skinItems[i].Name == skinName) return static_cast<int>(i);
        return 0;
    }
    return 0;
}

void GlobalInfo::AnimFadePopup(engine::CanvasGroup* canvasGroup, bool isDisablePopup, std::function<void()> action,
                               bool isSlowTimeScale) {
    if (!valueAnimPopup) return;
    const ValueTween& preset = *valueAnimPopup;
    if (canvasGroup) {
        if (!isDisablePopup) canvasGroup->set_alpha(0.f);
        canvasGroup->interactable = !isDisablePopup;
        engine::Tween::KillTarget(canvasGroup, false);
        const float end = isDisablePopup ? preset.V2End.y : preset.V2End.x;
        engine::Tween t = preset.Apply(engine::DOFade(canvasGroup, end, preset.Duration)).SetUpdate(true);
        if (action) t.OnComplete(std::move(action));
        return;
    }
    if (!isSlowTimeScale) return;
    auto value = std::make_shared<float>(1.f);
    preset.Apply(engine::Tween::Value(1.f, 0.f, preset.Duration, [value](float v) { *value = v; }))
        .SetTarget(this)
        .SetUpdate(true)
        .OnComplete([value] { engine::Time::SetTimeScale(*value); });
}
