#pragma once
// The ultimate, paid with UltimateMoveCost energy on the ground. Every activation gets its own
// random skillId and starts the ultimate's skill object (a fresh one from the pool manager, or
// the cut-scene object preloaded at battle load). It ends only when the skill reports the end of
// that same activation (UltiSkillReloadParam with its skillId), or when something else changes the
// fighter's state (a hit, the knock-out, the cut-scene's hand-back).
#include "combat/BasicState.h"
#include "engine/core/GameObject.h"

#include <functional>

class BaseSkill;

class CharacterUltimateSkillState : public BasicState {
public:
    explicit CharacterUltimateSkillState(BaseCharacter* parent)
        : BasicState(StateID::UltimateSkillStateID, parent) {}

    int skillId = 0;
    bool IsEndSkill = false;
    float _runStateTime = 0.f;
    // The ultimate template (CharacterInfo.ultiMoveData's skill).
    engine::Ref<BaseSkill> stateData;
    engine::Ref<BaseSkill> spawnedSkill;
    bool isCutScene = false;

    // The cut-scene ultimates plug in here: whether a skill template is one, and the forced hide
    // of a running one (both fighters back where the cinematic found them).
    static inline std::function<bool(const BaseSkill*)> isCutSceneSkill;
    static inline std::function<void(BaseSkill*)> forcesHideSkill;

    void LoadData() override;
    bool CanEnterState() override;
    void EnterState() override;
    void ExcuseState() override;
    void ExitState() override;
    void ReloadState(ReloadStateParam* reloadData) override;

    // Takes the skill object for the template now and readies it for this fighter (battle load).
    void PreLoadSkill();
    bool IsCutScene() const { return isCutScene; }
    // The player gives up during a cut-scene ultimate: the cinematic is forced off and hidden.
    void HideUltimateSkillCutScene();

    // The skill component of an ultimate template (a skill, or an object carrying one).
    static BaseSkill* TemplateSkill(engine::Object* ultiMoveData);
};
