#include "combat/BaseCharacter.h"

#include "combat/BaseEffect.h"
#include "combat/BaseSkill.h"
#include "combat/BattleInfo.h"
#include "combat/BattleManager.h"
#include "combat/CharacterBlockState.h"
#include "combat/CharacterDeadState.h"
#include "combat/CharacterIdleState.h"
#include "combat/CharacterMoveState.h"
#include "combat/CharacterStunState.h"
#include "combat/FighterPhysicController.h"
#include "combat/LookAtByIKAnimator.h"
#include "combat/NameHolderControl.h"
#include "combat/NullState.h"
#include "combat/PoolManager.h"
#include "data/ChangeFighterItem.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Messages.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/Resources.h"
#include "foundation/KivEngineAnimator.h"
#include "state/GameData.h"
#include "state/GameManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kModelRoot = "Prefabs/Characters/Vexo/";

// Halves to even in single precision, as the game's figures are rounded.
int RoundHalfEven(float v) { return static_cast<int>(std::lrintf(v)); }

}  // namespace

BaseCharacter::BaseCharacter(const BaseCharacter& o)
    : Behaviour(o),
      nameHolderControl(o.nameHolderControl),
      audioHandle(o.audioHandle),
      characterMask(o.characterMask),
      battleInfo(o.battleInfo),
      bodyTrans(o.bodyTrans),
      bodyCollider(o.bodyCollider),
      HitCollider(o.HitCollider),
      physicHandler(o.physicHandler),
      transformShadow(o.transformShadow),
      animatorHolder(o.animatorHolder) {}

BaseCharacter::~BaseCharacter() = default;

void BaseCharacter::OnCloned(const engine::CloneMap& map) {
    nameHolderControl.Remap(map);
    audioHandle.Remap(map);
    battleInfo.Remap(map);
    bodyTrans.Remap(map);
    bodyCollider.Remap(map);
    HitCollider.Remap(map);
    physicHandler.Remap(map);
    transformShadow.Remap(map);
    animatorHolder.Remap(map);
}

void BaseCharacter::Awake() {
    engine::GameObject* go = gameObject();
    if (engine::GameObject* holder = go->FindDeep("AnimatorHolder")) animatorHolder = holder->transform();
    if (engine::GameObject* body = go->FindChild("BODY")) {
        bodyTrans = body->transform();
        bodyCollider = body->GetComponent<engine::Collider2D>();
    }
    if (engine::Collider2D* c = bodyCollider.get()) characterMask = engine::LayerMask::Bit(c->layer());
    if (!physicHandler) physicHandler = GetComponent<FighterPhysicController>();
}

void BaseCharacter::OnEnable() {
    StopAllCoroutines();
    moveWhenComboTask = 0;
}

// ---- Properties ----

void BaseCharacter::SetHP(int value) {
    _hp = value;
    if (_hp <= 0) {
        if (isTraining())
            _hp = _maxHP;
        else
            OnDead();
    }
    if (BattleInfo* hud = battleInfo.get()) {
        const float ratio = _maxHP > 0 ? static_cast<float>(_hp) / static_cast<float>(_maxHP) : 0.f;
        hud->UpdateHP(std::clamp(ratio, 0.f, 1.f), true);
    }
}

void BaseCharacter::SetMP(float value) {
    _mp = std::isfinite(value) ? std::clamp(value, 0.f, std::max(_maxMP, 0.f)) : 0.f;
    if (BattleInfo* hud = battleInfo.get()) hud->UpdateMP(_mp);
}

float BaseCharacter::GravityScale() const {
    const FighterPhysicController* ph = physicHandler.get();
    return (stateIDCurrent == StateID::MoveStateID && ph && !ph->IsGrounded) ? 0.5f : 1.f;
}

bool BaseCharacter::isTraining() const {
    const GameData* data = GameData::I();
    return data && data->CurrentGameMode() == GameMode::TRAINING;
}

bool BaseCharacter::IsEventSkin() const {
    const SkinItem* skin = fighterInfo ? fighterInfo->GetDataSkin(CharacterSkinId) : nullptr;
    return skin && skin->IsEventSkin;
}

float BaseCharacter::FlagOffsetBonus() const {
    const SkinItem* skin = fighterInfo ? fighterInfo->GetDataSkin(CharacterSkinId) : nullptr;
    return skin ? skin->FlagOffsetBonus : 0.f;
}

float BaseCharacter::PercentHp() const {
    return IsPlayer() ? GameManager::PercentValue_P1.x : GameManager::PercentValue_P2.x;
}

// ---- Building ----

bool BaseCharacter::InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                                int indexSkin) {
    if (!anim || !power) {
        engine::Debug::LogError("BaseCharacter: fighter " + std::to_string(fighter.id) +
                                " has no animation or power asset");
        return false;
    }
    if (!animatorHolder) {
        engine::Debug::LogError("BaseCharacter: the rig '" + gameObject()->name + "' has no AnimatorHolder");
        return false;
    }
    engine::GameObject* modelTemplate = anim->animatorController.empty()
                                            ? nullptr
                                            : engine::Resources::Load<engine::GameObject>(kModelRoot + anim->animatorController);
    if (!modelTemplate) {
        engine::Debug::LogError("BaseCharacter: fighter " + std::to_string(fighter.id) + " has no model '" + kModelRoot +
                                anim->animatorController + "'");
        return false;
    }

    // 1
    isStun = false;
    inComboAtk = false;
    numberBlockHit = 0;
    fighterInfo = fighter;
    CharacterId = fighter.id;
    animInfo = anim;
    powerInfo = power;
    isBoss = fighter.isBoss;
    nameHips = anim->nameHips;
    _isDead = false;

    // 2, 3
    const float hp = static_cast<float>(fighter.ConfigHp);
    _maxHP = RoundHalfEven(hp * PercentHp() + hp);
    SetHP(_maxHP);
    _maxMP = static_cast<float>(power->MaxMP);
    SetMP(_maxMP);

    // 4
    if (engine::GameObject* atk = gameObject()->FindDeep("ATK_COLLIDER"))
        HitCollider = atk->GetComponent<engine::BoxCollider2D>();

    // 5
    if (engine::GameObject* old = model.get()) engine::DestroyImmediate(old);
    engine::GameObject* m = engine::Instantiate(modelTemplate, animatorHolder->gameObject());
    model = m;
    auto* kiv = m->AddComponent<KivFramework::KivEngineAnimator>();
    Animator = kiv;
    m->transform()->localPosition = engine::Vector3(0.f, anim->positionYModel3D, 0.f);
    physicHandler = GetComponent<FighterPhysicController>();

    // 6
    customBossInfor.reset();
    customNormalSkillBoss = nullptr;
    lookAtIK = nullptr;
    if (fighter.isBoss) {
        auto* look = m->AddComponent<LookAtByIKAnimator>();
        look->Init();
        look->SetStartDistance(5.f);
        lookAtIK = look;
        if (const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss)
            if (const CustomBossInfor* r = bosses->GetRecord(CharacterId)) customBossInfor = *r;
        if (engine::Resources::IsSafePath("ConfigCustomNormalSkillBoss/" + fighter.level_data))
            customNormalSkillBoss =
                engine::Resources::Load<CustomNormalSkillBoss>("ConfigCustomNormalSkillBoss/" + fighter.level_data);
    }

    // 7: a skin index outside the list (or a list with none) is clamped, never read out of range.
    const int skins = static_cast<int>(fighter.skinItems.size());
    CharacterSkinId = skins > 0 ? std::clamp(indexSkin, 0, skins - 1) : 0;
    if (skins > 0) {
        const SkinItem* skin = fighterInfo->GetDataSkin(CharacterSkinId);
        ChangeFighterItem::ChangeSkin(m->transform(), skin);
        ChangeFighterItem::CheckEventPart(m->transform(), skin, fighterInfo->skinItems);
    }

    // 8
    if (IsPlayer())
        BattleManager::I()->SetPlayerObject(m);
    else
        BattleManager::I()->SetEnemyObject(m);

    // 9, 10
    if (auto* capsule = dynamic_cast<engine::CapsuleCollider2D*>(bodyCollider.get())) {
        if (fighter.isBoss) {
            if (customBossInfor) capsule->size = customBossInfor->sizeBodyCollider;
        } else if (fighter.isBigCharacter) {
            capsule->size = engine::Vector2(1.4f, 1.7f);
        } else {
            capsule->size = engine::Vector2(1.1f, 1.7f);
        }
        sizeCapsuleCollider = capsule->size;
    }
    if (engine::Transform* shadow = transformShadow.get())
        shadow->localScale = fighter.isBigCharacter ? engine::Vector3(1.4f) : engine::Vector3(1.f);

    // 11
    if (NameHolderControl* board = nameHolderControl.get()) {
        engine::GameObject* head = bodyTrans ? bodyTrans->gameObject()->FindDeep("Head") : nullptr;
        const float offset = GameManager::isNoelEvent ? fighter.flagOffset + 0.16f : fighter.flagOffset;
        board->SetData(!IsPlayer(), head ? head->transform() : nullptr, offset, FlagOffsetBonus());
    }

    // 12
    audioHandle = GetComponent<AudioHandle>();
    if (AudioHandle* audio = audioHandle.get()) audio->InitAudio(anim->SoundDataList);

    // 13
    ApplyOverrideAnimations();
    MakeFSM();
    indexAtkCombo = 0;
    numberHitAtkCombo = 0;
    return true;
}

void BaseCharacter::ApplyOverrideAnimations() {
    engine::Animator* animator = model ? model->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (!animator || !BattleManager::IsInstanceValid()) return;
    const engine::AnimatorController* controller = animator->controller.get();
    if (!controller) return;
    for (const auto& ref : BattleManager::I()->characterOverrideAnimation) {
        const engine::AnimationClip* clip = ref.get();
        if (!clip || !controller->Find(clip->name)) continue;
        animator->SetOverride(clip->name, clip);
    }
}

void BaseCharacter::MakeFSM() {
    nullState = std::make_unique<NullState>(this);
    idleState = std::make_unique<CharacterIdleState>(this);
    moveState = std::make_unique<CharacterMoveState>(this);
    atkComboState.clear();
    blockState = std::make_unique<CharacterBlockState>(this);
    normalSkillState.reset();
    ultimateSkillState.reset();
    hittedState.reset();
    CreateAttackStates();
    deadState = std::make_unique<CharacterDeadState>(this);
    stunState = std::make_unique<CharacterStunState>(this);
    LoadStateData();
    currentState = nullState.get();
    stateIDCurrent = StateID::NullStateID;
}

void BaseCharacter::LoadStateData() {
    idleState->LoadData();
    moveState->LoadData();
    blockState->LoadData();
    for (auto& chain : atkComboState)
        for (auto& step : chain)
            if (step) step->LoadData();
    if (normalSkillState) normalSkillState->LoadData();
    if (ultimateSkillState) ultimateSkillState->LoadData();
}

// ---- Operations ----

void BaseCharacter::ShowName(bool value) {
    if (NameHolderControl* board = nameHolderControl.get())
        if (engine::GameObject* holder = board->NameHolder.get()) holder->SetActive(value);
}

void BaseCharacter::StartFight() {
    if (KivFramework::KivBaseAnimator* a = Animator.get()) {
        a->set_playSpeed(1.f);
        a->set_status(true);
    }
    ChangeState(idleState.get());
    _isPause = true;
}

engine::Vector2 BaseCharacter::GetAtkDirection(bool) {
    const FighterPhysicController* ph = physicHandler.get();
    const BaseCharacter* op = _opponent.get();
    if (ph && !ph->IsGrounded && op) {
        const engine::Vector3 d = op->transform()->position() - transform()->position();
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (len < 0.00001f) return {0.f, 0.f};
        return {d.x / len, d.y / len};
    }
    const engine::Vector3 r = transform()->right();
    const float s = isFacingRight ? 1.f : -1.f;
    return {r.x * s, r.y * s};
}

void BaseCharacter::PlayAnimation(int animHash, bool loop, bool force) {
    if (KivFramework::KivBaseAnimator* a = Animator.get()) a->Play(animHash, loop, force);
}

void BaseCharacter::PlayAnimation(const std::string& animName, bool loop, bool force) {
    currentAnimName = animName;
    if (KivFramework::KivBaseAnimator* a = Animator.get()) a->Play(animName, loop, force);
}

void BaseCharacter::CrossFade(const std::string& animationName, float duration, float currentAnimTime,
                              float transitionTime) {
    currentAnimName = animationName;
    if (KivFramework::KivBaseAnimator* a = Animator.get())
        a->CrossFade(animationName, duration, currentAnimTime, transitionTime);
}

void BaseCharacter::OnDead() {
    if (engine::Collider2D* c = bodyCollider.get()) c->set_enabled(false);
    _isDead = true;
}

void BaseCharacter::OnReborn() {
    SetHP(_maxHP / 2);
    if (engine::Collider2D* c = bodyCollider.get()) c->set_enabled(true);
    _isDead = false;
    numberBlockHit = 0;
    StartCoroutine(WakeUp());
}

engine::Routine BaseCharacter::WakeUp() {
    const CharacterInfo* info = animInfo.get();
    if (info) PlayAnimation(info->wakeAnim, false, false);
    if (BaseCharacter* op = _opponent.get())
        if (const CharacterInfo* opInfo = op->animInfo.get()) op->CrossFade(opInfo->idleAnim, 0.2f);
    co_await engine::NextFrame{};
    if (NameHolderControl* board = nameHolderControl.get()) board->UpdatePosition();
    while (Animator && Animator->normalizedTime() < 1.f) co_await engine::NextFrame{};
    ChangeState(idleState.get());
    if (const CharacterInfo* again = animInfo.get()) CrossFade(again->idleAnim, 0.2f);
}

void BaseCharacter::Update() {
    if (NameHolderControl* board = nameHolderControl.get())
        if (engine::GameObject* holder = board->NameHolder.get(); holder && holder->activeSelf()) board->UpdatePosition();
    if (_isPause) return;
    if (inputCtr) inputCtr->UpdateInput();
    if (BasicState* s = currentState) s->ExcuseState();
    if (BasicState* s = currentState) s->CheckNextState();
}

void BaseCharacter::UpdateFacingEnemy() {
    const FighterPhysicController* ph = physicHandler.get();
    if (ph && !ph->IsGrounded) return;
    const BaseCharacter* op = _opponent.get();
    if (!op) return;
    isFacingRight = op->transform()->position().x > transform()->position().x;
    if (engine::Transform* body = bodyTrans.get()) {
        body->localScale = isFacingRight ? engine::Vector3(1.f, 1.f, 1.f) : engine::Vector3(-1.f, 1.f, 1.f);
        body->localRotation = engine::Quaternion(1.f, 0.f, 0.f, 0.f);
    }
}

void BaseCharacter::ChangeState(BasicState* nextState) {
    if (!nextState) nextState = nullState.get();
    if (_isDead) {
        if (currentState && currentState == deadState.get()) return;
        if (currentState) currentState->ExitState();
        currentState = deadState.get();
    } else {
        if (nextState && nextState->ID() == StateID::UltimateSkillStateID && !(animInfo && animInfo->ultiMoveData))
            return;
        if (currentState) currentState->ExitState();
        currentState = nextState;
    }
    if (currentState) {
        currentState->EnterState();
        stateIDCurrent = currentState->ID();
    } else {
        stateIDCurrent = StateID::NullStateID;
    }
}

void BaseCharacter::ReloadState(ReloadStateParam* reloadData) {
    if (BasicState* s = currentState) s->ReloadState(reloadData);
}

void BaseCharacter::UpdateHPStat() {
    float h = fighterInfo ? static_cast<float>(fighterInfo->ConfigHp) : 0.f;
    const GameData* data = GameData::I();
    if (IsPlayer() && data && data->IsBoosterEnabled(BoosterType::HP)) h *= 1.5f;
    h = h + h * PercentHp();
    _maxHP = RoundHalfEven(h);
    SetHP(_maxHP);
}

void BaseCharacter::SetEnemy(BaseCharacter* enemy) {
    _opponent = enemy;
    if (isBoss && enemy)
        if (LookAtByIKAnimator* look = lookAtIK.get()) {
            look->SetTarget(enemy->transform());
            look->StartLookAt();
        }
}

void BaseCharacter::ShowNameBoard(bool show) {
    ShowName(show);
    BattleManager::I()->showNameBoard = show;
}

void BaseCharacter::SetFlagName(const SpriteHandle& flag, const std::string& name) {
    if (NameHolderControl* board = nameHolderControl.get()) board->SetFlagName(flag, name);
}

namespace {

// Parents `t` to the body, gives it the template's scale and the offset, then detaches it keeping
// its world placement, so a mirrored body leaves its mirror in the object's own scale.
void PlaceInBody(engine::Transform* t, engine::Transform* body, const engine::Vector3& templateScale,
                 const engine::Vector3& offset) {
    if (!t) return;
    if (body) t->SetParent(body, false);
    t->localScale = templateScale;
    t->localPosition = offset;
    t->SetParent(nullptr, true);
}

}  // namespace

BaseEffect* BaseCharacter::SpawnFX(const EffectData& data) {
    if (!data.template_.IsSet()) return nullptr;
    BaseEffect* tmpl = engine::Resources::Load<BaseEffect>(data.template_.name);
    if (!tmpl) {
        engine::Debug::LogWarning("BaseCharacter: no effect '" + data.template_.name + "'");
        return nullptr;
    }
    BaseEffect* fx = PoolManager::I()->GetEffect(tmpl);
    if (fx) PlaceInBody(fx->transform(), bodyTrans.get(), tmpl->transform()->localScale, data.offset);
    return fx;
}

BaseSkill* BaseCharacter::SpawnProjectile(const ProjectileData& data) {
    BaseSkill* tmpl = nullptr;
    if (data.template_.IsSet())
        tmpl = engine::Resources::Load<BaseSkill>(data.template_.name);
    else
        tmpl = dynamic_cast<BaseSkill*>(data.tempTemplate.get());
    if (!tmpl) return nullptr;
    BaseSkill* skill = PoolManager::I()->GetSkill(tmpl);
    if (skill) PlaceInBody(skill->transform(), bodyTrans.get(), tmpl->transform()->localScale, data.offset);
    return skill;
}

bool BaseCharacter::IsOnRightEnemy() const {
    const BaseCharacter* op = _opponent.get();
    return op && op->transform()->position().x > transform()->position().x;
}

const HitPowerConfigRecord* BaseCharacter::GetHitPowerData(HitDataIndexName index) const {
    const CharacterPower* p = powerInfo.get();
    return p ? p->GetRecord(static_cast<int>(index)) : nullptr;
}

const HitData* BaseCharacter::GetHitInfoData(HitDataIndexName index) const {
    const CharacterInfo* info = animInfo.get();
    return info ? info->GetHitInfoData(index) : nullptr;
}

// ---- Event table ----

void BaseCharacter::RegisterEvent(const std::string& eventName, engine::GameObject* caller,
                                  const std::string& functionName) {
    if (!caller) return;
    auto& callers = eventList[eventName];
    for (auto& [who, fn] : callers)
        if (who.get() == caller) {
            fn = functionName;
            return;
        }
    callers.emplace_back(caller, functionName);
}

void BaseCharacter::UnRegisterEvent(const std::string& eventName, engine::GameObject* caller) {
    auto it = eventList.find(eventName);
    if (it == eventList.end()) return;
    std::erase_if(it->second, [caller](const auto& p) { return p.first.get() == caller; });
}

void BaseCharacter::SendEvent(const std::string& eventName) {
    auto it = eventList.find(eventName);
    if (it == eventList.end()) return;
    // Handlers may register or remove callers: only those present now are sent to.
    const auto snapshot = it->second;
    for (const auto& [who, fn] : snapshot)
        if (engine::GameObject* go = who.get()) engine::SendMessage(go, fn);
}

BasicState* BaseCharacter::RandomFirstComboStep(int* chainOut) {
    if (atkComboState.empty()) {
        if (!warnedNoChain_) {
            warnedNoChain_ = true;
            engine::Debug::LogWarning("BaseCharacter: fighter " + std::to_string(CharacterId) + " has no combo chain");
        }
        return nullptr;
    }
    const int chain = engine::Random::Range(0, static_cast<int>(atkComboState.size()));
    auto& steps = atkComboState[static_cast<size_t>(chain)];
    if (steps.empty() || !steps.front()) {
        if (!warnedNoChain_) {
            warnedNoChain_ = true;
            engine::Debug::LogWarning("BaseCharacter: fighter " + std::to_string(CharacterId) +
                                      " has a combo chain without steps");
        }
        return nullptr;
    }
    if (chainOut) *chainOut = chain;
    return steps.front().get();
}
