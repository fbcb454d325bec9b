#pragma once
// A booster card of the older pre-battle layout: its stat number, free / advert / use buttons and
// the taken mark. Used only when the newer layout is switched off.
#include "data/BoosterType.h"
#include "engine/core/GameObject.h"
#include "foundation/BaseUIComp.h"

namespace engine {
class Animator;
class Button;
class Localize;
class Text;
}  // namespace engine
class BoosterPopup;
class GameData;
class AudioManager;

class BoosterItem : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(BoosterItem)

    BoosterType type = BoosterType::HP;
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::Text> TextStat;
    engine::Ref<engine::Button> ButtonFree;
    engine::Ref<engine::Button> ButtonAds;
    engine::Ref<engine::Button> ButtonUse;
    engine::Ref<engine::GameObject> groupButtonUseObject;
    engine::Ref<engine::Text> numberBooster;
    engine::Ref<engine::Localize> localParaNumberBooster;
    engine::Ref<engine::GameObject> ObjCheck;
    engine::Ref<engine::GameObject> textObject;
    engine::Ref<engine::GameObject> textMergeObject;
    engine::Ref<engine::Text> TextCashValue;
    int cashValue = 0;
    engine::Ref<engine::GameObject> snowButtonObject;
    engine::Ref<BoosterPopup> boosterPopup;
    GameData* gameData = nullptr;
    AudioManager* audioManager = nullptr;
    engine::Vector3 scaleDefault{1.f};

    void SetData(int stat);
    void ClickFree();
    void ClickAds();
    void ClickUse();
    void DoAnimScale(bool enableAnimator);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Taken();
};
