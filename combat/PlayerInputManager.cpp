/*
 * Fills the command snapshot from the touch controls, but only for the fighter the battle manager
 * names as the player. UpdateInput first checks the rig, then focus, then reads the axes and
 * buttons.
 */
#include "combat/PlayerInputManager.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "engine/input/TouchControls.h"

bool PlayerInputManager::IsFocus() const {
    if (!BattleManager::IsInstanceValid()) return false;
    const BaseCharacter* player = BattleManager::I()->PlayerCharacter();
    // Compares object identity, so a second snapshot of the same class has no focus.
    return player && player->inputCtr.get() == this;
}

void PlayerInputManager::UpdateInput() {
    const engine::GameObject* rig =
        BattleManager::IsInstanceValid() ? BattleManager::I()->GameInputController.get() : nullptr;
    // Tested before focus: with the rig hidden, even an unfocused snapshot is left as it is and
    // not reset.
    if (!rig || !rig->activeInHierarchy()) return;
    if (!IsFocus()) {
        ResetInput();
        return;
    }
    using engine::TouchControls;
    // Resolved once: the fighter reads these every frame.
    static const TouchControls::Handle horizontal = TouchControls::Axis("Horizontal"),
                                       vertical = TouchControls::Axis("Vertical"), atk = TouchControls::Button("ATK"),
                                       kiButton = TouchControls::Button("KI"),
                                       ulti = TouchControls::Button("ULTIMATE"), block = TouchControls::Button("BLOCK"),
                                       chargeButton = TouchControls::Button("CHARGE"),
                                       tab = TouchControls::Button("SCREEN_TAB");
    moveX = TouchControls::GetAxis(horizontal);
    moveY = TouchControls::GetAxis(vertical);
    attack = TouchControls::GetButtonDown(atk);
    ki = TouchControls::GetButtonDown(kiButton);
    ultimate = TouchControls::GetButtonDown(ulti);
    // Block is read twice: blockPress marks the frame the button goes down, blockHold stays true
    // while it is held. Over a ten-frame hold that is one frame against ten.
    blockPress = TouchControls::GetButtonDown(block);
    blockHold = TouchControls::GetButton(block);
    charge = TouchControls::GetButton(chargeButton);
    screenTab = TouchControls::GetButtonDown(tab);
}
