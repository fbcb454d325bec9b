/*
 * Turns percentage rolls and the distance to the opponent into state changes on the parent
 * NpcControl. InitData must run first, as it finds that fighter, counts its combo steps and copies
 * a profile. IdleStateThinking then picks a task, waits out a think delay and acts on it; an
 * attack out of reach passes through MoveStateThinking, and AtkComboThinking carries the chain
 * from step to step. currentTask and indexComboAtk link these calls, and isChangingState holds
 * them back while ExecuteState waits.
 */
#include "combat/AIControl.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/NPCBlockState.h"
#include "combat/NpcControl.h"
#include "data/ConfigAI.h"
#include "data/ConfigDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"

#include <glm/geometric.hpp>

void AIControl::OnCloned(const engine::CloneMap& map) { _parent.Remap(map); }

void AIControl::InitData() {
    _parent = GetComponentInParent<NpcControl>();
    // One entry per chain: chains of 3 and 5 steps give {3, 5}, which AtkComboThinking looks up by
    // indexComboAtk.
    maxAtkCombo.clear();
    if (NpcControl* f = _parent.get())
        for (const auto& chain : f->atkComboState) maxAtkCombo.push_back(static_cast<float>(chain.size()));
    currentTask = TaskIndex::None;
    int index = BattleManager::IsInstanceValid() ? BattleManager::I()->indexConfigAI : 0;
    if (GameManager::IsChina()) index = 0;
    // Reset first, so that a missing table or profile leaves the record's defaults and not the
    // values of an earlier fighter.
    aiParam = ConfigAIRecord();
    if (const ConfigAIRecord* r = Profile(index)) aiParam = *r;
    mDelayThink = -1.f;
}

// The record belongs to the table, so callers copy it. The result is null without a table, or when
// profile 0 is missing as well.
const ConfigAIRecord* AIControl::Profile(int index) {
    const ConfigAI* table = ConfigDataManager::configAI;
    if (!table) return nullptr;
    if (const ConfigAIRecord* r = table->GetRecord(index)) return r;
    engine::Debug::LogWarning("AIControl: the AI table has no profile " + std::to_string(index) + "; profile 0 instead");
    return table->GetRecord(0);
}

void AIControl::SetAI(int numberAI) {
    const ConfigAI* table = ConfigDataManager::configAI;
    if (!table) return;
    // With 5 records, 0 to 4 are kept, while 5 or -1 becomes 0. Without a table the current
    // profile stays in force.
    const int key = numberAI >= 0 && numberAI < static_cast<int>(table->records.size()) ? numberAI : 0;
    if (const ConfigAIRecord* r = Profile(key)) aiParam = *r;
}

// A rate of 30 passes for remainders 0 to 29. A rate of 0 or less never passes, and 100 or more
// always does.
bool AIControl::WillActive(int rate) { return engine::Random::Range(0, 10000) % 100 < rate; }

int AIControl::GetRandomIndexAtkCombo() const {
    const int n = static_cast<int>(maxAtkCombo.size());
    // Three chains give 0, 1 or 2. With no chain the 0 returned here is refused by ComboStep,
    // which then yields null.
    return n > 0 ? engine::Random::Range(0, n) : 0;
}

float AIControl::GetOpDistance() const {
    const NpcControl* f = _parent.get();
    const BaseCharacter* op = f ? f->opponent() : nullptr;
    // Without an opponent the distance reads as huge, so the "close enough" tests fail.
    if (!op) return 1e9f;
    return glm::distance(transform()->position(), op->transform()->position());
}

BasicState* AIControl::ComboStep(int chain, int step) const {
    const NpcControl* f = _parent.get();
    if (!f || chain < 0 || chain >= static_cast<int>(f->atkComboState.size())) return nullptr;
    const auto& steps = f->atkComboState[static_cast<size_t>(chain)];
    return step >= 0 && step < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(step)].get() : nullptr;
}

engine::Routine AIControl::ExecuteState(BasicState* nextState, float delay) {
    isChangingState = true;
    co_await engine::WaitForSeconds(delay);
    // Cleared before the change, because the new state's entry runs inside ChangeState and may
    // already ask for a decision.
    isChangingState = false;
    if (NpcControl* f = _parent.get()) f->ChangeState(nextState);
}

void AIControl::StartDelayed(BasicState* next, float delay) {
    NpcControl* f = _parent.get();
    if (!f || !next) return;
    // The routine runs on the fighter, not on this component. Its handle is kept so that
    // ForceStopTask can stop it.
    delayedChangeTask = f->StartCoroutine(ExecuteState(next, delay));
}

void AIControl::ForceExecuteState(BasicState* nextState) {
    if (NpcControl* f = _parent.get(); f && nextState) f->ChangeState(nextState);
}

void AIControl::ForceChangeTask(TaskIndex task) {
    // The task is set before the change to idle, so idle thinking picks it up instead of rolling a
    // new one.
    currentTask = task;
    if (NpcControl* f = _parent.get()) f->ChangeState(f->idleState.get());
}

void AIControl::EndCurrentTask() { ForceChangeTask(TaskIndex::None); }

void AIControl::DelayChangeTask(TaskIndex task, float delay) {
    currentTask = task;
    if (NpcControl* f = _parent.get()) StartDelayed(f->idleState.get(), delay);
}

void AIControl::ForceStopTask() {
    currentTask = TaskIndex::None;
    if (delayedChangeTask != 0) engine::RoutineScheduler::Stop(delayedChangeTask);
    delayedChangeTask = 0;
    // A stopped routine never reaches its own reset of this flag, and thinking would stay blocked
    // if it were left true.
    isChangingState = false;
}

AIControl::TaskIndex AIControl::ChooseMeleeTask() {
    return WillActive(aiParam.atk_combo_rate) ? TaskIndex::WantToAtk : TaskIndex::None;
}

void AIControl::GetNewTask() {
    const NpcControl* f = _parent.get();
    if (!f) return;
    const float d = GetOpDistance();
    if (WillActive(aiParam.melee_rate)) {
        // A passed melee roll ends the choice even when the second roll gives None; the skills are
        // then not tried in this call.
        currentTask = ChooseMeleeTask();
        return;
    }
    if (!f->IsBoss() && d <= aiParam.melee_range) return;
    if (WillActive(aiParam.normal_skill_rate)) currentTask = TaskIndex::WantToNormalMove;
    // Rolled last, so it overrides the normal skill. With rates of 50 and 20, the ultimate is
    // chosen in 20% of cases and the normal skill in 40% (0.5 x 0.8).
    if (WillActive(aiParam.ultimate_skill_rate)) currentTask = TaskIndex::WantToUltimateMove;
}

void AIControl::IdleStateThinking() {
    NpcControl* f = _parent.get();
    if (!f) return;
    const GameData* data = GameData::I();
    if (data && data->CurrentGameMode() == GameMode::TRAINING) return;
    if (isChangingState) return;
    if (const BaseCharacter* op = f->opponent(); !op || op->isDead()) return;
    if (AlertThinking()) return;
    if (currentTask == TaskIndex::None) {
        // A think_delay of 1 gives a wait of 0.3 to 1 second. While the rolls keep yielding None,
        // a positive wait is neither redrawn nor counted down.
        if (mDelayThink <= 0.f) mDelayThink = engine::Random::Range(aiParam.think_delay * 0.3f, aiParam.think_delay);
        GetNewTask();
        return;
    }
    mDelayThink -= engine::Time::deltaTime();
    if (mDelayThink > 0.f) return;
    const float d = GetOpDistance();
    switch (currentTask) {
        case TaskIndex::WantToAtk: {
            // The task survives the move state, where MoveStateThinking completes it once the
            // distance is below melee_range.
            if (d >= aiParam.melee_range) {
                f->ChangeState(f->moveState.get());
                return;
            }
            indexComboAtk = GetRandomIndexAtkCombo();
            if (f->IsBoss()) {
                ForceStopTask();
                return;
            }
            BasicState* first = ComboStep(indexComboAtk, 0);
            if (!first) return;
            f->SetIndexAtkCombo(indexComboAtk);
            if (aiParam.action_delay > 0.f)
                StartDelayed(first, aiParam.action_delay);
            else
                f->ChangeState(first);
            return;
        }
        case TaskIndex::WantToUltimateMove: {
            BasicState* ulti = f->ultimateSkillState.get();
            if (f->IsBoss()) {
                // BaseCharacter::ChangeState ignores an ultimate state without this data, so a
                // boss lacking it ends the task instead of asking again on each call.
                if (ulti && f->animInfo && f->animInfo->ultiMoveData)
                    f->ChangeState(ulti);
                else
                    EndCurrentTask();
            } else if (ulti && ulti->CanEnterState()) {
                f->ChangeState(ulti);
            } else {
                // An ultimate that cannot be entered becomes an attack, which idle thinking takes
                // up next.
                ForceChangeTask(TaskIndex::WantToAtk);
            }
            return;
        }
        case TaskIndex::WantToNormalMove: {
            BasicState* skill = f->normalSkillState.get();
            if (f->IsBoss() && skill)
                f->ChangeState(skill);
            else if (skill && skill->CanEnterState())
                f->ChangeState(skill);
            else
                ForceChangeTask(TaskIndex::WantToAtk);
            return;
        }
        default:
            ForceChangeTask(TaskIndex::WantToAtk);
            return;
    }
}

bool AIControl::AlertThinking() {
    NpcControl* f = _parent.get();
    if (!f || !(alertAtkCombo || alertNormalMove || alertUltimateMove)) return false;
    bool guard = false;
    if (alertAtkCombo && GetOpDistance() < aiParam.defend_move_range) {
        if (WillActive(aiParam.counter_atk_rate)) {
            alertAtkCombo = alertNormalMove = alertUltimateMove = false;
            ForceChangeTask(TaskIndex::WantToAtk);
            return true;
        }
        guard = true;
    }
    if (alertNormalMove && WillActive(aiParam.defend_rate)) guard = true;
    if (alertUltimateMove && WillActive(aiParam.defend_ultimate_rate)) guard = true;
    // The flags are spent even when no roll passed or there is no NPCBlockState to enter.
    alertAtkCombo = alertNormalMove = alertUltimateMove = false;
    auto* block = dynamic_cast<NPCBlockState*>(f->blockState.get());
    if (!guard || !block) return false;
    f->ChangeState(block);
    // Set after ChangeState, so the time is given to a block state whose entry has already run.
    block->SetBlockTime(kAlertBlockTime);
    return true;
}

void AIControl::MoveStateThinking(engine::Vector2& moveDirection) {
    NpcControl* f = _parent.get();
    if (!f || isChangingState) return;
    const float d = GetOpDistance();
    if (d < aiParam.melee_range) {
        if (currentTask == TaskIndex::WantToAtk) {
            if (f->IsBoss()) {
                if (BasicState* skill = f->normalSkillState.get()) f->ChangeState(skill);
            } else {
                indexComboAtk = GetRandomIndexAtkCombo();
                if (BasicState* first = ComboStep(indexComboAtk, 0)) {
                    f->SetIndexAtkCombo(indexComboAtk);
                    f->ChangeState(first);
                }
            }
        } else {
            EndCurrentTask();
        }
    }
    // Written even when a state change was just made; the early returns above leave the caller's
    // vector as it was.
    moveDirection = f->GetAtkDirection(true);
}

bool AIControl::AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard) {
    if (isChangingState) return false;
    const size_t chain = static_cast<size_t>(indexComboAtk);
    const float steps = chain < maxAtkCombo.size() ? maxAtkCombo[chain] : 0.f;
    // In a chain of 3 steps, index 1 goes on (2 <= 1 fails) and index 2 ends it. An unknown chain
    // counts 0 steps and ends at once.
    if (steps - 1.f <= static_cast<float>(comboIndex)) {
        currentTask = TaskIndex::None;
        return false;
    }
    BasicState* next = ComboStep(indexComboAtk, comboIndex + 1);
    if (isHitOp) {
        ForceExecuteState(next);
    } else if (isHitGuard) {
        // A guarded hit either drops the attack or continues after 0.05 seconds. A hit on the
        // opponent was tested first and wins when both flags are set.
        if (WillActive(aiParam.counter_block_rate))
            EndCurrentTask();
        else
            StartDelayed(next, 0.05f);
    } else {
        if (WillActive(aiParam.stop_atk_rate))
            EndCurrentTask();
        else
            StartDelayed(next, 0.f);
    }
    return true;
}

void AIControl::NormalMoveThinging(BasicState* normalSkillState) {
    NpcControl* f = _parent.get();
    if (!f) return;
    if (normalSkillState && normalSkillState->CanEnterState() && WillActive(aiParam.normal_skill_continue_rate)) {
        // Entered directly and not through ChangeState, so no ExitState runs before the skill
        // starts again.
        normalSkillState->EnterState();
        return;
    }
    EndCurrentTask();
}

void AIControl::BlockStateThinking() {
    // A passed counter roll leaves the block for idle even if ChooseMeleeTask then returns None.
    if (GetOpDistance() < aiParam.melee_range && WillActive(aiParam.block_counter_rate))
        ForceChangeTask(ChooseMeleeTask());
}
