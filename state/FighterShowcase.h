#pragma once
// The 3D fighter showcase behind the hub's hero cards, as the shared values, the start-up and the
// hub reach it: shown with the hub, lit by the battle map, one model per card slot. The showcase
// itself is a menu (menus/FighterAnimationInMergeMenu) and implements this; what it does not
// override does nothing, so the hub runs over a bare one.
#include "engine/core/GameObject.h"

class CharacterForMergeRecord;
class ConfigFighterRecord;
namespace engine {
class Texture;
}

class FighterShowcase : public engine::Behaviour {
public:
    // Intensity of the showcase's light.
    virtual void SetLightAnimation(float intensity) = 0;

    // The card slots and the single-model stage shown or hidden; the fused hero's slot.
    virtual void ShowItem(bool /*show*/) {}
    virtual void ShowCharacterMerge(bool /*show*/) {}
    // Slot `slot` shows the card's hero; the texture its camera renders to (none without one).
    virtual engine::Texture* UpdateCharacter(int /*slot*/, const CharacterForMergeRecord& /*card*/,
                                             const ConfigFighterRecord& /*fighter*/) {
        return nullptr;
    }
    virtual void ChangeIdle(int /*slot*/) {}
    virtual void PlaySelectAnimation(int /*slot*/) {}
    virtual void PlaySelectAnimationOneTime(int /*slot*/) {}
    virtual void PlayScareAnimationOneTime(int /*slot*/, bool /*toRight*/) {}
    // Whether the slot's one-shot animation has passed `normalizedTime` (true when none plays).
    virtual bool IsFinishAnimationOneTime(int /*slot*/, float /*normalizedTime*/) const { return true; }
    // The model of slot `fromSlot` moves into slot `toSlot`.
    virtual void ForceRobCharacter(int /*fromSlot*/, int /*toSlot*/) {}
    // The two slots the merge screen stages.
    virtual void SetIndexItem(int /*slotA*/, int /*slotB*/) {}
    virtual void SetRandomSkinAllItem() {}
};
