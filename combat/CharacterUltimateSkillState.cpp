/*
 * Pays for an ultimate and hands it over to a skill object, then waits for that object to report
 * its end. LoadData finds the template and decides whether it is a cut-scene, so it must run
 * before PreLoadSkill and EnterState. Ordinary ultimates take an object from the pool on every
 * entry and give it up on exit, while a cut-scene keeps its preloaded object for the next use.
 */
#include "combat/CharacterUltimateSkillState.h"

#include "combat/BaseCharacter.h"
#include "combat/BaseSkill.h"
#include "combat/BattleMenu.h"
#include "combat/FighterPhysicController.h"
#include "combat/PoolManager.h"
#include "combat/UltiSkillReloadParam.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "state/GameData.h"

#include <limits>

BaseSkill* CharacterUltimateSkillState::TemplateSkill(engine::Object* ultiMoveData) {
    // The asset may be the skill itself or an object that carries one; anything else, null
    // included, gives null.
    if (auto* skill = dynamic_cast<BaseSkill*>(ultiMoveData)) return skill;
    if (auto* go = dynamic_cast<engine::GameObject*>(ultiMoveData)) return go->GetComponent<BaseSkill>();
    return nullptr;
}

void CharacterUltimateSkillState::LoadData() {
    const CharacterInfo* info = _parent->animInfo.get();
    stateData = info ? TemplateSkill(info->ultiMoveData.get()) : nullptr;
    // Without a registered hook every ultimate counts as an ordinary one.
    isCutScene = stateData && isCutSceneSkill && isCutSceneSkill(stateData.get());
}

bool CharacterUltimateSkillState::CanEnterState() {
    const BaseCharacter& f = *_parent;
    const CharacterPower* power = f.powerInfo.get();
    const FighterPhysicController* ph = f.physicHandler.get();
    return power && ph && ph->IsGrounded && f.MP() >= static_cast<float>(power->UltimateMoveCost);
}

void CharacterUltimateSkillState::PreLoadSkill() {
    BaseSkill* tmpl = stateData.get();
    if (!tmpl) return;
    spawnedSkill = PoolManager::I()->GetSkill(tmpl);
    if (BaseSkill* skill = spawnedSkill.get()) skill->PreCreated(_parent);
}

void CharacterUltimateSkillState::EnterState() {
    BaseCharacter& f = *_parent;
    IsEndSkill = false;
    if (const GameData* data = GameData::I()) data->DoVibration(true);
    if (AudioHandle* audio = f.audioHandle.get()) audio->PlaySound(SoundIndex::START_ULTIMATE);
    // Drawn before StartSkill, so the id already belongs to this activation when the skill begins.
    // The wide range makes a match with an older activation unlikely.
    skillId = engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (const CharacterPower* power = f.powerInfo.get()) f.SetMP(f.MP() - static_cast<float>(power->UltimateMoveCost));
    f.UpdateFacingEnemy();
    if (isCutScene) {
        // The preloaded object may have switched itself off after being readied, so it is switched
        // on before it starts.
        if (BaseSkill* skill = spawnedSkill.get()) skill->gameObject()->SetActive(true);
    } else if (BaseSkill* tmpl = stateData.get()) {
        spawnedSkill = PoolManager::I()->GetSkill(tmpl);
    }
    if (BaseSkill* skill = spawnedSkill.get()) skill->StartSkill(&f);
    _runStateTime = 0.f;
    if (!isCutScene) BattleMenu::EventUpdateBlackSceen.Invoke(true, f.bodyTrans.get());
}

void CharacterUltimateSkillState::ExcuseState() { _runStateTime += engine::Time::deltaTime(); }

void CharacterUltimateSkillState::ReloadState(ReloadStateParam* reloadData) {
    // Reload data of another type, or null, is ignored.
    const auto* end = dynamic_cast<const UltiSkillReloadParam*>(reloadData);
    if (!end) return;
    BaseCharacter& f = *_parent;
    if (AudioHandle* audio = f.audioHandle.get()) audio->PlaySound(SoundIndex::RELOAD_ULTIMATE);
    // A late end of an earlier activation leaves this one running.
    if (end->skillId == skillId) f.ChangeState(f.idleState.get());
}

void CharacterUltimateSkillState::ExitState() {
    BaseCharacter& f = *_parent;
    BaseSkill* skill = spawnedSkill.get();
    if (!skill) return;
    IsEndSkill = true;
    BattleMenu::EventUpdateBlackSceen.Invoke(false, f.bodyTrans.get());
    if (AudioHandle* audio = f.audioHandle.get()) audio->PlaySound(SoundIndex::END_ULTIMATE);
    if (!isCutScene) {
        // Only pooled skills are hidden and let go here. Clearing the reference keeps a later exit
        // from hiding an object that is no longer this state's.
        skill->HideSkill();
        spawnedSkill = nullptr;
    }
}

void CharacterUltimateSkillState::HideUltimateSkillCutScene() {
    if (!isCutScene) return;
    BaseSkill* skill = spawnedSkill.get();
    if (!skill) return;
    // The hook runs before the hide because it puts the fighters back while the cinematic still
    // stands.
    if (forcesHideSkill) forcesHideSkill(skill);
    skill->HideSkill();
}
