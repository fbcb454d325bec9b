#include "combat/PlayerInputManager.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "engine/input/TouchControls.h"

bool PlayerInputManager::IsFocus() const {
    if (!BattleManager::IsInstanceValid()) return false;
    const BaseCharacter* player = BattleManager::I()->PlayerCharacter();
    return player && player->inputCtr.get() == this;
}

void PlayerInputManager::UpdateInput() {
    const engine::GameObject* rig =
        BattleManager::IsInstanceValid() ? BattleManager::I()->GameInputController.get() : nullptr;
    if (!rig || !rig->activeInHierarchy()) return;
    if (!IsFocus()) {
        ResetInput();
        return;
    }
    using engine::TouchControls;
    moveX = TouchControls::GetAxis("Horizontal");
    moveY = TouchControls::GetAxis("Vertical");
    attack = TouchControls::GetButtonDown("ATK");
    ki = TouchControls::GetButtonDown("KI");
    ultimate = TouchControls::GetButtonDown("ULTIMATE");
    blockPress = TouchControls::GetButtonDown("BLOCK");
    blockHold = TouchControls::GetButton("BLOCK");
    charge = TouchControls::GetButton("CHARGE");
    screenTab = TouchControls::GetButtonDown("SCREEN_TAB");
}
