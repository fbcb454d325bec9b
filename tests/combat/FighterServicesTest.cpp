// A fighter's sounds, the battle pools and the effects that end themselves.
#include "combat/CashDropPickup.h"
#include "combat/ParticleEffect.h"
#include "combat/PoolManager.h"
#include "combat/SilkEffect.h"
#include "engine/audio/AudioRecorder.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"
#include "tests/combat/FighterFixture.h"

namespace {

class FighterServicesTest : public FighterTest {
protected:
    static SoundData Data(SoundIndex index, const char* clip, bool loop = false) {
        SoundData d;
        d.soundIndex = index;
        d.isLoop = loop;
        d.clip = AudioClipHandle(clip);
        return d;
    }
};

TEST_F(FighterServicesTest, SoundsPlayTheFirstOfAnIndexAtTheSettingsVolumeAndASmoothStopCanBeCutShort) {
    auto* audio = engine::GameObject::Create("Rig")->AddComponent<AudioHandle>();
    // Two entries share one index on purpose. Both get a source, but playing the index starts the
    // first one only, so the order of the list decides which clip is heard.
    audio->InitAudio({Data(SoundIndex::HIT_1, "Sfx/Hero_Kael_Hit"), Data(SoundIndex::HIT_1, "Sfx/Hero_Ryza_Hit"),
                      Data(SoundIndex::WALK, "Sfx/Hero_Kael_Walk", true)});
    ASSERT_EQ(audio->sounds.size(), 3u);
    EXPECT_EQ(audio->sounds[0].source->gameObject()->name, "Rig_sound_0");
    audio->PlaySound(SoundIndex::HIT_1);
    EXPECT_EQ(engine::AudioRecorder::Count(engine::AudioAction::Play, "Sfx/Hero_Kael_Hit"), 1u);
    EXPECT_EQ(engine::AudioRecorder::Count(engine::AudioAction::Play, "Sfx/Hero_Ryza_Hit"), 0u);
    audio->PlaySound(SoundIndex::DEAD);  // none: nothing

    audio->PlaySound(SoundIndex::WALK);
    audio->StopSoundSmooth(SoundIndex::WALK);
    // Five frames are 0.1 s, enough for the fade to have begun but not to have ended, so the next
    // play meets a sound that is half faded.
    Frames(5);
    Sound* walk = audio->Find(SoundIndex::WALK);
    EXPECT_LT(walk->source->volume(), 1.f);
    audio->PlaySound(SoundIndex::WALK);
    // Playing again has to cancel the fade as well as restore the volume. A fade left running
    // would be over within these 0.6 s, as the full stop below takes no more than 0.5 s, and would
    // silence the sound.
    Frames(30);
    EXPECT_FLOAT_EQ(walk->source->volume(), 1.f);
    EXPECT_TRUE(walk->IsPlay());
    audio->StopSoundSmooth(SoundIndex::WALK);
    Frames(25);  // 0.5 s
    EXPECT_FALSE(walk->IsPlay());

    // Sound off in the settings: the next play is silent rather than skipped.
    GameData* data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    data->SetData("");
    data->SetSoundStatus(false);
    audio->PlaySound(SoundIndex::HIT_1);
    EXPECT_FLOAT_EQ(audio->sounds[0].source->volume(), 0.f);
    EXPECT_TRUE(audio->sounds[0].IsPlay());
    audio->isMute = true;
    // While isMute is set, StopAllSound leaves running sounds alone, so the silent one is still
    // playing.
    audio->StopAllSound();
    EXPECT_TRUE(audio->sounds[0].IsPlay());
}

TEST_F(FighterServicesTest, PoolsAreHeldPerTemplateUntilTheLastFighterIsFreed) {
    Pair(1, 2);  // both pool the same spark, number and impact templates
    PoolManager* pools = PoolManager::I();
    pools->CacheCharacterData(player);
    pools->CacheCharacterData(npc);
    // Pools are keyed by the template object itself. Loading it by path gives the pointer the
    // fighters' data also uses, so it can serve as the key.
    auto* spark = engine::Resources::Load<KivFramework::PooledObject>("Effects/HitSpark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(pools->mPooledLinkNum[spark], 2);
    // The reference does not keep the pool alive; it turns false when the pool is destroyed, which
    // is how the release is seen further down.
    engine::Ref<KivFramework::ObjectPool> pool = pools->mObjectPool[spark];
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->FreeCount(), 3);
    EXPECT_NE(pools->SpawnObject(player->CharacterId, 1), nullptr);

    pools->FreeCharacterData(player);
    // Freeing one of two holders only lowers the count. The pool must survive this, because the
    // other fighter still draws its sparks from it.
    EXPECT_EQ(pools->mPooledLinkNum[spark], 1);
    EXPECT_TRUE(pool);
    pools->FreeCharacterData(npc);
    // The pool object goes at the end of the frame, so one frame has to pass before the reference
    // can be checked.
    Frames(1);
    EXPECT_FALSE(pool);
    // The entry is removed, not left at 0. It is looked up with count because the index operator
    // would insert it again.
    EXPECT_EQ(pools->mPooledLinkNum.count(spark), 0u);
    EXPECT_EQ(pools->SpawnObject(npc->CharacterId, 1), nullptr);

    // The cash pickup: held by the computer's fighter that took it, released with it.
    GameData* data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    data->SetData("");
    data->GainBooster(BoosterType::CASH_DROP, 1);
    data->UseBooster(BoosterType::CASH_DROP, false);
    GlobalInfo::I()->cashBoosterTemplate.id = 50;
    GlobalInfo::I()->cashBoosterTemplate.template_ = PrefabHandle("Effects/CashDrop");
    GlobalInfo::I()->cashBoosterTemplate.num = 2;
    pools->CacheCharacterData(npc);
    // The character's data is cached first, then its pickups. This is called directly, with the
    // booster on and the template filled in, and the pickup can then be spawned under the
    // template's id, 50.
    pools->CacheBoosterObject(npc);
    auto* coin = dynamic_cast<CashDropPickup*>(pools->SpawnObject(npc->CharacterId, 50));
    ASSERT_NE(coin, nullptr);
    auto* cashTemplate = engine::Resources::Load<KivFramework::PooledObject>("Effects/CashDrop");
    EXPECT_EQ(pools->mPooledLinkNum[cashTemplate], 1);
    pools->FreeCharacterData(npc);
    EXPECT_EQ(pools->mPooledLinkNum.count(cashTemplate), 0u);
}

TEST_F(FighterServicesTest, TheCashPickupFliesToThePlayerAfterItsWaitAndAddsTen) {
    Pair(1, 2);
    GameData* data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    data->SetData("");
    const int before = data->GetSoftCurrency();
    const auto* tmpl = engine::Resources::Load<CashDropPickup>("Effects/CashDrop");
    // This pickup is a plain copy of the prefab and not from a pool, so its wait, flight and
    // payment are tested without any fighter holding it.
    auto* coin = engine::Instantiate(tmpl);
    coin->transform()->set_position(npc->transform()->position() + engine::Vector3(0.f, 1.f, 0.f));
    coin->SpawnCash(ForceInfo(), npc);
    Frames(70);  // 1.4 s: still waiting
    EXPECT_FALSE(coin->startMove);
    EXPECT_EQ(data->GetSoftCurrency(), before);
    // The wait stops at the first change of the currency, so the exact sum checked next is what a
    // single arrival pays.
    ASSERT_TRUE(RunUntil([&] { return data->GetSoftCurrency() != before; }, 5.f));
    EXPECT_EQ(data->GetSoftCurrency(), before + 10);
}

TEST_F(FighterServicesTest, ASilkWrapScalesForSomeOpponentsAndLastsAsLongAsTheirAnimation) {
    const struct {
        int opponent;
        float scale;
    } cases[] = {{7, 1.25f}, {8, 1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opponent);
        Pair(1, c.opponent);
        auto tmpl = engine::GameObject::CreateDetached("Silk");
        auto* silk = tmpl->AddComponent<SilkEffect>();
        tmpl->transform()->localPosition = {0.f, 1.f, 0.f};
        engine::GameObject* look = engine::GameObject::Create("Look", tmpl.get());
        silk->obj = look;
        auto* effect = dynamic_cast<SilkEffect*>(PoolManager::I()->GetEffect(silk));
        ASSERT_NE(effect, nullptr);
        effect->StartEffect(player);
        // The effect is started with the player but attached to the player's opponent, the one
        // being wrapped, so it moves along with that fighter.
        EXPECT_EQ(effect->transform()->parent(), npc->transform());
        EXPECT_FLOAT_EQ(effect->transform()->localScale.x, c.scale);
        engine::Ref<SilkEffect> alive(effect);
        Frames(3);
        EXPECT_TRUE(alive);
        // Nothing stops the wrap directly. It watches the clip its victim is playing and ends
        // itself once another one runs, here within two frames.
        npc->PlayAnimation(npc->animInfo->stunAnim);
        Frames(2);
        EXPECT_FALSE(alive);
        engine::DestroyImmediate(player->gameObject());
        engine::DestroyImmediate(npc->gameObject());
    }
}

TEST_F(FighterServicesTest, ParticleEffectsEndByTheirTimerOrTheirParticles) {
    Pair();
    auto* spark = engine::Resources::Load<ParticleEffect>("Effects/HitSpark");
    ASSERT_NE(spark, nullptr);
    auto* fx = dynamic_cast<ParticleEffect*>(PoolManager::I()->GetEffect(spark));
    engine::Ref<ParticleEffect> alive(fx);
    fx->StartEffect(player);
    Frames(10);  // 0.2 s of a 0.3 s spark
    EXPECT_TRUE(alive);
    // Together with the ten frames before, this makes 0.4 s, past the spark's 0.3 s. The copy has
    // no pool to return to, so it is destroyed and the reference turns false.
    Frames(10);
    EXPECT_FALSE(alive);

    // With an object to show, the timer decides.
    auto* timed = dynamic_cast<ParticleEffect*>(PoolManager::I()->GetEffect(spark));
    // Giving the effect an object to show hands its end over to the timer. It is still there after
    // 0.8 s, long after its particles are done at 0.3 s, and gone by 1.1 s with the timer at 1 s.
    timed->objEffect = timed->gameObject();
    timed->durationHideEffect = 1.f;
    engine::Ref<ParticleEffect> timedAlive(timed);
    timed->StartEffect(player);
    Frames(40);
    EXPECT_TRUE(timedAlive);
    Frames(15);
    EXPECT_FALSE(timedAlive);
}

TEST_F(FighterServicesTest, AnEffectAFighterPoolsComesFromThatPoolAndEndsBackInIt) {
    Pair();
    auto* spark = engine::Resources::Load<ParticleEffect>("Effects/HitSpark");
    ASSERT_NE(spark, nullptr);
    PoolManager* pools = PoolManager::I();
    pools->CacheCharacterData(player);  // the fighter pools its hit sparks
    // The entry is checked with count before the index operator is used, which would otherwise
    // insert an empty pool and hand back null.
    ASSERT_EQ(pools->mObjectPool.count(spark), 1u);
    KivFramework::ObjectPool* pool = pools->mObjectPool[spark].get();
    const int free = pool->FreeCount();
    ASSERT_GT(free, 0);

    auto* fx = dynamic_cast<ParticleEffect*>(pools->GetEffect(spark));
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(pool->FreeCount(), free - 1);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    engine::Ref<ParticleEffect> alive(fx);
    fx->StartEffect(player);
    Frames(20);  // past the 0.3 s spark: hidden, kept for the next request
    // A pooled effect ends by being hidden and returned, not destroyed: the reference stays valid,
    // the object is inactive and the free count is back where it began.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(pool->FreeCount(), free);
    // The next request gets the very same object, so code that keeps a pointer to a finished
    // effect may find it in use for something else.
    EXPECT_EQ(pools->GetEffect(spark), fx);

    // Once no fighter holds it, a request is a fresh copy again.
    pools->FreeCharacterData(player);
    // With its last holder gone the template has no pool, so this request makes a new copy, and
    // that copy is destroyed when it ends.
    auto* fresh = dynamic_cast<ParticleEffect*>(pools->GetEffect(spark));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, fx);
    engine::Ref<ParticleEffect> freshAlive(fresh);
    fresh->StartEffect(player);
    Frames(20);
    EXPECT_FALSE(freshAlive);
}

TEST_F(FighterServicesTest, FreshSkillsAndEffectsAreCappedAndTheCapFreesAsTheyEnd) {
    Pair();
    auto* spark = engine::Resources::Load<ParticleEffect>("Effects/HitSpark");
    ASSERT_NE(spark, nullptr);
    PoolManager* pools = PoolManager::I();
    const size_t before = pools->LiveObjects();
    size_t made = 0;
    // The loop asks for 50 more than the cap allows. Refused requests return null and are not
    // counted, so the number made is the cap less what was alive beforehand.
    for (size_t i = 0; i < PoolManager::kMaxLiveObjects + 50; ++i) made += pools->GetEffect(spark) != nullptr;
    EXPECT_EQ(made, PoolManager::kMaxLiveObjects - before);
    EXPECT_EQ(pools->LiveObjects(), PoolManager::kMaxLiveObjects);
    // At least 50 requests are refused, but the log has one line for them all, so a flood of
    // effects does not become a flood of messages.
    EXPECT_EQ(Log().Count("are alive; 'HitSpark' and further ones are refused"), 1u);
    // Once copies end, requests are served again.
    std::vector<engine::Ref<engine::GameObject>> copies;
    for (auto* go : engine::GameObject::FindGameObjectsWithTag("Untagged"))
        if (go->GetComponent<ParticleEffect>() && !go->parent()) copies.emplace_back(go);
    // The copies are gathered first and destroyed afterwards, so the search is over before objects
    // disappear. The references are tested because one may have gone by the time its turn comes.
    for (auto& go : copies)
        if (go) engine::DestroyImmediate(go.get());
    EXPECT_LT(pools->LiveObjects(), PoolManager::kMaxLiveObjects);
    EXPECT_NE(pools->GetEffect(spark), nullptr);
}

}  // namespace
