// Building fighters from their assets, HP and energy, revival and the event table.
#include "combat/BattleInfo.h"
#include "combat/NpcControl.h"
#include "combat/PlayerControl.h"
#include "engine/core/Messages.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "tests/combat/FighterFixture.h"

#include <set>

namespace {

// Receives a fighter's event by function name and logs its object's name, so the log gives both
// who was called and in what order. The log pointer must be set before the first event.
class EventCaller : public engine::Behaviour, public engine::MessageTarget {
    ENGINE_COMPONENT(EventCaller)
    std::vector<std::string>* log = nullptr;
    // Runs inside the send, after the log entry, which lets a test change the event table while it
    // is being walked.
    std::function<void(EventCaller&)> onCall;
    void Fire() {
        log->push_back(gameObject()->name);
        if (onCall) onCall(*this);
    }
    std::span<const Entry> MessageHandlers() const override {
        // The table is static because the returned span only refers to it. "Fire" is its single
        // entry, so an event sent to another function name has no handler here.
        static const Entry t[] = {{"Fire", &engine::MessageNoArg<EventCaller, &EventCaller::Fire>}};
        return t;
    }
};

class FighterBuildTest : public FighterTest {};

// The halves are picked to tell the rounding rules apart: 112.5 must give 112, where rounding up
// would give 113, and 151.5 must give 152, where truncation would give 151. The booster adds half
// of the configured HP.
TEST_F(FighterBuildTest, MaxHpRoundsHalvesToEvenWithBoostersAndBonuses) {
    const struct {
        int configHp;
        float percent;
        bool hpBooster;
        int expected;
    } cases[] = {
        {101, 0.f, true, 152},     // 151.5
        {100, 0.125f, false, 112},  // 112.5
        {100, 0.135f, false, 114},  // 113.5
        {600, 0.f, false, 600},
        {101, 0.f, false, 101},
    };
    GameData* data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    data->SetData("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configHp);
        // A copy of the record, so the changed HP stays out of the table.
        ConfigFighterRecord r = Record(1);
        r.ConfigHp = c.configHp;
        GameManager::PercentValue_P1 = {c.percent, 0.f};
        // Without this the booster used in the first row would still count in the rows that expect
        // none.
        data->ResetCurrentBooster();
        if (c.hpBooster) {
            data->GainBooster(BoosterType::HP, 1);
            data->UseBooster(BoosterType::HP, false);
        }
        BaseCharacter* f = Spawn(FighterAssets::kPlayerRig, r, 0.f);
        ASSERT_NE(f, nullptr);
        // Refreshes the current HP along with the maximum, which is why both are compared with the
        // same number.
        f->UpdateHPStat();
        EXPECT_EQ(f->maxHP(), c.expected);
        EXPECT_EQ(f->HP(), c.expected);
        engine::DestroyImmediate(f->gameObject());
    }
    // The computer's fighter takes the second player's bonus; the HP booster is the player's.
    GameManager::PercentValue_P1 = {0.f, 0.f};
    GameManager::PercentValue_P2 = {0.5f, 0.f};
    ConfigFighterRecord r = Record(2);
    r.ConfigHp = 101;
    BaseCharacter* enemy = Spawn(FighterAssets::kNpcRig, r, 0.f);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->maxHP(), 152);  // 151.5
    // A second call must start from the configured HP again. Adding the bonus to the 152 already
    // reached would give 228.
    enemy->UpdateHPStat();
    EXPECT_EQ(enemy->maxHP(), 152);
}

TEST_F(FighterBuildTest, HpAndMpSettersNotifyTheHudAndDeathAndTrainingFollowTheRules) {
    ConfigFighterRecord r = Record(1);
    r.ConfigHp = 101;
    BaseCharacter* f = Spawn(FighterAssets::kPlayerRig, r, 0.f);
    ASSERT_NE(f, nullptr);
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<BattleInfo>();
    f->battleInfo = hud;
    // The panel's callbacks, recorded.
    float hpRatio = 1.f, mp = -1.f;
    bool hpEndFlag = false;
    // The callbacks write to locals of this test by reference, so the setters may only be used
    // while those locals live.
    hud->UpdateHP = [&](float ratio, bool end) {
        hpRatio = ratio;
        hpEndFlag = end;
    };
    hud->UpdateMP = [&](float value) { mp = value; };

    f->SetHP(50);
    EXPECT_FLOAT_EQ(hpRatio, 50.f / 101.f);  // a float ratio, not 0
    EXPECT_TRUE(hpEndFlag);
    // Energy is clamped at both ends: 1000 stops at the maximum and -3 at 0, and the HUD receives
    // the clamped value rather than the one passed in.
    f->SetMP(1000.f);
    EXPECT_FLOAT_EQ(f->MP(), f->maxMP());
    f->SetMP(-3.f);
    EXPECT_FLOAT_EQ(f->MP(), 0.f);
    EXPECT_FLOAT_EQ(mp, 0.f);

    f->OnReborn();
    EXPECT_EQ(f->HP(), 50);  // 101 / 2

    // The outcome of reaching 0 HP depends on the game mode, which this object holds.
    GameData* data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    data->SetData("");
    data->SetCurrentGameMode(GameMode::TRAINING);
    // In training, 0 HP refills the fighter to its full 101 within the setter, so it never counts
    // as dead.
    f->SetHP(0);
    EXPECT_EQ(f->HP(), 101);
    EXPECT_FALSE(f->isDead());

    data->SetCurrentGameMode(GameMode::VERSUS);
    // The same call in versus mode kills: the HUD ratio drops to 0 and the body collider is
    // switched off at once, with no frame run in between.
    f->SetHP(0);
    EXPECT_TRUE(f->isDead());
    EXPECT_FLOAT_EQ(hpRatio, 0.f);
    EXPECT_TRUE(hpEndFlag);
    EXPECT_FALSE(f->bodyCollider->enabled());
    // A dead fighter can only go to the dead state.
    f->ChangeState(f->idleState.get());
    EXPECT_EQ(f->stateID(), StateID::DeadStateID);
    f->ChangeState(f->moveState.get());
    EXPECT_EQ(f->stateID(), StateID::DeadStateID);
}

TEST_F(FighterBuildTest, SendEventReachesExactlyTheCallersPresentWhenItStarted) {
    Pair();
    std::vector<std::string> log;
    // Gives each receiver the shared log before it is registered, since Fire writes to it without
    // a check.
    auto caller = [&](const char* name) {
        auto* c = engine::GameObject::Create(name)->AddComponent<EventCaller>();
        c->log = &log;
        return c;
    };
    EventCaller* a = caller("A");
    EventCaller* b = caller("B");
    EventCaller* c = caller("C");
    EventCaller* late = caller("Late");
    // Calls follow the order of registration, so the expected logs are ordered lists and not sets.
    player->RegisterEvent("OnHit", a->gameObject(), "Fire");
    player->RegisterEvent("OnHit", b->gameObject(), "Fire");
    player->RegisterEvent("OnHit", c->gameObject(), "Fire");
    // A removes C and adds Late: C still hears this send, Late only the next.
    a->onCall = [&](EventCaller&) {
        player->UnRegisterEvent("OnHit", c->gameObject());
        player->RegisterEvent("OnHit", late->gameObject(), "Fire");
    };
    player->SendEvent("OnHit");
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
    log.clear();
    // The change is made once only, so the second send shows the table as the first one left it.
    a->onCall = nullptr;
    player->SendEvent("OnHit");
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "Late"}));
    // One function per caller: a second registration replaces the first.
    player->RegisterEvent("OnHit", b->gameObject(), "Nothing");
    log.clear();
    player->SendEvent("OnHit");
    EXPECT_EQ(log, (std::vector<std::string>{"A", "Late"}));
    // Unknown event names are ignored, both when sending and when removing.
    player->SendEvent("NoSuchEvent");
    player->UnRegisterEvent("NoSuchEvent", a->gameObject());
}

// Builds and destroys every fighter twice and compares the number of live engine objects after
// each pass. The first pass loads what stays cached, so a rise in the second can only come from
// objects that a fighter left behind.
TEST_F(FighterBuildTest, EveryFighterOfTheTableIsCreatedAndDestroyedWithoutALeak) {
    ASSERT_FALSE(table->records.empty());
    // Warm the shared assets (models, rigs, clips) first, so only the fighters' own objects count.
    for (const auto& rec : table->records)
        for (const char* rigPath : {FighterAssets::kPlayerRig, FighterAssets::kNpcRig, FighterAssets::kBossRig}) {
            // The skin index is past the end on purpose. With two skins it is 5 and must come out
            // as 1; with none it is 3 and must come out as 0.
            BaseCharacter* f = Spawn(rigPath, rec.id, 0.f, static_cast<int>(rec.skinItems.size()) + 3);
            ASSERT_NE(f, nullptr) << rec.id;
            engine::DestroyImmediate(f->gameObject());
        }
    Step(kDt);
    // Taken right after a step, just like the closing count, so both are read at the same point of
    // the engine's cycle.
    const size_t live = engine::ObjectSlots::LiveCount();
    std::set<std::string> models;
    for (const auto& rec : table->records) {
        SCOPED_TRACE(rec.id);
        for (const char* rigPath : {FighterAssets::kPlayerRig, rec.isBoss ? FighterAssets::kBossRig : FighterAssets::kNpcRig}) {
            BaseCharacter* f = Spawn(rigPath, rec.id, 0.f, static_cast<int>(rec.skinItems.size()) + 3);
            ASSERT_NE(f, nullptr);
            ASSERT_NE(f->model.get(), nullptr);
            models.insert(f->model->name);
            EXPECT_EQ(f->CharacterSkinId, std::max(0, static_cast<int>(rec.skinItems.size()) - 1));
            EXPECT_NE(f->model->FindDeep(f->nameHips), nullptr);
            EXPECT_NE(f->gameObject()->FindDeep("Head"), nullptr);
            EXPECT_NE(f->HitCollider.get(), nullptr);
            // A built fighter has no active state until StartFight puts it in idle.
            EXPECT_EQ(f->stateID(), StateID::NullStateID);
            f->StartFight();
            EXPECT_EQ(f->stateID(), StateID::IdleStateID);
            engine::DestroyImmediate(f->gameObject());
        }
    }
    Step(kDt);
    EXPECT_EQ(engine::ObjectSlots::LiveCount(), live);
    EXPECT_GE(models.size(), 31u);
}

TEST_F(FighterBuildTest, BadInputGivesNoFighterAndNoCrash) {
    ConfigFighterRecord r = Record(1);
    auto* anim = DataAssets::Load<CharacterInfo>("CharacterInfo/Hero_Kael");
    auto* power = DataAssets::Load<CharacterPower>("CharacterPower/Hero_Kael");
    ASSERT_NE(anim, nullptr);
    const std::string model = anim->animatorController;
    const engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>(FighterAssets::kPlayerRig);
    // Made straight from the template, so InitFighter can be called again and again on the same
    // fighter.
    auto* f = engine::Instantiate(tmpl)->GetComponent<BaseCharacter>();
    // Besides unknown names, the list has an absolute path and paths that climb to a parent
    // folder. Each must be refused before a model is attached.
    for (const char* bad : {"", "NoSuchModel", "../Kael", "/etc/passwd", "A/../../B"}) {
        SCOPED_TRACE(bad);
        anim->animatorController = bad;
        EXPECT_FALSE(f->InitFighter(r, anim, power, 0));
        EXPECT_EQ(f->model.get(), nullptr);
    }
    // The name was changed in the loaded info itself, so it has to be restored before the call
    // that is meant to succeed.
    anim->animatorController = model;
    EXPECT_FALSE(f->InitFighter(r, nullptr, power, 0));
    EXPECT_FALSE(f->InitFighter(r, anim, nullptr, 0));
    EXPECT_EQ(f->currentState, nullptr);
    // A negative skin index is clamped to the first skin.
    ASSERT_TRUE(f->InitFighter(r, anim, power, -4));
    EXPECT_EQ(f->CharacterSkinId, 0);
    // Unknown clip names change nothing.
    f->PlayAnimation("NoSuchClip");
    f->PlayAnimation("");
    EXPECT_EQ(f->Animator->currentAnimName(), "");
    EXPECT_FLOAT_EQ(f->Animator->GetAnimDuration("NoSuchClip"), 0.f);
    EXPECT_FLOAT_EQ(f->Animator->GetAnimDuration("hero_kael_idle"), 1.f);
}

TEST_F(FighterBuildTest, TheModelCarriesItsClipsSkinsAndHeadItems) {
    Pair(1, 2);
    const CharacterInfo* info = player->animInfo.get();
    ASSERT_NE(info, nullptr);
    KivFramework::KivBaseAnimator* a = player->Animator.get();
    // Every clip the asset names is in the model's clip table.
    std::vector<std::string> names = {info->idleAnim,     info->moveForwardAnim, info->moveBackwardAnim,
                                      info->jumpStartAnim, info->jumpOnAirAnim,  info->jumpGrounding,
                                      info->blockAnim,     info->blockHitAnim,   info->stunAnim,
                                      info->DeadAnim,      info->wakeAnim,       info->enemyWakeUpWhenGetHitHard};
    // Attack clips sit one level deeper, in the steps of each combo chain, so they are added to
    // the list one by one.
    for (const auto& chain : info->comboAtkAnims)
        for (const auto& step : chain.animationHitDatas) names.push_back(step.animeName);
    // An unknown clip has a duration of 0, so a positive length proves that the clip is there.
    for (const auto& n : names) EXPECT_GT(a->GetAnimDuration(n), 0.f) << n;
    // The idle clip plays once the fight starts, on the model under the mirrored body.
    EXPECT_EQ(a->currentAnimName(), info->idleAnim);
    EXPECT_TRUE(player->isFacingRight);
    EXPECT_FALSE(npc->isFacingRight);
    // The computer's fighter is turned by a negative x scale on its body transform.
    EXPECT_EQ(npc->bodyTrans->localScale.x, -1.f);
    // The battle manager refers to the models and not to the fighters' root objects.
    EXPECT_EQ(BattleManager::I()->playerObject.get(), player->model.get());
    EXPECT_EQ(BattleManager::I()->enemyObject.get(), npc->model.get());
}

}  // namespace
