#pragma once
// The computer fighter's decision maker: one current task (attack, normal skill, ultimate), a
// think delay and the AI profile (ConfigAIRecord) the battle manager's indexConfigAI names. Every
// decision is a percentage roll against a rate of the profile (an integer from 0 to 9999 taken
// modulo 100, below the rate) or a comparison of the fighters' distance with its ranges. A
// pending delayed state change blocks all thinking until it fires or is stopped.
#include "data/ConfigAIRecord.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"

#include <vector>

class BasicState;
class NpcControl;

class AIControl : public engine::Behaviour {
    ENGINE_COMPONENT(AIControl)

    enum class TaskIndex : int { None = 0, WantToAtk = 1, WantToUltimateMove = 2, WantToNormalMove = 3 };

    engine::Ref<NpcControl> _parent;
    ConfigAIRecord aiParam;
    TaskIndex currentTask = TaskIndex::None;
    bool isChangingState = false;
    uint64_t delayedChangeTask = 0;
    float mDelayThink = -1.f;
    std::vector<float> maxAtkCombo;
    int indexComboAtk = 0;
    // Nothing raises these; the defensive rules they gate stay dormant.
    bool alertNormalMove = false, alertUltimateMove = false, alertAtkCombo = false;
    // Seconds an alert keeps the fighter guarding.
    static constexpr float kAlertBlockTime = 0.5f;

    void InitData();
    // The profile with that key when 0 <= numberAI < the profile count, else key 0.
    void SetAI(int numberAI);

    engine::Routine ExecuteState(BasicState* nextState, float delay);
    void ForceExecuteState(BasicState* nextState);
    void ChangeTask(TaskIndex task) { currentTask = task; }
    void CompleteTask() { currentTask = TaskIndex::None; }
    void ForceChangeTask(TaskIndex task);
    void EndCurrentTask();
    // Sets the task and starts a change to idle after `delay` seconds.
    void DelayChangeTask(TaskIndex task, float delay);
    void ForceStopTask();

    void IdleStateThinking();
    // The defensive rules of the raised alert flags (each flag is used once): against a combo in
    // defend_move_range, a counter attack on counter_atk_rate, else a guard; against a normal
    // move a guard on defend_rate; against an ultimate a guard on defend_ultimate_rate. True when
    // a rule acted.
    bool AlertThinking();
    void MoveStateThinking(engine::Vector2& moveDirection);
    // After a combo step: false when the combo stops here.
    bool AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard);
    void NormalMoveThinging(BasicState* normalSkillState);
    void BlockStateThinking();
    void GetNewTask();
    TaskIndex ChooseMeleeTask();
    static bool WillActive(int rate);
    int GetRandomIndexAtkCombo() const;
    float GetOpDistance() const;

    void OnCloned(const engine::CloneMap& map) override;

    // The AI table's profile `index`; one it lacks falls back to profile 0, with a log line.
    static const ConfigAIRecord* Profile(int index);

private:
    void StartDelayed(BasicState* next, float delay);
    BasicState* ComboStep(int chain, int step) const;
};
