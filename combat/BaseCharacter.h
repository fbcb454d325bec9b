#pragma once
// A fighter in battle: the component on a fighter rig ("Characters/PLAYER", "NPC", "BOSS") that
// owns HP and energy, the model and its animator, the command snapshot, the state machine, the
// link to the opponent and the by-name event table of the skill actions. It steps once per frame
// (commands, then the state's work, then its transition check) unless paused; its physics steps
// at the fixed rate (FighterPhysicController).
#include "combat/AudioHandle.h"
#include "combat/BasicState.h"
#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "combat/Controller.h"
#include "data/ConfigFighterRecord.h"
#include "data/CustomBossInfor.h"
#include "data/CustomNormalSkillBoss.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "engine/tasks/Routine.h"
#include "foundation/KivBaseAnimator.h"
#include "state/StateID.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BaseEffect;
class BaseSkill;
class BattleInfo;
class CashDropPickup;
class CharacterHittedState;
class FighterPhysicController;
class LookAtByIKAnimator;
class NameHolderControl;
class EffectData;
class ProjectileData;

class BaseCharacter : public engine::Behaviour {
    ENGINE_COMPONENT(BaseCharacter)

    BaseCharacter() = default;
    // A copied rig starts as a fresh, uninitialised fighter.
    BaseCharacter(const BaseCharacter& o);
    ~BaseCharacter() override;

    static constexpr int maxNumberBlockHit = 10;

    engine::Ref<NameHolderControl> nameHolderControl;
    engine::Ref<AudioHandle> audioHandle;
    int CharacterId = 0;
    int CharacterSkinId = 0;
    uint32_t characterMask = 0;
    engine::Ref<BattleInfo> battleInfo;
    engine::Ref<BaseCharacter> _opponent;
    engine::Ref<engine::Transform> bodyTrans;
    engine::Ref<engine::Collider2D> bodyCollider;
    engine::Ref<engine::BoxCollider2D> HitCollider;
    engine::Ref<KivFramework::KivBaseAnimator> Animator;
    std::string currentAnimName;
    std::unique_ptr<Controller> inputCtr;
    BasicState* currentState = nullptr;
    engine::Ref<FighterPhysicController> physicHandler;
    bool isFacingRight = true;
    bool isBulletReturn = false;
    StateID stateIDCurrent = StateID::NullStateID;
    bool isStunHard = false;
    engine::Vector2 sizeCapsuleCollider{0.f, 0.f};
    bool isStun = false;
    // The kind of the hit being taken while in the hit state (the hit state keeps it).
    HitType currentHitType = HitType::None;
    engine::Ref<engine::Transform> transformShadow;
    int indexAtkCombo = 0;
    int numberHitAtkCombo = 0;
    int numberBlockHit = 0;
    bool inComboAtk = false;
    bool isBoss = false;
    int counterHits = 0;
    int TotalHits = 0;
    std::optional<ConfigFighterRecord> fighterInfo;
    engine::Ref<CharacterInfo> animInfo;
    engine::Ref<CharacterPower> powerInfo;
    engine::Ref<engine::Transform> animatorHolder;
    engine::Ref<LookAtByIKAnimator> lookAtIK;
    std::optional<CustomBossInfor> customBossInfor;
    engine::Ref<CustomNormalSkillBoss> customNormalSkillBoss;
    std::string nameHips;
    // The model instantiated under animatorHolder.
    engine::Ref<engine::GameObject> model;

    // One object per state (MakeFSM). The attack and hit states are made by CreateAttackStates.
    std::unique_ptr<BasicState> nullState, idleState, moveState, blockState, normalSkillState, ultimateSkillState,
        hittedState, deadState, stunState;
    std::vector<std::vector<std::unique_ptr<BasicState>>> atkComboState;
    uint64_t moveWhenComboTask = 0;
    // The running slow-motion tween.
    engine::Tween _tween;

    // ---- Properties ----
    int HP() const { return _hp; }
    void SetHP(int value);
    float MP() const { return _mp; }
    void SetMP(float value);
    int maxHP() const { return _maxHP; }
    float maxMP() const { return _maxMP; }
    bool isDead() const { return _isDead; }
    void SetIsDead(bool v) { _isDead = v; }
    bool isPause() const { return _isPause; }
    void SetIsPause(bool v) { _isPause = v; }
    int CounterHits() const { return counterHits; }
    void SetCounterHits(int v) { counterHits = v; }
    StateID stateID() const { return stateIDCurrent; }
    bool IsBoss() const { return isBoss; }
    float GravityScale() const;
    float FrictionValue() const { return 10.f; }
    bool isTraining() const;
    bool IsEventSkin() const;
    float FlagOffsetBonus() const;
    BaseCharacter* opponent() const { return _opponent.get(); }

    // ---- Virtual operations ----
    // False (logged) when the fighter cannot be built: no record data, no model, a bad asset.
    virtual bool InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                             int indexSkin);
    virtual void ShowName(bool value);
    virtual void StartFight();
    virtual engine::Vector2 GetAtkDirection(bool horizontalOnly);
    virtual void PlayAnimation(int animHash, bool loop = false, bool force = false);
    virtual void PlayAnimation(const std::string& animName, bool loop = false, bool force = false);
    virtual void CrossFade(const std::string& animationName, float duration, float currentAnimTime = 0.f,
                           float transitionTime = 0.f);
    virtual void OnDead();
    virtual void OnReborn();
    void Update() override;
    virtual void UpdateFacingEnemy();
    virtual void MakeFSM();

    // ---- Other operations ----
    void ChangeState(BasicState* nextState);
    void ReloadState(ReloadStateParam* reloadData);
    void UpdateHPStat();
    void SetEnemy(BaseCharacter* enemy);
    void DecreaseHp(int valueDecrease) { SetHP(_hp - valueDecrease); }
    void ShowNameBoard(bool show);
    void SetFlagName(const SpriteHandle& flag, const std::string& name);
    const std::string& GetNameHips() const { return nameHips; }
    // Effects and skill objects, placed in the body's frame (mirrored with the facing) and then
    // detached with their world placement; returned unstarted. nullptr for an empty template.
    BaseEffect* SpawnFX(const EffectData& data);
    BaseSkill* SpawnProjectile(const ProjectileData& data);
    bool IsOnRightEnemy() const;
    const HitPowerConfigRecord* GetHitPowerData(HitDataIndexName index) const;
    const HitData* GetHitInfoData(HitDataIndexName index) const;

    // ---- Hit pipeline ----
    // The victim is the fighter whose operation runs, the attacker its opponent; hit descriptions
    // and damage rows are the attacker's. The reaction records are read during the call only.
    //
    // Melee test of one combo window (attacker side): true when the box touched the opponent and
    // the hit was handed over, whatever the opponent decided.
    bool CheckAtkComboHit(const HitEvent& hitEvent, const InforGetHit* inforGetHit,
                          const InforSlowMotion* inforSlowMotion, bool hasBlock);
    // Attacker side: the opponent takes the hit; a combo step learns the outcome and an unblocked
    // combo hit pays energy.
    void hitOpponent(engine::Vector3 position, engine::Vector2 direction, const HitData& hitData,
                     const InforGetHit* inforGetHit, const InforSlowMotion* inforSlowMotion, bool hasBlock);
    // Victim side: true when the hit was blocked or taken, false when it missed (or cannot apply:
    // no attacker or no damage row for its index, which changes nothing).
    virtual bool OnGetHit(engine::Vector3 position, engine::Vector2 direction, const HitData& hit,
                          const InforGetHit* inforGetHit, const InforSlowMotion* inforSlowMotion, bool hasBlock);
    // A skill hit with its own reaction clip, stun time (-1: the damage row's) and sound. No guard
    // count, camera shake, cash or slow motion.
    virtual bool OnGetCustomHit(engine::Vector3 position, engine::Vector2 direction, const HitData& hit,
                                const std::string& animName, bool isAnimLoop, float stunTime, SoundIndex soundIndex,
                                bool hasBlock);
    // Applies the damage of the attacker's row `hitDataIndex`.
    void OnGetDame(HitDataIndexName hitDataIndex, engine::Vector3 pos);
    // Damage during a cut-scene: no effects, and the HUD is not told to end the battle.
    void SetGetDameOnCutScene(HitDataIndexName hitDataIndex);
    // The damage the attacker's row `hitDataIndex` does to this fighter now; -1 without a row.
    int ComputeDamage(HitDataIndexName hitDataIndex) const;
    void SpawnHitEffect(const HitData& hitData, engine::Vector3 pos, engine::Vector2 direction,
                        const InforGetHit* inforGetHit);
    void SpawmEffectGround();
    void EffectDame(int hp);
    engine::Routine VibrateCamera(float timeDelay, std::string animationVibrate);
    void RunSlowMotionNew(float amountSlowMotion, float timeRunSlowMotion);
    CashDropPickup* SpawnBoosterObject(BaseCharacter* owner);
    void MoveWhenCombo();
    void StopMoveWhenCombo();
    // In the block state and not leaving it.
    bool IsGuarding() const;
    // The hit state, when this fighter has one.
    CharacterHittedState* HittedState() const;

    // The by-name event table of the skill actions.
    void RegisterEvent(const std::string& eventName, engine::GameObject* caller, const std::string& functionName);
    void UnRegisterEvent(const std::string& eventName, engine::GameObject* caller);
    // Sends to the callers present when it starts, whatever their handlers change.
    void SendEvent(const std::string& eventName);

    void SetIndexAtkCombo(int v) { indexAtkCombo = v; }
    int GetIndexAtkCombo() const { return indexAtkCombo; }
    void SetNumberHitAtkCombo(int v) { numberHitAtkCombo = v; }
    void AddNumberHitAtkCombo() { ++numberHitAtkCombo; }
    int GetNumberHitAtkCombo() const { return numberHitAtkCombo; }
    void AddNumberBlockHit() { ++numberBlockHit; }
    void ResetNumberBlockHit() { numberBlockHit = 0; }
    int GetNumberBlockHit() const { return numberBlockHit; }
    void SetInComboAtk(bool v) { inComboAtk = v; }
    bool GetInComboAtk() const { return inComboAtk; }

    // A random chain's first combo step, or nullptr (logged once) when there is none.
    BasicState* RandomFirstComboStep(int* chainOut = nullptr);
    // True for the player's fighter (PlayerControl).
    virtual bool IsPlayer() const { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Stand-ins for the combo steps, the normal-skill, ultimate and hit states (tests of the
    // movement states); unset, a fighter makes its real ones.
    static inline std::function<void(BaseCharacter&)> attackStateFactory;

protected:
    // The combo steps (one per step of every chain), the normal skill, the ultimate and the hit
    // state. The computer's fighter makes its own variants.
    virtual void CreateAttackStates();
    void LoadStateData();
    void ApplyOverrideAnimations();
    // GameManager.PercentValue_P1.x for the player, _P2.x for the computer.
    virtual float PercentHp() const;
    engine::Routine WakeUp();

    int _maxHP = 0;
    int _hp = 0;
    float _maxMP = 0.f;
    float _mp = 0.f;
    bool _isDead = false;
    bool _isPause = false;
    bool warnedNoChain_ = false;
    bool warnedNoHitRow_ = false;
    // The melee box's contacts (kept to spare allocations).
    std::vector<engine::OverlapHit2D> overlapHits_;
    // The step forward after a landed hit: a wait, then a short eased slide of x (a task of the
    // fighter's own, so a hit costs no allocation).
    void UpdateMoveWhenCombo(float dt);
    float moveComboWait_ = -1.f;
    float moveComboLeft_ = 0.f;
    float moveComboDuration_ = 0.2f;
    float moveComboFrom_ = 0.f;
    float moveComboTo_ = 0.f;
    // Stores HP (death, or a refill in training) and tells the HUD; `endFlag` lets it end the battle.
    void StoreHP(int value, bool endFlag);
    // Event name -> (caller, function name) in registration order.
    std::map<std::string, std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>>, std::less<>>
        eventList;
};
