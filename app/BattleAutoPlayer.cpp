/*
 * Plays one fighter by working the on-screen stick and buttons. Frame adds up time and, once the
 * drawn pause is over, walks a ladder of choices: keep or drop a block, ultimate, special, block,
 * walk, attack. The first rung that applies ends the decision, so their order is their priority.
 * The block flag carries over between decisions, and every chance comes from the one seeded
 * generator, so adding or reordering a draw changes all later ones.
 */
#include "app/BattleAutoPlayer.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "engine/input/VirtualButton.h"
#include "engine/input/VirtualStick.h"

#include <cmath>
#include <string_view>

namespace {

// Close enough to land a combo step.
constexpr float kReach = 1.8f;
// Far enough that the special move is worth its energy.
constexpr float kSpecialDistance = 4.f;

engine::VirtualButton* ButtonOf(BattleManager& b, std::string_view name) {
    for (const auto& ref : b.inputButtonRigs)
        if (engine::VirtualButton* button = ref.get(); button && button->buttonName == name) return button;
    return nullptr;
}

bool Usable(const engine::VirtualButton* b) {
    return b && !b->locked() && b->gameObject()->activeInHierarchy() && b->isActiveAndEnabled();
}

bool Usable(const engine::VirtualStick* s) {
    return s && !s->locked() && s->gameObject()->activeInHierarchy() && s->isActiveAndEnabled();
}

bool Attacking(const BaseCharacter& f) {
    const StateID s = f.stateID();
    return s == StateID::AtkComboStateID || s == StateID::NormalSkillStateID || s == StateID::UltimateSkillStateID;
}

}  // namespace

// The draw is 0 to 99 inclusive, so Roll(30) succeeds on 0 to 29, exactly 30 values in 100.
bool BattleAutoPlayer::Roll(int percent) {
    return std::uniform_int_distribution<int>(0, 99)(rng_) < percent;
}

void BattleAutoPlayer::Frame(BattleManager& battle, float dt) {
    clock_ += dt;
    const engine::GameObject* rig = battle.GameInputController.get();
    BaseCharacter* me = battle.PlayerCharacter();
    BaseCharacter* enemy = battle.EnemyCharacter();
    engine::VirtualStick* stick = battle.inputStick.get();
    engine::VirtualButton* block = ButtonOf(battle, BattleManager::kButtonBlock);
    // This test stands before the timer, so a held block is let go on the very frame the controls
    // vanish or the fighter dies or pauses.
    if (!rig || !rig->activeInHierarchy() || !me || !enemy || me->isDead() || me->isPause()) {
        if (blocking_ && block) block->Release();
        blocking_ = false;
        return;
    }
    if (clock_ < nextDecision_) return;
    // A person looks again after 0.1 to 0.25 s.
    nextDecision_ = clock_ + std::uniform_real_distribution<float>(0.1f, 0.25f)(rng_);

    const float dx = enemy->transform()->position().x - me->transform()->position().x;
    const float distance = std::fabs(dx);
    const float mp = me->MP();
    const CharacterPower* power = me->powerInfo.get();
    engine::VirtualButton* attack = ButtonOf(battle, BattleManager::kButtonAttack);
    engine::VirtualButton* ki = ButtonOf(battle, BattleManager::kButtonKi);
    engine::VirtualButton* ultimate = ButtonOf(battle, BattleManager::kButtonUltimate);

    if (blocking_) {
        // The roll is drawn only while the enemy still attacks; otherwise the block ends at once.
        if (!Attacking(*enemy) || Roll(30)) {
            if (block) block->Release();
            blocking_ = false;
        }
        return;
    }
    const bool ready = me->stateID() == StateID::IdleStateID || me->stateID() == StateID::MoveStateID;
    // A fighter without an ultimate shows no usable ultimate button.
    const bool hasUltimate = me->animInfo && me->animInfo->ultiMoveData;
    // The tutorial points at the ultimate button alone: a person presses it.
    const bool pointedAt = Usable(ultimate) && !Usable(attack);
    if (ready && (hasUltimate || pointedAt) && power && mp >= static_cast<float>(power->UltimateMoveCost) && Usable(ultimate)) {
        if (Usable(stick)) stick->Center();
        if (ultimate->Tap()) ++ultimatePresses;
        return;
    }
    // Close in, a person saves the energy for the ultimate; from afar the special move is worth it.
    const bool far = distance > kSpecialDistance;
    // With costs of 30 and 100, a close special needs 130 energy, but one from afar needs only 30.
    const float keep = hasUltimate && !far ? static_cast<float>(power ? power->UltimateMoveCost : 0) : 0.f;
    // Roll comes last, so a number is drawn only when the special could really be used.
    if (ready && power && mp >= static_cast<float>(power->NormalMoveCost) + keep &&
        Usable(ki) && Roll(far ? 40 : 8)) {
        if (Usable(stick)) stick->Center();
        if (ki->Tap()) ++kiPresses;
        return;
    }
    if (distance <= kReach && Attacking(*enemy) && Usable(block) && Roll(25)) {
        if (Usable(stick)) stick->Center();
        // The flag follows an accepted press only, so a refused one leaves nothing to release
        // later.
        if (block->Press()) {
            blocking_ = true;
            ++blockHolds;
        }
        return;
    }
    if (distance > kReach && Usable(stick)) {
        stick->Move({dx > 0.f ? 1.f : -1.f, 0.f});
        return;
    }
    // Also reached from afar when the stick is unusable; attack is then tapped at any distance.
    if (Usable(stick)) stick->Center();
    if (Usable(attack) && attack->Tap()) ++attackPresses;
}
