/*
 * Runs one step of a skill script from its text parameters. Init binds the owners, builds the
 * dictionary on the first start, resets the clock and calls PreAction, which does whatever is due
 * at once. UpdateAction then adds up frame time and does the delayed work, and CleanupAction ends
 * the step and drops the owners. IsFinished links them: once it is set, UpdateAction returns at
 * once and CleanupAction leaves event registrations alone. Spawn, Move, Hit and NextPhase serve
 * both the immediate and the delayed path.
 */
#include "combat/BaseSkillAction.h"

#include "combat/BaseCharacter.h"
#include "combat/BaseEffect.h"
#include "combat/BaseSkill.h"
#include "combat/BattleCamera.h"
#include "combat/BattleManager.h"
#include "combat/CharacterHittedState.h"
#include "combat/FighterPhysicController.h"
#include "combat/PhaseSkillControl.h"
#include "combat/PoolManager.h"
#include "combat/SkillActionValues.h"
#include "data/SoundIndex.h"
#include "engine/core/Debug.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

namespace {
// TextParam returns this by reference for a missing parameter, so it has to outlive every call.
const std::string kEmpty;
}

const engine::FieldTable<BaseSkillAction>& BaseSkillAction::Fields() {
    // Only the authored members are listed; the others are runtime state.
    static const engine::FieldTable<BaseSkillAction> t{engine::F("ActionName", &BaseSkillAction::ActionName),
                                                       engine::F("actionData", &BaseSkillAction::actionData)};
    return t;
}

void BaseSkillAction::BuildDictionary() {
    built_ = true;
    dataDictionary.clear();
    for (const SSData& d : actionData) {
        // Entries whose parameter has no name are dropped, since nothing could look them up.
        const std::string_view key = ParamName(d.Param);
        if (!key.empty()) dataDictionary.insert_or_assign(std::string(key), d.value);
    }
}

const std::string* BaseSkillAction::Find(PARAM p) const {
    // The map's transparent comparison lets the name be looked up without building a temporary
    // string.
    auto it = dataDictionary.find(ParamName(p));
    return it == dataDictionary.end() ? nullptr : &it->second;
}

std::string BaseSkillAction::SkillName() const {
    const BaseSkill* s = skillOwner.get();
    return s && s->gameObject() ? s->gameObject()->name.str() : std::string("?");
}

void BaseSkillAction::LogBad(PARAM p, std::string_view value) const {
    engine::Debug::LogWarning("Skill Action: bad " + std::string(ParamName(p)) + " '" + std::string(value) +
                              "' in skill " + SkillName() + "; the default is used");
}

float BaseSkillAction::FloatParam(PARAM p, float fallback) const {
    const std::string* text = Find(p);
    // A missing parameter is normal and stays silent; only text that fails to parse is logged.
    if (!text) return fallback;
    float v = fallback;
    if (!SkillActionValues::ReadFloat(*text, v)) {
        LogBad(p, *text);
        return fallback;
    }
    return v;
}

engine::Vector3 BaseSkillAction::VectorParam(PARAM p) const {
    const std::string* text = Find(p);
    engine::Vector3 v(0.f);
    // Blank text counts as missing, so it gives zero without a warning.
    if (!text || SkillActionValues::Trim(*text).empty()) return v;
    if (!SkillActionValues::ReadVector(*text, v)) {
        LogBad(p, *text);
        // Returns a fresh zero, because a failed read may have left some components of v filled.
        return engine::Vector3(0.f);
    }
    return v;
}

const std::string& BaseSkillAction::TextParam(PARAM p) const {
    const std::string* text = Find(p);
    return text ? *text : kEmpty;
}

engine::Vector3 BaseSkillAction::PositionParam() const {
    const std::string& text = TextParam(PARAM::position);
    const BaseCharacter* owner = charOwner.get();
    // The keywords are tested before the text is parsed as a vector, otherwise each of them would
    // be logged as bad. A keyword whose fighter is missing gives the origin.
    if (text == "p1" || text == "inParentP1") return owner ? owner->transform()->position() : engine::Vector3(0.f);
    if (text == "p2" || text == "inParentP2") {
        const BaseCharacter* opp = owner ? owner->opponent() : nullptr;
        return opp ? opp->transform()->position() : engine::Vector3(0.f);
    }
    return VectorParam(PARAM::position);
}

void BaseSkillAction::Init(BaseCharacter* owner, BaseSkill* skill) {
    charOwner = owner;
    skillOwner = skill;
    // The dictionary and the delay are kept for later starts; changing actionData after the first
    // Init has no effect. Without time_delay, delayTime stays at the lowest float, so the action
    // counts as due at once.
    if (!built_) {
        BuildDictionary();
        if (Find(PARAM::time_delay)) delayTime = FloatParam(PARAM::time_delay, delayTime);
    }
    // The clock, timeout and finished flag are reset on every start, before PreAction, which may
    // already set the last two.
    currentActionTime = 0.f;
    timeOut = std::numeric_limits<float>::max();
    IsFinished = false;
    PreAction();
}

void BaseSkillAction::PreAction() {
    BaseCharacter* owner = charOwner.get();
    switch (ActionName) {
    case ACTION::spawn_global:
    case ACTION::spawn_self:
    case ACTION::spawn_opp:
        // With a delay above zero nothing is spawned here, and UpdateAction does it when the time
        // comes.
        if (delayTime <= 0.f) {
            const BaseCharacter* opp = owner ? owner->opponent() : nullptr;
            const int list = ActionName == ACTION::spawn_global ? -1
                             : ActionName == ACTION::spawn_self ? (owner ? owner->CharacterId : 0)
                                                                 : (opp ? opp->CharacterId : 0);
            // Without this exit a missing opponent would spawn from list 0, the fallback chosen
            // above.
            if (ActionName == ACTION::spawn_opp && !opp) {
                Finish();
                break;
            }
            Spawn(list);
            Finish();
        }
        break;
    case ACTION::event_send:
        // The event goes out at the start whatever the delay, because UpdateAction has no work for
        // this action.
        if (owner) owner->SendEvent(TextParam(PARAM::name_event));
        break;
    case ACTION::event_wait:
        if (owner && skillOwner)
            owner->RegisterEvent(TextParam(PARAM::name_event), skillOwner->gameObject(), TextParam(PARAM::name_callback));
        break;
    case ACTION::event_timeout:
        // A missing or malformed time_out leaves the largest float, so in practice the callback is
        // not sent.
        timeOut = FloatParam(PARAM::time_out, std::numeric_limits<float>::max());
        break;
    case ACTION::event_nextphase:
    case ACTION::move:
    case ACTION::update_facing:
    case ACTION::hit_enemy:
        if (delayTime <= 0.f) {
            switch (ActionName) {
            case ACTION::event_nextphase: NextPhase(); break;
            case ACTION::move: Move(); break;
            case ACTION::update_facing:
                if (owner) owner->UpdateFacingEnemy();
                break;
            default: Hit(); break;
            }
            Finish();
        }
        break;
    // Animations wait for the first UpdateAction even without a delay.
    case ACTION::anim_self:
    case ACTION::anim_opp:
    case ACTION::camera_stop: break;
    }
}

void BaseSkillAction::UpdateAction() {
    if (IsFinished) return;
    currentActionTime += engine::Time::deltaTime();
    // The frame that reaches the delay already acts: with a delay of 0.5 and frames of 0.25, the
    // first update returns here and the second one runs the action.
    if (currentActionTime < delayTime) return;
    BaseCharacter* owner = charOwner.get();
    BaseCharacter* opp = owner ? owner->opponent() : nullptr;
    switch (ActionName) {
    case ACTION::spawn_global:
        Spawn(-1);
        Finish();
        break;
    case ACTION::spawn_self:
        if (owner) {
            if (AudioHandle* audio = owner->audioHandle.get()) audio->PlaySound(SoundIndex::SPAWN_BULLET);
            Spawn(owner->CharacterId);
        }
        Finish();
        break;
    case ACTION::spawn_opp:
        if (opp) Spawn(opp->CharacterId);
        Finish();
        break;
    case ACTION::anim_self:
    case ACTION::anim_opp:
        if (BaseCharacter* who = ActionName == ACTION::anim_self ? owner : opp)
            who->PlayAnimation(TextParam(PARAM::name_anim), false, true);
        Finish();
        break;
    case ACTION::event_timeout:
        // The timeout counts from Init, not from the end of the delay. A delay of 1 with a
        // time_out of 3 calls back at 3 seconds; a delay of 3 with a time_out of 1 also does so at
        // 3, since the delay check comes first.
        if (currentActionTime >= timeOut) {
            // Finished first: the callback may reset the list this action belongs to.
            Finish();
            if (BaseSkill* skill = skillOwner.get()) engine::SendMessage(skill->gameObject(), TextParam(PARAM::name_callback));
        }
        break;
    case ACTION::event_nextphase:
        Finish();
        NextPhase();
        break;
    case ACTION::move:
        Move();
        Finish();
        break;
    case ACTION::update_facing:
        if (owner) owner->UpdateFacingEnemy();
        Finish();
        break;
    case ACTION::hit_enemy:
        Hit();
        Finish();
        break;
    // These are never finished here. For event_wait that matters: CleanupAction removes the
    // registration only while the action is unfinished.
    case ACTION::event_send:
    case ACTION::event_wait:
    case ACTION::camera_stop: break;
    }
}

void BaseSkillAction::CleanupAction() {
    BaseCharacter* owner = charOwner.get();
    // Has to run before the references are dropped, since unregistering needs both the fighter and
    // the skill object.
    if (!IsFinished && owner) {
        IsFinished = true;
        if (ActionName == ACTION::event_wait && skillOwner)
            owner->UnRegisterEvent(TextParam(PARAM::name_event), skillOwner->gameObject());
    }
    charOwner.reset();
    skillOwner.reset();
}

void BaseSkillAction::Spawn(int listId) {
    BaseCharacter* owner = charOwner.get();
    PoolManager* pools = PoolManager::I();
    if (!owner || !pools) return;
    const std::string* idText = Find(PARAM::obj_id);
    int objectId = 0;
    // A missing obj_id means object 0 without a warning; malformed text also means 0 but is
    // logged.
    if (idText && !SkillActionValues::ReadInt(*idText, objectId)) {
        LogBad(PARAM::obj_id, *idText);
        objectId = 0;
    }
    KivFramework::PooledObject* obj = pools->SpawnObject(listId, objectId);
    if (!obj) return;
    const engine::Vector3 position = PositionParam();
    const engine::Vector3 offset = VectorParam(PARAM::offset);
    engine::Transform* t = obj->transform();
    float x = 0.f;
    // The offset is authored for a fighter facing right and mirrored otherwise: position 2 with
    // offset 1.5 gives 3.5 facing right and 0.5 facing left. Taking the absolute scale first gives
    // the right direction even if a reused object was left flipped.
    if (owner->GetAtkDirection(true).x > 0.f) {
        t->localScale.x = std::fabs(t->localScale.x);
        x = position.x + offset.x;
    } else {
        t->localScale.x = -std::fabs(t->localScale.x);
        x = position.x - offset.x;
    }
    t->set_position({x, position.y + offset.y, position.z + offset.z});
    const std::string& where = TextParam(PARAM::position);
    // The inParent words start from the same point as p1 and p2 and only add the attachment, so
    // the object follows that fighter.
    if (where == "inParentP1") {
        t->SetParent(owner->transform(), true);
    } else if (where == "inParentP2") {
        if (BaseCharacter* opp = owner->opponent()) t->SetParent(opp->transform(), true);
    }
    // Started last, so the skill or effect begins with its final place, scale and parent. An
    // object of another kind is only placed.
    if (auto* skill = dynamic_cast<BaseSkill*>(obj)) skill->StartSkill(owner);
    else if (auto* effect = dynamic_cast<BaseEffect*>(obj)) effect->StartEffect(owner);
}

void BaseSkillAction::Move() {
    BaseCharacter* owner = charOwner.get();
    const std::string& who = TextParam(PARAM::move_obj);
    BaseCharacter* target = nullptr;
    if (owner && who == "p1") target = owner;
    else if (owner && who == "p2") target = owner->opponent();
    // Covers an unknown or missing move_obj as well as p2 without an opponent.
    if (!target) {
        engine::Debug::LogError("Skill Action: invalid target for skill " + SkillName());
        return;
    }
    const engine::Vector3 position = PositionParam();
    const engine::Vector3 offset = VectorParam(PARAM::offset);
    // The owner's facing decides the direction even when the opponent is the one moved.
    const float facing = owner->GetAtkDirection(true).x;
    float x = facing > 0.f ? position.x + offset.x : position.x - offset.x;
    const std::string& mode = TextParam(PARAM::move_mode);
    // The mode is written with a parameter's name, hence the comparison through ParamName. Here
    // the offset changes side when the target x would leave the allowed range.
    if (mode == ParamName(PARAM::out_camera_flip)) {
        const float halfWidth = owner->sizeCapsuleCollider.x * 0.5f;
        float lo = -std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::max();
        if (BattleManager* bm = BattleManager::I()) {
            lo = bm->MapBound.min().x;
            hi = bm->MapBound.max().x;
        }
        if (BattleCamera* cam = BattleCamera::I()) {
            // The range is the overlap of map and camera, the camera side narrowed by half the
            // owner's width. With a map of -10 to 10, a camera of -4 to 6 and a half width of 0.5
            // it is -3.5 to 5.5; facing right from 4 with offset 2, x would be 6, so it becomes 2.
            lo = std::max(lo, cam->GetLeft() + halfWidth);
            hi = std::min(hi, cam->GetRight() - halfWidth);
        }
        if (x < lo || x > hi) x = facing > 0.f ? position.x - offset.x : position.x + offset.x;
    } else if (!mode.empty() && mode != "default") {
        // An unknown mode is only logged; the move goes on with the unflipped x.
        LogBad(PARAM::move_mode, mode);
    }
    const engine::Vector3 end{x, position.y + offset.y, position.z + offset.z};
    const float time = FloatParam(PARAM::move_time, 0.f);
    engine::Transform* t = target->transform();
    if (time > 0.f) {
        const std::string& easeName = TextParam(PARAM::move_ease);
        const engine::Ease ease = easeName.empty() ? engine::Ease::Linear : engine::ParseEase(easeName);
        engine::Ref<FighterPhysicController> physics = target->physicHandler;
        // The fighter's physics is off while the tween drives its transform.
        if (FighterPhysicController* ph = physics.get()) ph->set_enabled(false);
        // Physics comes back however the move ends: completed, or killed with its target's tweens.
        auto restore = [physics] {
            if (FighterPhysicController* ph = physics.get()) ph->set_enabled(true);
        };
        // Restore is bound to both endings, and running it twice gives the same result, as it only
        // enables.
        moveTween_ = engine::DOMove(t, end, time).SetEase(ease).OnComplete(restore).OnKill(restore);
    } else {
        // Without a positive move_time the fighter jumps there in this frame and its physics stays
        // as it was.
        t->set_position(end);
    }
}

void BaseSkillAction::Hit() {
    BaseCharacter* owner = charOwner.get();
    BaseCharacter* opp = owner ? owner->opponent() : nullptr;
    if (!opp) return;
    // The hit record is optional. Without hit_index, or when it is malformed or has no record, no
    // hit is dealt, but the reaction below still follows.
    if (const std::string* text = Find(PARAM::hit_index)) {
        HitDataIndexName index = HitDataIndexName::NONE;
        const HitData* hit = nullptr;
        if (!SkillActionValues::ReadHitIndex(*text, index)) LogBad(PARAM::hit_index, *text);
        else if (!(hit = owner->GetHitInfoData(index)))
            engine::Debug::LogWarning("Skill Action: fighter " + std::to_string(owner->CharacterId) +
                                      " has no hit record " + *text + " for skill " + SkillName());
        if (hit) {
            engine::Vector3 at = opp->transform()->position();
            // The hit lands at the centre of the body, keeping the depth of the opponent's
            // transform; without a body collider the transform's position is used.
            if (const engine::Collider2D* body = opp->bodyCollider.get()) at = engine::Vector3(body->bounds().center, at.z);
            owner->hitOpponent(at, owner->GetAtkDirection(true), *hit, nullptr, nullptr, true);
        }
    }
    // Scripts rely on the victim being in the hit state for the custom reaction, blocked or not.
    if (opp->stateID() != StateID::HittedStateID) opp->ChangeState(opp->hittedState.get());
    const std::string& anim = TextParam(PARAM::hit_anim);
    const float stun = FloatParam(PARAM::hit_stun, 0.f);
    // With neither an animation nor a positive stun, the hit state keeps its own reaction. Either
    // one alone is enough to set a custom one.
    if (!anim.empty() || stun > 0.f)
        if (CharacterHittedState* hitted = opp->HittedState()) hitted->SetCustomHit(anim, false, stun);
}

void BaseSkillAction::NextPhase() {
    // The cast also fails when the skill is already gone, so that case ends in the same error
    // message.
    if (auto* phase = dynamic_cast<PhaseSkillControl*>(skillOwner.get())) phase->OnNextPhase();
    else engine::Debug::LogError("Skill owner is not PhaseSkillControl");
}
