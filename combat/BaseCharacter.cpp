/*
 * Runs one fighter of a battle, from building it out of config and assets to its per-frame state
 * machine and the settling of hits against a single opponent. InitFighter has to succeed first,
 * since it creates the states, and SetEnemy has to supply the opponent that hits depend on. A hit
 * goes from CheckAtkComboHit through hitOpponent to the opponent's OnGetHit, on to OnGetDame and
 * SetHP there, and back to the attacker's combo step as a ReloadState. Power rows are read from
 * the attacker, while reactions and health belong to the victim.
 */
#include "combat/BaseCharacter.h"

#include "combat/BaseEffect.h"
#include "combat/BaseSkill.h"
#include "combat/BattleInfo.h"
#include "combat/AtkReloadParam.h"
#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/CashDropPickup.h"
#include "combat/CharacterAtkComboState.h"
#include "combat/CharacterBlockState.h"
#include "combat/CharacterDeadState.h"
#include "combat/CharacterHittedState.h"
#include "combat/CharacterNormalSkillState.h"
#include "combat/CharacterUltimateSkillState.h"
#include "combat/EffectDameHit.h"
#include "combat/HitboxArea.h"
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
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "foundation/KivEngineAnimator.h"
#include "state/CombatHooks.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kModelRoot = "Prefabs/Characters/Vexo/";

// Halves to even in single precision, as the game's figures are rounded.
int RoundHalfEven(float v) { return static_cast<int>(std::lrintf(v)); }

}  // namespace

// Copies only the references and the mask of the rig. Fighter data, health, states and opponent
// are not carried over, since the states are built around their own fighter's pointer, so a copy
// needs its own InitFighter.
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

// The copied references still point into the source rig until they are remapped here. A reference
// added to the copy constructor needs a line here too, or the clone would act on the original's
// parts.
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
    // The mask holds just the body's layer. An attacker passes its opponent's mask to the overlap
    // query in CheckAtkComboHit, so without a body collider this is not set here.
    if (engine::Collider2D* c = bodyCollider.get()) characterMask = engine::LayerMask::Bit(c->layer());
    if (!physicHandler) physicHandler = GetComponent<FighterPhysicController>();
}

void BaseCharacter::OnEnable() {
    // Drops routines left from before, such as a WakeUp or a delayed camera shake, and then clears
    // the combo nudge. A wait of -1 means that no nudge is pending.
    StopAllCoroutines();
    moveWhenComboTask = 0;
    moveComboWait_ = -1.f;
    moveComboLeft_ = 0.f;
}

// ---- Properties ----

void BaseCharacter::SetHP(int value) { StoreHP(value, true); }

// Health is stored unclamped and only the bar's ratio is limited: with 30 of 1000 left, a hit of
// 50 stores -20, marks the fighter dead and shows 0. In training the value goes back to the
// maximum instead. The end flag is only handed on to the HUD.
void BaseCharacter::StoreHP(int value, bool endFlag) {
    _hp = value;
    if (_hp <= 0) {
        if (isTraining())
            _hp = _maxHP;
        else
            OnDead();
    }
    if (BattleInfo* hud = battleInfo.get()) {
        const float ratio = _maxHP > 0 ? static_cast<float>(_hp) / static_cast<float>(_maxHP) : 0.f;
        hud->UpdateHP(std::clamp(ratio, 0.f, 1.f), endFlag);
    }
}

void BaseCharacter::SetMP(float value) {
    // NaN and infinity become 0. The upper bound is kept at 0 or more because std::clamp needs its
    // bounds in order. With a maximum of 100, a value of 105 is stored as 100.
    _mp = std::isfinite(value) ? std::clamp(value, 0.f, std::max(_maxMP, 0.f)) : 0.f;
    if (BattleInfo* hud = battleInfo.get()) hud->UpdateMP(_mp);
}

float BaseCharacter::GravityScale() const {
    const FighterPhysicController* ph = physicHandler.get();
    // Gravity is halved only while the move state is current and the fighter is off the ground.
    // Without a physics controller it stays at 1.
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
    // The x part is a health bonus given as a fraction: 0.2 turns 1000 into 1200. ComputeDamage
    // reads the y part of the same values.
    return IsPlayer() ? GameManager::PercentValue_P1.x : GameManager::PercentValue_P2.x;
}

// ---- Building ----

bool BaseCharacter::InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                                int indexSkin) {
    // This check and the two after it come before any field is written, so a failed build leaves
    // the previous fighter and its model in place.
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
    // The maximum is set before SetHP, which needs it for the bar's ratio. Halves go to the even
    // number: 1003 with a bonus of 0.5 gives 1504.5 and is stored as 1504.
    _maxHP = RoundHalfEven(hp * PercentHp() + hp);
    SetHP(_maxHP);
    // Set before SetMP, which clamps to it; in the other order the bar would be limited by the
    // previous fighter's maximum.
    _maxMP = static_cast<float>(power->MaxMP);
    SetMP(_maxMP);

    // 4
    if (engine::GameObject* atk = gameObject()->FindDeep("ATK_COLLIDER"))
        HitCollider = atk->GetComponent<engine::BoxCollider2D>();

    // 5
    if (engine::GameObject* old = model.get()) engine::DestroyImmediate(old);
    // The previous model was destroyed at once and not at the end of the frame, so the holder does
    // not carry both models while the new one is fitted.
    engine::GameObject* m = engine::Instantiate(modelTemplate, animatorHolder->gameObject());
    model = m;
    auto* kiv = m->AddComponent<KivFramework::KivEngineAnimator>();
    Animator = kiv;
    m->transform()->localPosition = engine::Vector3(0.f, anim->positionYModel3D, 0.f);
    physicHandler = GetComponent<FighterPhysicController>();

    // 6
    customBossInfor.reset();
    // Cleared for every fighter, so that a rig that last held a boss does not keep its custom data
    // or its look-at component.
    customNormalSkillBoss = nullptr;
    lookAtIK = nullptr;
    if (fighter.isBoss) {
        auto* look = m->AddComponent<LookAtByIKAnimator>();
        look->Init();
        look->SetDistanceBeginLookAt(5.f);
        lookAtIK = look;
        if (const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss)
            if (const CustomBossInfor* r = bosses->GetRecord(CharacterId)) customBossInfor = *r;
        // The path is built from config text, so it is tested first. A name that fails the test
        // loads nothing and the custom skill stays null.
        if (engine::Resources::IsSafePath("ConfigCustomNormalSkillBoss/" + fighter.level_data))
            customNormalSkillBoss =
                engine::Resources::Load<CustomNormalSkillBoss>("ConfigCustomNormalSkillBoss/" + fighter.level_data);
    }

    // 7: a skin index outside the list (or a list with none) is clamped, never read out of range.
    const int skins = static_cast<int>(fighter.skinItems.size());
    // With 3 skins, index 5 becomes 2 and -1 becomes 0. The result is stored because later steps
    // and IsEventSkin look the skin up by it.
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
        // A boss without a custom record keeps the collider size its rig came with. Big fighters
        // are wider than the others (1.4 against 1.1) but equally tall.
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
        // FlagOffsetBonus reads fighterInfo and CharacterSkinId, so the board can be filled only
        // after the skin has been chosen. During the event a flagOffset of 2 is passed as 2.16.
        board->SetData(!IsPlayer(), head ? head->transform() : nullptr, offset, FlagOffsetBonus());
    }

    // 12
    audioHandle = GetComponent<AudioHandle>();
    if (AudioHandle* audio = audioHandle.get()) audio->InitAudio(anim->SoundDataList);

    // 13
    ApplyOverrideAnimations();
    // Comes after animInfo and powerInfo are set, as the number of combo states is taken from
    // animInfo. The fighter is left in the null state until StartFight.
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
        // Only clips whose name the controller already has are replaced, so a shared list can hold
        // clips that this fighter does not use.
        if (!clip || !controller->Find(clip->name)) continue;
        animator->SetOverride(clip->name, clip);
    }
}

void BaseCharacter::MakeFSM() {
    nullState = std::make_unique<NullState>(this);
    idleState = std::make_unique<CharacterIdleState>(this);
    moveState = std::make_unique<CharacterMoveState>(this);
    // The attack states are emptied before CreateAttackStates, so a factory that makes only some
    // of them leaves the rest null and does not keep those of an earlier fighter.
    atkComboState.clear();
    blockState = std::make_unique<CharacterBlockState>(this);
    normalSkillState.reset();
    ultimateSkillState.reset();
    hittedState.reset();
    CreateAttackStates();
    deadState = std::make_unique<CharacterDeadState>(this);
    stunState = std::make_unique<CharacterStunState>(this);
    LoadStateData();
    // currentState is a plain pointer and may still refer to a state replaced above, so it is
    // assigned directly. Going through ChangeState would call ExitState on an object that is gone.
    currentState = nullState.get();
    stateIDCurrent = StateID::NullStateID;
}

// A factory, when set, takes over completely. Otherwise each step gets its own state: chains of 3
// and 2 steps give lists of that length, each state knowing its chain and step. A chain without
// steps stays as an empty list, so that chain numbers keep matching comboAtkAnims.
void BaseCharacter::CreateAttackStates() {
    if (attackStateFactory) {
        attackStateFactory(*this);
        return;
    }
    const CharacterInfo* info = animInfo.get();
    if (info) {
        atkComboState.resize(info->comboAtkAnims.size());
        for (size_t chain = 0; chain < info->comboAtkAnims.size(); ++chain) {
            const size_t steps = info->comboAtkAnims[chain].animationHitDatas.size();
            for (size_t step = 0; step < steps; ++step)
                atkComboState[chain].push_back(std::make_unique<CharacterAtkComboState>(
                    this, static_cast<int>(chain), static_cast<int>(step)));
        }
    }
    normalSkillState = std::make_unique<CharacterNormalSkillState>(this);
    ultimateSkillState = std::make_unique<CharacterUltimateSkillState>(this);
    hittedState = std::make_unique<CharacterHittedState>(this);
}

// Runs once all states exist. Idle, move and block are made by MakeFSM itself and are used without
// a test, while the attack states may be null when a factory made them.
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
    // Idle is entered right away, but _isPause then keeps Update from running input and states for
    // as long as it is true.
    ChangeState(idleState.get());
    _isPause = true;
}

// On the ground the direction is the fighter's right axis, reversed when facing left. In the air
// it points at the opponent: an offset of (3, 4, 0) has length 5 and gives (0.6, 0.8). Positions
// that nearly coincide give zero, which avoids a division by almost nothing. The bool argument is
// not used here.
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

// Only marks the death. The body collider is switched off so that hit queries stop finding it, and
// the dead state is entered by the next ChangeState, whatever state that call asks for.
void BaseCharacter::OnDead() {
    if (engine::Collider2D* c = bodyCollider.get()) c->set_enabled(false);
    _isDead = true;
}

void BaseCharacter::OnReborn() {
    // Integer division, so a maximum of 1001 gives 500.
    SetHP(_maxHP / 2);
    if (engine::Collider2D* c = bodyCollider.get()) c->set_enabled(true);
    // Has to be false before WakeUp asks for idle, because ChangeState sends a fighter still
    // marked dead to the dead state.
    _isDead = false;
    numberBlockHit = 0;
    StartCoroutine(WakeUp());
    if (NameHolderControl* board = nameHolderControl.get()) board->StartCoroutine(board->CRUpdatePosition());
}

engine::Routine BaseCharacter::WakeUp() {
    const CharacterInfo* info = animInfo.get();
    if (info) PlayAnimation(info->wakeAnim, false, false);
    if (BaseCharacter* op = _opponent.get())
        if (const CharacterInfo* opInfo = op->animInfo.get()) op->CrossFade(opInfo->idleAnim, 0.2f);
    // Waits out the frame of the play call, then polls until the clip has run its full length of
    // 1. If the Animator goes away, the loop ends and the change to idle still follows.
    co_await engine::NextFrame{};
    while (Animator && Animator->normalizedTime() < 1.f) co_await engine::NextFrame{};
    ChangeState(idleState.get());
    // Read again, as the asset may have been replaced while the routine was suspended.
    if (const CharacterInfo* again = animInfo.get()) CrossFade(again->idleAnim, 0.2f);
}

void BaseCharacter::Update() {
    if (NameHolderControl* board = nameHolderControl.get())
        if (engine::GameObject* holder = board->NameHolder.get(); holder && holder->activeSelf()) board->UpdatePosition();
    // The name board and the combo nudge come before the pause test, so they go on while the
    // fighter is paused.
    UpdateMoveWhenCombo(engine::Time::deltaTime());
    if (_isPause) return;
    if (inputCtr) inputCtr->UpdateInput();
    // currentState is read anew for each call, since ExcuseState may change the state, and
    // CheckNextState must then run on the new one.
    if (BasicState* s = currentState) s->ExcuseState();
    if (BasicState* s = currentState) s->CheckNextState();
}

void BaseCharacter::UpdateFacingEnemy() {
    const FighterPhysicController* ph = physicHandler.get();
    // Facing is frozen in the air, so a fighter that jumps over the opponent turns only after
    // landing.
    if (ph && !ph->IsGrounded) return;
    const BaseCharacter* op = _opponent.get();
    if (!op) return;
    // At equal x the fighter faces left. Turning is a mirrored x scale with the rotation reset,
    // not a rotation of the body.
    isFacingRight = op->transform()->position().x > transform()->position().x;
    if (engine::Transform* body = bodyTrans.get()) {
        body->localScale = isFacingRight ? engine::Vector3(1.f, 1.f, 1.f) : engine::Vector3(-1.f, 1.f, 1.f);
        body->localRotation = engine::Quaternion(1.f, 0.f, 0.f, 0.f);
    }
}

// Death overrides the request: any target becomes the dead state, which is entered only once. A
// living fighter may change to the state it is already in, which runs its exit and its entry
// again. A null request means the null state.
void BaseCharacter::ChangeState(BasicState* nextState) {
    if (!nextState) nextState = nullState.get();
    if (_isDead) {
        if (currentState && currentState == deadState.get()) return;
        if (currentState) currentState->ExitState();
        currentState = deadState.get();
    } else {
        // Refused before ExitState is called, so a fighter without ultimate data simply stays in
        // its current state.
        if (nextState && nextState->ID() == StateID::UltimateSkillStateID && !(animInfo && animInfo->ultiMoveData))
            return;
        if (currentState) currentState->ExitState();
        currentState = nextState;
    }
    if (currentState) {
        currentState->EnterState();
        // Read from currentState after the entry, so if the entry itself changed state, the id
        // fits the state that ended up current. While EnterState runs, stateIDCurrent still names
        // the previous state.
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
    // The booster is applied before the percentage: 1000 becomes 1500, and a bonus of 0.1 then
    // makes it 1650. SetHP below fills the health up to the new maximum.
    if (IsPlayer() && data && data->IsBoosterEnabled(BoosterType::HP)) h *= 1.5f;
    h = h + h * PercentHp();
    _maxHP = RoundHalfEven(h);
    SetHP(_maxHP);
}

void BaseCharacter::SetEnemy(BaseCharacter* enemy) {
    _opponent = enemy;
    // isBoss and lookAtIK are set by InitFighter, so a boss must be built before it is given its
    // enemy, or its head will not follow. A null enemy only clears the opponent.
    if (isBoss && enemy)
        if (LookAtByIKAnimator* look = lookAtIK.get()) {
            look->SetObjectTarget(enemy->transform());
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
    // Scale and offset count in the body's space while it is the parent. With a body mirrored to
    // -1, an x offset of 0.5 lands 0.5 on the other side, and the detach below keeps that place.
    t->localPosition = offset;
    t->SetParent(nullptr, true);
}

}  // namespace

// Returns the effect placed but not started, or null when the handle is unset or its template
// cannot be loaded. The template's scale is applied again each time, as a pooled instance may
// still carry the mirrored scale of its last use.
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

// A named template wins over tempTemplate, which may hold either an object with a BaseSkill on it
// or the BaseSkill itself. When none of these yields a skill the result is null, without a log
// line.
BaseSkill* BaseCharacter::SpawnProjectile(const ProjectileData& data) {
    BaseSkill* tmpl = nullptr;
    if (data.template_.IsSet())
        tmpl = engine::Resources::Load<BaseSkill>(data.template_.name);
    else if (auto* go = dynamic_cast<engine::GameObject*>(data.tempTemplate.get()))  // a loaded template tree
        tmpl = go->GetComponent<BaseSkill>();
    else
        tmpl = dynamic_cast<BaseSkill*>(data.tempTemplate.get());
    if (!tmpl) return nullptr;
    BaseSkill* skill = PoolManager::I()->GetSkill(tmpl);
    if (skill) PlaceInBody(skill->transform(), bodyTrans.get(), tmpl->transform()->localScale, data.offset);
    return skill;
}

// True when the opponent stands at the greater x, so to the right of this fighter. Equal positions
// or no opponent give false.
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
    // Each caller has at most one function per event: registering again replaces the name, so one
    // send does not reach the same object twice.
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
    // A null caller matches the entries whose reference reads null, so such a call clears out
    // objects that are gone.
    std::erase_if(it->second, [caller](const auto& p) { return p.first.get() == caller; });
}

void BaseCharacter::SendEvent(const std::string& eventName) {
    auto it = eventList.find(eventName);
    if (it == eventList.end()) return;
    // Handlers may register or remove callers: only those present now are sent to.
    const auto snapshot = it->second;
    // A caller that an earlier handler has just unregistered still gets this send, while one whose
    // object no longer exists is skipped.
    for (const auto& [who, fn] : snapshot)
        if (engine::GameObject* go = who.get()) engine::SendMessage(go, fn);
}

// The chain is drawn first, so an empty chain gives null even if others have steps. chainOut is
// written only on success, and both failures share one flag, so the log gets one line per fighter
// and not one per attempt.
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

// ---- Hit pipeline ----

namespace {

BattleCamera* Camera() { return BattleCamera::IsInstanceValid() ? BattleCamera::I() : nullptr; }

bool IsSet(const PrefabHandle& h) { return h.IsSet(); }

BaseEffect* FreshEffect(const PrefabHandle& tmpl) {
    if (!IsSet(tmpl)) return nullptr;
    BaseEffect* source = engine::Resources::Load<BaseEffect>(tmpl.name);
    if (!source) {
        engine::Debug::LogWarning("BaseCharacter: no effect '" + tmpl.name + "'");
        return nullptr;
    }
    return PoolManager::I()->GetEffect(source);
}

// One of `owner`'s effects: from its pool when its assets pool that template (the battle caches
// them), else a fresh copy.
BaseEffect* EffectFromPool(const BaseCharacter* owner, const PrefabHandle& tmpl) {
    // The handle is matched by template name against the owner's cacheData, and the pool is then
    // asked with the owner's id and the entry's id. If the pool gives nothing, or an object that
    // is not an effect, the search goes on and ends in FreshEffect.
    if (!IsSet(tmpl)) return nullptr;
    if (const CharacterInfo* info = owner ? owner->animInfo.get() : nullptr)
        for (const IntPoolData& entry : info->cacheData)
            if (entry.template_.name == tmpl.name)
                if (auto* fx = dynamic_cast<BaseEffect*>(PoolManager::I()->SpawnObject(owner->CharacterId, entry.id)))
                    return fx;
    return FreshEffect(tmpl);
}

}  // namespace

bool BaseCharacter::IsGuarding() const {
    if (stateIDCurrent != StateID::BlockStateID || !currentState) return false;
    const auto* block = dynamic_cast<const CharacterBlockState*>(currentState);
    // A CharacterBlockState that is already leaving no longer guards. A state of another class
    // with the block id fails the cast and counts as guarding.
    return !(block && block->isExitBlock());
}

CharacterHittedState* BaseCharacter::HittedState() const {
    return dynamic_cast<CharacterHittedState*>(hittedState.get());
}

bool BaseCharacter::CheckAtkComboHit(const HitEvent& hitEvent, const InforGetHit* inforGetHit,
                                     const InforSlowMotion* inforSlowMotion, bool hasBlock) {
    engine::BoxCollider2D* box = HitCollider.get();
    BaseCharacter* op = _opponent.get();
    if (!box || !op) return false;
    // The one hit collider is moved, turned and resized for each event, so these values must be in
    // place before the world position is read for the query below.
    engine::Transform* t = box->transform();
    t->localPosition = hitEvent.hitCollider.localPos;
    t->set_localEulerAngles(hitEvent.hitCollider.localRot);
    box->size = hitEvent.hitCollider.size;

    const engine::Vector3 wp = t->position();
    const engine::Vector2 center(wp.x + box->offset.x, wp.y + box->offset.y);
    engine::Physics2D::OverlapBoxAll(center, box->size, t->eulerAngles().z, op->characterMask, overlapHits_);
    // The first contact on the opponent counts; any other collider of that fighter is the same hit.
    const engine::OverlapHit2D* contact = nullptr;
    for (const engine::OverlapHit2D& h : overlapHits_)
        if (HitboxArea::FighterOf(h.collider) == op) {
            contact = &h;
            break;
        }
    if (!contact) return false;
    const engine::Vector2 direction = GetAtkDirection(true);
    const HitData* hit = GetHitInfoData(hitEvent.hitIndex);
    // A contact without hit data counts as a miss: the result is false and the opponent is not
    // touched.
    if (!hit) return false;
    hitOpponent({contact->point.x, contact->point.y, 0.f}, direction, *hit, inforGetHit, inforSlowMotion, hasBlock);
    return true;
}

void BaseCharacter::hitOpponent(engine::Vector3 position, engine::Vector2 direction, const HitData& hitData,
                                const InforGetHit* inforGetHit, const InforSlowMotion* inforSlowMotion,
                                bool hasBlock) {
    BaseCharacter* op = _opponent.get();
    if (!op) return;
    const bool landed = op->OnGetHit(position, direction, hitData, inforGetHit, inforSlowMotion, hasBlock);
    const bool inCombo = stateIDCurrent == StateID::AtkComboStateID;
    // OnGetHit also returns true for a hit that the guard absorbed, so the opponent's state is
    // tested again below before any MP is granted. Outside a combo step, neither branch reports
    // back.
    if (landed && inCombo) {
        AtkReloadParam param;
        param.isHitOP = true;
        param.isHitBlock = false;
        // The parameter lives on this stack frame, so a state must read it during ReloadState and
        // not keep the pointer.
        ReloadState(&param);
        if (op->stateID() != StateID::BlockStateID) {
            // The tutorial fills the bar three times as fast (integer division, as the costs are).
            const float gain = GlobalInfo::IsInTutorialBattle && powerInfo
                                   ? static_cast<float>(powerInfo->UltimateMoveCost / 3)
                                   : GlobalInfo::PlusMP;
            SetMP(_mp + gain);
        }
    } else if (!landed && inCombo && op->stateID() == StateID::BlockStateID) {
        AtkReloadParam param;
        param.isHitOP = true;
        param.isHitBlock = true;
        ReloadState(&param);
    }
}

// Sorts a hit into guarded, countered or taken. Broken hits pass both the guard and the counter
// state. True means the hit was dealt with, including one held by the guard; false means that
// nothing was damaged. The reaction is given to the hit state before that state is entered or
// reloaded.
bool BaseCharacter::OnGetHit(engine::Vector3 position, engine::Vector2 direction, const HitData& hit,
                             const InforGetHit* inforGetHit, const InforSlowMotion* inforSlowMotion, bool hasBlock) {
    BaseCharacter* attacker = _opponent.get();
    CharacterHittedState* hs = HittedState();
    // Checked before anything changes: a hit that cannot deal damage does nothing at all.
    if (!attacker || !hs || !attacker->GetHitPowerData(hit.hitIndex)) {
        if (attacker && hs && !warnedNoHitRow_) {
            warnedNoHitRow_ = true;
            engine::Debug::LogWarning("BaseCharacter: fighter " + std::to_string(attacker->CharacterId) +
                                      " has no damage row for hit index " +
                                      std::to_string(static_cast<int>(hit.hitIndex)));
        }
        return false;
    }
    const bool broken = hit.hitType == HitType::Broken;
    if (IsGuarding() && !broken) {
        if (hasBlock) {
            bool guardBroken = false;
            if (inforGetHit) {
                AddNumberBlockHit();
                // Only hits that carry inforGetHit wear the guard down. With a maximum of 3, the
                // guard holds up to a count of 3 and breaks at 4, which also starts the count
                // again from 0.
                if (numberBlockHit >= maxNumberBlockHit + 1) {
                    numberBlockHit = 0;
                    guardBroken = true;
                }
            }
            if (!guardBroken) {
                currentState->ReloadState(nullptr);  // the block reaction
                // A held guard leaves here, so it costs no health and causes no hit effect, camera
                // shake, slow motion or cash drop.
                return true;
            }
        }
        hs->SetHit(direction, hit, inforGetHit);
        ChangeState(hs);
        SpawnHitEffect(hit, position, direction, inforGetHit);
    } else if (stateIDCurrent == StateID::CounterStateID && !broken) {
        return false;
    } else {
        hs->SetHit(direction, hit, inforGetHit);
        // A fighter already reeling is reloaded with the new hit and does not leave and enter the
        // state again.
        if (currentState == hs) {
            hs->ReloadState(nullptr);
        } else {
            // A boss that is moving or using a skill is not interrupted, yet the effect and the
            // damage below still apply.
            const bool armour = isBoss && (stateIDCurrent == StateID::MoveStateID ||
                                           stateIDCurrent == StateID::NormalSkillStateID ||
                                           stateIDCurrent == StateID::UltimateSkillStateID);
            if (!armour) ChangeState(hs);
        }
        SpawnHitEffect(hit, position, hs->hitDirection, inforGetHit);
    }

    if (inforGetHit && inforGetHit->hasVibrateCamera)
        StartCoroutine(VibrateCamera(inforGetHit->timeDelayVibrateCamera, inforGetHit->animationVibrateCamera));
    // Only a fighter that is not the player drops cash. The roll runs from 0 to 100 and passes up
    // to 60, which is 61 of 101 values, or about 60%.
    if (!IsPlayer())
        if (const GameData* data = GameData::I(); data && data->IsBoosterEnabled(BoosterType::CASH_DROP))
            if (engine::Random::Range(0, 101) <= 60) SpawnBoosterObject(this);
    if (inforSlowMotion && inforSlowMotion->hasSlowMotion)
        RunSlowMotionNew(inforSlowMotion->amountSlowMorion, inforSlowMotion->timeRunSlowMorion);
    // Damage comes last, so the reaction is chosen while the fighter still counts as alive. If
    // this hit kills, the next ChangeState leads to the dead state.
    OnGetDame(hit.hitIndex, position);
    return true;
}

// Follows OnGetHit with a given animation and stun time, but a guard here is never worn down and a
// boss has no armour. There is also no camera shake, slow motion or cash drop.
bool BaseCharacter::OnGetCustomHit(engine::Vector3 position, engine::Vector2 direction, const HitData& hit,
                                   const std::string& animName, bool isAnimLoop, float stunTime,
                                   SoundIndex soundIndex, bool hasBlock) {
    BaseCharacter* attacker = _opponent.get();
    CharacterHittedState* hs = HittedState();
    if (!attacker || !hs || !attacker->GetHitPowerData(hit.hitIndex)) return false;
    const bool broken = hit.hitType == HitType::Broken;
    if (IsGuarding() && !broken) {
        if (hasBlock) {
            currentState->ReloadState(nullptr);  // the block reaction
            return true;
        }
        hs->SetCustomHit2(direction, hit, animName, isAnimLoop, stunTime, soundIndex);
        ChangeState(hs);
    } else if (stateIDCurrent == StateID::CounterStateID && !broken) {
        return false;
    } else {
        hs->SetCustomHit2(direction, hit, animName, isAnimLoop, stunTime, soundIndex);
        if (currentState == hs)
            hs->ReloadState(nullptr);
        else
            ChangeState(hs);
    }
    SpawnHitEffect(hit, position, direction, nullptr);
    OnGetDame(hit.hitIndex, position);
    return true;
}

// Runs on the victim and returns -1 when the attacker has no row, so 0 remains a real result. For
// a row of 100 against an enemy, the POWER booster gives 130, a P1.y of 0.2 makes it 156, and the
// tutorial's quarter leaves 39, given a multiplier of 1. Rounding happens once, at the end.
int BaseCharacter::ComputeDamage(HitDataIndexName hitDataIndex) const {
    const BaseCharacter* attacker = _opponent.get();
    const HitPowerConfigRecord* row = attacker ? attacker->GetHitPowerData(hitDataIndex) : nullptr;
    if (!row) return -1;
    const GameData* data = GameData::I();
    const bool player = IsPlayer();
    float d = static_cast<float>(row->dame);
    if (data) {
        if (!player && data->IsBoosterEnabled(BoosterType::POWER)) d *= 1.3f;
        if (player && data->IsBoosterEnabled(BoosterType::DEFENSE)) d *= 0.9f;
    }
    // The bonus is the attacker's: a hit player takes the P2 value, an enemy the P1 value.
    const float p = player ? GameManager::PercentValue_P2.y : GameManager::PercentValue_P1.y;
    d = d + d * p;
    if (player && data && data->CurrentGameMode() == GameMode::VERSUS && GameManager::enemyInfor)
        d *= GameManager::enemyInfor->DMGScale;
    d *= static_cast<float>(GlobalInfo::MultipX2Dame());
    if (GlobalInfo::IsInTutorialBattle) d *= 0.25f;
    return RoundHalfEven(d);
}

void BaseCharacter::OnGetDame(HitDataIndexName hitDataIndex, engine::Vector3 pos) {
    const int damage = ComputeDamage(hitDataIndex);
    if (damage < 0) return;
    if (const GameData* data = GameData::I()) data->DoVibration(IsPlayer());
    // Uses the full setter, so this step can mark the fighter dead. The number and the counters
    // below are still updated for the killing hit.
    SetHP(_hp - damage);
    EffectDame(damage);
    ++TotalHits;
    // TotalHits counts every damaging hit, whereas counterHits moves only when there is a HUD to
    // show it.
    if (BattleInfo* hud = battleInfo.get()) {
        ++counterHits;
        hud->UpdateTotalHit(this, counterHits, pos);
    }
}

void BaseCharacter::SetGetDameOnCutScene(HitDataIndexName hitDataIndex) {
    const int damage = ComputeDamage(hitDataIndex);
    if (damage < 0) return;
    if (const GameData* data = GameData::I()) data->DoVibration(IsPlayer());
    ++TotalHits;
    // False: the cut-scene ends the battle itself.
    StoreHP(_hp - damage, false);
    if (BattleInfo* hud = battleInfo.get()) {
        ++counterHits;
        hud->UpdateTextTotalHit(this, counterHits);
    }
}

void BaseCharacter::SpawnHitEffect(const HitData& hitData, engine::Vector3 pos, engine::Vector2 direction,
                                   const InforGetHit* inforGetHit) {
    BaseCharacter* attacker = _opponent.get();
    // An effect in inforGetHit takes precedence over the one in the hit data. Both come from the
    // attacker's pool, as the attacker's assets list them.
    const PrefabHandle& mainTmpl =
        inforGetHit && IsSet(inforGetHit->effectGetHit) ? inforGetHit->effectGetHit : hitData.hitEffect;
    pos.z -= 0.5f;
    if (BaseEffect* fx = EffectFromPool(attacker, mainTmpl)) {
        const engine::Vector2 off = inforGetHit ? inforGetHit->offsetPositionEffect : engine::Vector2(0.f, 0.f);
        const float side = isFacingRight ? 1.f : -1.f;
        engine::Transform* t = fx->transform();
        t->set_position({pos.x + off.x * side, pos.y + off.y * side, pos.z});
        engine::Vector3 scale = t->localScale;
        // A pooled effect may still be mirrored from its last use, so the sign is rebuilt from the
        // absolute value: a leftover -1 becomes 1 unless this hit points left and may turn the
        // effect.
        const float sx = std::fabs(scale.x);
        scale.x = hitData.isChangeDirection ? (direction.x < 0.f ? -sx : sx) : sx;
        t->localScale = scale;
        fx->StartEffect(attacker);
    }
    if (inforGetHit)
        if (BaseEffect* extra = EffectFromPool(attacker, inforGetHit->effectExtra)) {
            const engine::Vector2 off = inforGetHit->offsetPositionEffectExtra;
            // The extra effect's offset is used as it is, while the main effect's offset follows
            // the victim's facing.
            extra->transform()->set_position({pos.x + off.x, pos.y + off.y, pos.z});
            extra->StartEffect(attacker);
        }
}

// Called on the fighter that hits the ground, but the effect belongs to the opponent, so it is
// taken from the opponent's assets and pool and placed at this fighter's position.
void BaseCharacter::SpawmEffectGround() {
    BaseCharacter* attacker = _opponent.get();
    const CharacterInfo* info = attacker ? attacker->animInfo.get() : nullptr;
    if (!info) return;
    if (BaseEffect* fx = EffectFromPool(attacker, info->effectHitGround)) {
        fx->transform()->set_position(transform()->position());
        fx->StartEffect(attacker);
    }
}

void BaseCharacter::EffectDame(int hp) {
    if (hp == 0) return;
    const CharacterInfo* info = animInfo.get();
    if (!info) return;
    // The number comes from this fighter's own assets, unlike the hit effects. Zero damage shows
    // none.
    BaseEffect* fx = EffectFromPool(this, info->effectDameHit.template_);
    if (!fx) return;
    auto* number = dynamic_cast<EffectDameHit*>(fx);
    if (!number) {
        // Not a damage number: nothing to show it with.
        fx->HideEffect();
        return;
    }
    number->transform()->set_position(transform()->position() + info->effectDameHit.offset);
    number->StartEffect(this);
    number->SetData(hp);
}

// The name is taken by value because the routine outlives the call that started it. The camera is
// looked up after the wait, when it may no longer exist.
engine::Routine BaseCharacter::VibrateCamera(float timeDelay, std::string animationVibrate) {
    if (animationVibrate.empty()) co_return;
    if (timeDelay > 0.f) co_await engine::WaitForSeconds{timeDelay};
    if (BattleCamera* cam = Camera()) cam->RunVibrateCamera(animationVibrate);
}

void BaseCharacter::RunSlowMotionNew(float amountSlowMotion, float timeRunSlowMotion) {
    engine::Time::SetTimeScale(amountSlowMotion);
    // An earlier slow motion is ended first, as two tweens would otherwise both write the time
    // scale. The new one then leads from the amount just set back to 1.
    _tween.Kill();
    const GlobalInfo* info = GlobalInfo::I();
    _tween = engine::Tween::To([] { return engine::Time::timeScale(); },
                               [](float v) { engine::Time::SetTimeScale(v); }, 1.f, timeRunSlowMotion)
                 .SetEase(info ? info->easeSlowMotion : engine::Ease::OutQuad)
                 .SetTarget(this);
}

CashDropPickup* BaseCharacter::SpawnBoosterObject(BaseCharacter* owner) {
    if (!owner) return nullptr;
    GlobalInfo* info = GlobalInfo::I();
    if (!info) return nullptr;
    const engine::Transform* body = owner->bodyTrans ? owner->bodyTrans.get() : owner->transform();
    // The pickup appears half a unit behind the fighter and one above the body: facing right at x
    // = 2, it is placed at 1.5.
    const engine::Vector3 at = body->position() + engine::Vector3(isFacingRight ? -0.5f : 0.5f, 1.f, 0.f);
    CashDropPickup* pickup = info->SpawnBoosterObject(owner, at);
    if (pickup) pickup->SpawnCash(ForceInfo(), owner);
    return pickup;
}

void BaseCharacter::MoveWhenCombo() {
    // A new step replaces a pending or running one; it starts after the delay.
    const GlobalInfo* info = GlobalInfo::I();
    moveComboWait_ = info ? info->timeDelayMove : 0.3f;
    moveComboLeft_ = 0.f;
}

// Works in two phases: moveComboWait_ runs down the delay, then moveComboLeft_ times the slide.
// The target is fixed when the delay ends, and the nudge is dropped if the opponent touches a wall
// by then.
void BaseCharacter::UpdateMoveWhenCombo(float dt) {
    if (moveComboWait_ >= 0.f) {
        moveComboWait_ -= dt;
        if (moveComboWait_ > 0.f) return;
        moveComboWait_ = -1.f;
        const BaseCharacter* op = _opponent.get();
        const FighterPhysicController* opPhysics = op ? op->physicHandler.get() : nullptr;
        if (opPhysics && opPhysics->IsTouchWall()) return;
        const GlobalInfo* info = GlobalInfo::I();
        // Facing right from x = 2, the fallback distance of 0.1 gives a target of 2.1, or 2.05
        // against a boss.
        float step = (isFacingRight ? 1.f : -1.f) * (info ? info->distanceMoveWhenCombo : 0.1f);
        if (op && op->IsBoss()) step *= 0.5f;
        moveComboFrom_ = transform()->position().x;
        moveComboTo_ = moveComboFrom_ + step;
        // Kept above zero because the progress below is divided by it.
        moveComboDuration_ = std::max(info ? info->timeMoveWhenCombo : 0.2f, 0.0001f);
        moveComboLeft_ = moveComboDuration_;
        return;  // it slides from the next frame on
    }
    if (moveComboLeft_ <= 0.f) return;
    moveComboLeft_ = std::max(moveComboLeft_ - dt, 0.f);
    // With a duration of 0.2 and 0.05 left, progress is 0.75. In the last frame the rest is
    // clamped to 0, so progress is exactly 1 and the slide ends on its target.
    const float t = 1.f - moveComboLeft_ / moveComboDuration_;
    engine::Vector3 p = transform()->position();
    // x is computed from the stored start, so during the slide it overrides other sideways
    // movement; y and z keep their current values.
    p.x = moveComboFrom_ + (moveComboTo_ - moveComboFrom_) * engine::EaseEvaluate(engine::DefaultEase(), t);
    transform()->set_position(p);
}

void BaseCharacter::StopMoveWhenCombo() {
    // A running slide ends where it is, without a jump to its target.
    moveComboLeft_ = 0.f;
    engine::Tween::KillTarget(transform());
}

namespace {

// The shared values reach the fighter through their hooks.
[[maybe_unused]] const bool kCombatHooksWired = [] {
    // Assigned while this file's static objects are initialised, so no call is needed to connect
    // them. A fighter without an opponent reports the null state.
    CombatHooks::OpponentState = [](const BaseCharacter& f) {
        const BaseCharacter* opponent = f.opponent();
        return opponent ? opponent->stateID() : StateID::NullStateID;
    };
    CombatHooks::PlaySound = [](BaseCharacter& f, SoundIndex sound) {
        if (AudioHandle* audio = f.audioHandle.get()) audio->PlaySound(sound);
    };
    CombatHooks::AttackDirection = [](BaseCharacter& f) { return f.GetAtkDirection(true); };
    return true;
}();

}  // namespace
