// Hit sounds and pooled spawns of the shared values.
#include "combat/BaseCharacter.h"
#include "combat/BaseEffect.h"
#include "combat/BaseSkill.h"
#include "combat/CashDropPickup.h"
#include "combat/PoolManager.h"
#include "data/DataAssets.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Random.h"
#include "engine/testing/Harness.h"
#include "state/GlobalInfo.h"

#include <memory>
#include <vector>

using KivFramework::ObjectPool;
using KivFramework::PooledObject;

namespace {

// Counts its starts.
class CountingSkill : public BaseSkill {
    ENGINE_COMPONENT(CountingSkill)
    void StartSkill(BaseCharacter* o) override {
        // The base call still has to run, because it does the real start: the spawn test also
        // checks the owner and IsStarted.
        ++startSkillCalls;
        BaseSkill::StartSkill(o);
    }
    int startSkillCalls = 0;
};

class GlobalInfoCombatTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Done before the fighters are made, since their sounds refer to a packaged clip by name.
        DataAssets::RegisterLoaders();
        // The two ids must differ because pools are looked up by fighter id; one test relies on
        // the victim not finding the attacker's pool.
        victim = MakeFighter("Victim", 3);
        attacker = MakeFighter("Attacker", 4);
        // The hit sound is requested for the victim, and the attacker's state is reached only
        // through this link.
        victim->_opponent = attacker;
        attacker->_opponent = victim;
    }

    static BaseCharacter* MakeFighter(const char* name, int id) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* fighter = go->AddComponent<BaseCharacter>();
        fighter->CharacterId = id;
        fighter->audioHandle = go->AddComponent<AudioHandle>();
        // One sound for every index a hit can play, all with the same packaged clip.
        std::vector<SoundData> sounds;
        for (int i : {5, 13, 14, 15, 16, 17, 19, 26, 29, 32}) {
            SoundData d;
            d.soundIndex = static_cast<SoundIndex>(i);
            d.clip = AudioClipHandle("Sfx/Hero_Kael_Hit");
            sounds.push_back(d);
        }
        fighter->audioHandle->InitAudio(sounds);
        return fighter;
    }

    // The indices the fighter's sources played, in order.
    static std::vector<SoundIndex> Played(BaseCharacter* fighter) {
        // All sounds share one clip, so the clip cannot tell which index was played. Each record
        // is matched by the name of the source's game object instead, which works only while those
        // names are distinct.
        std::vector<SoundIndex> out;
        for (const auto& r : engine::AudioRecorder::Records()) {
            if (r.action != engine::AudioAction::Play) continue;
            for (const auto& s : fighter->audioHandle->sounds)
                if (s.source && s.source->gameObject()->name == r.source) out.push_back(s.soundData.soundIndex);
        }
        return out;
    }

    // A template of kind T registered as object `objectId` of fighter `fighterId`.
    template <typename T>
    T* RegisterPooled(int fighterId, int objectId, engine::Vector3 scale = {1.f, 1.f, 1.f}) {
        // The fixture owns the templates, while the pool manager's maps hold plain pointers to
        // them. Each template is allocated separately, so growing the vector does not move it.
        templates.push_back(engine::GameObject::CreateDetached("Pooled" + std::to_string(objectId)));
        // The scale has to be set before CachePool below, because the pooled instance is made from
        // the template there.
        templates.back()->transform()->localScale = scale;
        T* tmpl = templates.back()->AddComponent<T>();
        PoolManager* pools = PoolManager::I();
        // A spawn needs both entries: the first leads from fighter and object id to the template,
        // the second from the template to its pool.
        pools->mSceneObjectCacheMapping[fighterId][objectId] = tmpl;
        // One instance is enough for each test and lets Next name the exact object that a spawn
        // will use.
        pools->mObjectPool[tmpl] = ObjectPool::CachePool(tmpl, 1);
        return tmpl;
    }

    // The instance the template's pool hands out next.
    static PooledObject* Next(PooledObject* tmpl) {
        // Must be called before the spawn, since the instance leaves the available list when it is
        // handed out. Indexing the map adds an empty entry for an unknown template, hence the null
        // check, and the pool hands out from the back.
        ObjectPool* pool = PoolManager::I()->mObjectPool[tmpl].get();
        return pool && !pool->availableObjects.empty() ? pool->availableObjects.back().get() : nullptr;
    }

    std::vector<std::unique_ptr<engine::GameObject>> templates;
    BaseCharacter* victim = nullptr;
    BaseCharacter* attacker = nullptr;
};

HitData Hit(HitDataIndexName index, HitType type) {
    HitData h;
    h.hitIndex = index;
    h.hitType = type;
    return h;
}

}  // namespace

TEST_F(GlobalInfoCombatTest, HitSoundFollowsTheAttackersStateAndTheHit) {
    using H = HitDataIndexName;
    using S = SoundIndex;
    constexpr S kRandom = S::None;  // stands for "the drawn HIT_1 .. HIT_5"
    // An attacker in the ultimate state decides before the move does: NORMAL_MOVE with a Hard hit
    // gives START_HIT_ULTIMATE there but START_HIT_SKILL from idle. In the normal skill state a
    // Normal hit gets the skill sound and a Hard combo hit gets HIT_FINAL. What is left over gets
    // the random sound.
    const struct {
        H index;
        HitType type;
        StateID attackerState;
        S sound;
    } cases[] = {
        {H::ATK_COMBO_1, HitType::Hard, StateID::UltimateSkillStateID, S::START_HIT_ULTIMATE},
        {H::ATK_COMBO_1, HitType::Normal, StateID::UltimateSkillStateID, S::START_HIT_NORMAL_ULTIMATE},
        {H::NORMAL_MOVE, HitType::Hard, StateID::UltimateSkillStateID, S::START_HIT_ULTIMATE},
        {H::NORMAL_MOVE, HitType::Hard, StateID::IdleStateID, S::START_HIT_SKILL},
        {H::ATK_COMBO_1, HitType::Normal, StateID::NormalSkillStateID, S::START_HIT_SKILL},
        {H::ATK_COMBO_1, HitType::Hard, StateID::NormalSkillStateID, S::HIT_FINAL},
        {H::ATK_COMBO_2, HitType::Hard, StateID::AtkComboStateID, S::HIT_FINAL},
        {H::ATK_COMBO_2, HitType::Normal, StateID::AtkComboStateID, kRandom},
        {H::ULTI_MOVE_SMALL, HitType::Broken, StateID::AtkComboStateID, kRandom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.index)) + "/" + std::to_string(static_cast<int>(c.type)) + "/" +
                     std::to_string(static_cast<int>(c.attackerState)));
        // Several seeds, so that a fixed sound cannot pass as the drawn one by chance.
        for (uint64_t seed : {1u, 2u, 3u}) {
            attacker->stateIDCurrent = c.attackerState;
            engine::AudioRecorder::Clear();
            engine::Random::InitState(seed);
            // The upper bound is excluded, so this gives 13 to 17, the five random hit sounds. It
            // repeats the draw expected inside the call in order to predict its result.
            const S drawn = static_cast<S>(engine::Random::Range(13, 18));
            const auto afterOneDraw = engine::Random::state();
            // Seeds again, so that the call starts from the same state as the prediction above.
            engine::Random::InitState(seed);

            GlobalInfo::PlaySoundRandomHit(victim, Hit(c.index, c.type));

            // The random hit sound is drawn first, whatever is played.
            EXPECT_EQ(engine::Random::state(), afterOneDraw);
            EXPECT_EQ(Played(victim), std::vector<S>{c.sound == kRandom ? drawn : c.sound});
        }
    }
    // The attacker's state picks the sound, but it is played on the victim's sources.
    EXPECT_TRUE(Played(attacker).empty());
}

TEST_F(GlobalInfoCombatTest, TheRandomHitSoundIsOneOfTheFiveAndAWaitHitIsSilent) {
    std::vector<int> seen(5, 0);
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        engine::Random::InitState(seed);
        engine::AudioRecorder::Clear();
        GlobalInfo::PlaySoundRandomHit(victim, Hit(HitDataIndexName::ATK_COMBO_1, HitType::Normal));
        // Checked first because the next line reads element 0.
        ASSERT_EQ(Played(victim).size(), 1u);
        // The distance from HIT_1, 0 to 4, serves as the index into the counters, so the two
        // assertions below also guard the access to the vector.
        const int offset = static_cast<int>(Played(victim)[0]) - static_cast<int>(SoundIndex::HIT_1);
        ASSERT_GE(offset, 0);
        ASSERT_LT(offset, 5);
        ++seen[static_cast<size_t>(offset)];
    }
    for (int n : seen) EXPECT_GT(n, 0);

    engine::AudioRecorder::Clear();
    engine::Random::InitState(9);
    const auto before = engine::Random::state();
    // An ultimate attacker with a Hard hit would otherwise play START_HIT_ULTIMATE, so the silence
    // comes from the wait index alone. The unchanged generator state shows that the call returns
    // before the draw.
    attacker->stateIDCurrent = StateID::UltimateSkillStateID;
    GlobalInfo::PlaySoundRandomHit(victim, Hit(HitDataIndexName::ULTI_MOVE_WAIT, HitType::Hard));
    EXPECT_TRUE(Played(victim).empty());
    EXPECT_EQ(engine::Random::state(), before);

    // Without an opponent only the hit itself counts; without a sound component nothing plays.
    victim->_opponent = nullptr;
    GlobalInfo::PlaySoundRandomHit(victim, Hit(HitDataIndexName::ATK_COMBO_1, HitType::Hard));
    EXPECT_EQ(Played(victim), std::vector<SoundIndex>{SoundIndex::HIT_FINAL});
    victim->audioHandle = nullptr;
    // This call and the next have no expectation of their own. They pass by returning normally,
    // first without a sound component and then without a fighter.
    GlobalInfo::PlaySoundHit(victim, SoundIndex::DEAD);
    GlobalInfo::PlaySoundRandomHit(nullptr, Hit(HitDataIndexName::ATK_COMBO_1, HitType::Hard));
}

TEST_F(GlobalInfoCombatTest, SpawnedEffectsAreMirroredToTheOwnersAttackSide) {
    const engine::Vector3 at{10.f, 1.f, -2.f};
    const struct {
        int id;
        bool facingRight;
        float scaleX;  // of a template whose x scale is -2
        // The template's x scale of -2 contributes only its size; the sign comes from the facing.
        // The x offset is mirrored too: 10 + 1.5 = 11.5 facing right and 10 - 1.5 = 8.5 facing
        // left, while y and z are added as they are.
        float x;
    } cases[] = {{7, true, 2.f, 11.5f}, {8, false, -2.f, 8.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facingRight);
        // Each row registers its own id, because a pool made here holds one instance and the first
        // spawn has already taken it.
        BaseEffect* tmpl = RegisterPooled<BaseEffect>(attacker->CharacterId, c.id, {-2.f, 3.f, 1.f});
        auto* next = dynamic_cast<BaseEffect*>(Next(tmpl));
        ASSERT_NE(next, nullptr);
        attacker->isFacingRight = c.facingRight;
        EffectValue fx;
        fx.id = c.id;
        fx.offset = {1.5f, 0.5f, 0.25f};

        GlobalInfo::SpawnEffect(attacker, at, fx);

        EXPECT_TRUE(next->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(next->transform()->localScale.x, c.scaleX);
        EXPECT_FLOAT_EQ(next->transform()->localScale.y, 3.f);
        const engine::Vector3 p = next->transform()->position();
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, 1.5f);
        EXPECT_FLOAT_EQ(p.z, -1.75f);
        EXPECT_EQ(next->owner.get(), attacker);
    }
}

TEST_F(GlobalInfoCombatTest, SpawnStartsSkillsAndEffectsAndOnlyPlacesOtherObjects) {
    CountingSkill* skill = RegisterPooled<CountingSkill>(attacker->CharacterId, 1);
    PooledObject* plain = RegisterPooled<PooledObject>(attacker->CharacterId, 2);
    // Both instances are looked up before anything is spawned, while they are still in their
    // pools.
    auto* nextSkill = dynamic_cast<CountingSkill*>(Next(skill));
    PooledObject* nextPlain = Next(plain);
    EffectValue fx;
    fx.id = 1;
    GlobalInfo::SpawnEffect(attacker, {1.f, 2.f, 3.f}, fx);
    EXPECT_EQ(nextSkill->startSkillCalls, 1);
    EXPECT_EQ(nextSkill->owner.get(), attacker);
    EXPECT_TRUE(nextSkill->IsStarted);
    fx.id = 2;
    GlobalInfo::SpawnEffect(attacker, {1.f, 2.f, 3.f}, fx);
    // With no offset set, the object stands exactly at the given position.
    EXPECT_EQ(nextPlain->transform()->position(), engine::Vector3(1.f, 2.f, 3.f));
    EXPECT_TRUE(nextPlain->gameObject()->activeSelf());

    // Another fighter's pool, or an id never cached: nothing spawns.
    fx.id = 1;
    // Id 1 is registered for the attacker only, so the victim's lookup finds nothing.
    GlobalInfo::SpawnEffect(victim, {0.f, 0.f, 0.f}, fx);
    fx.id = 99;
    GlobalInfo::SpawnEffect(attacker, {0.f, 0.f, 0.f}, fx);
    GlobalInfo::SpawnEffect(nullptr, {0.f, 0.f, 0.f}, fx);
    // Two messages for three failed spawns: the missing pool and the unknown id are logged, while
    // a null owner is ignored without a message.
    EXPECT_EQ(Log().Count("no pool for fighter"), 2u);
    EXPECT_EQ(nextSkill->startSkillCalls, 1);
}

TEST_F(GlobalInfoCombatTest, TheBoosterPickupComesFromTheOwnersPoolPlaced) {
    GlobalInfo* info = GlobalInfo::I();
    info->cashBoosterTemplate.id = 5;
    // Compares addresses, so the getter must return the template itself and not a copy. An id
    // changed on the template therefore takes effect at the next spawn.
    EXPECT_EQ(&info->cashDropPickupData(), &info->cashBoosterTemplate);
    EXPECT_EQ(info->SpawnBoosterObject(victim, {0.f, 0.f, 0.f}), nullptr);  // not cached yet

    CashDropPickup* pickup = RegisterPooled<CashDropPickup>(victim->CharacterId, 5);
    // Looked up before the spawn, so the returned pickup can be checked to be the pooled instance
    // and not a new object.
    PooledObject* expected = Next(pickup);
    CashDropPickup* spawned = info->SpawnBoosterObject(victim, {4.f, 5.f, 0.f});
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned, expected);
    EXPECT_EQ(spawned->transform()->position(), engine::Vector3(4.f, 5.f, 0.f));

    // The pooled object of that id is of another kind: placed, but none is returned.
    info->cashBoosterTemplate.id = 6;
    PooledObject* other = RegisterPooled<BaseEffect>(victim->CharacterId, 6);
    PooledObject* placed = Next(other);
    // The null result does not mean that nothing was spawned: the effect has been taken from its
    // pool and moved, as the next line shows.
    EXPECT_EQ(info->SpawnBoosterObject(victim, {7.f, 0.f, 0.f}), nullptr);
    EXPECT_EQ(placed->transform()->position(), engine::Vector3(7.f, 0.f, 0.f));
    EXPECT_EQ(info->SpawnBoosterObject(nullptr, {0.f, 0.f, 0.f}), nullptr);
}
