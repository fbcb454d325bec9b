/*
 * Tests object pools that keep inactive copies of a template component under a pool object and
 * lend them out. CachePool or GetPool finds or creates the pool in a static registry keyed by
 * name, GetObject activates a free copy or makes one, and ReturnToPool deactivates it and puts it
 * back under the pool. An instance whose pool is gone destroys itself on return. Ref handles turn
 * false once their object is destroyed, and ordinary destruction lands at the end of a frame, so
 * the tests step before checking them.
 */
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "foundation/ObjectPool.h"
#include "foundation/PooledObject.h"

#include <functional>
#include <memory>
#include <utility>

using KivFramework::ObjectPool;
using KivFramework::PooledObject;

namespace {

// Runs a callback from inside a frame's Update.
struct Runner : engine::Behaviour {
    ENGINE_COMPONENT(Runner)
    std::function<void()> fn;
    void Update() override {
        // The callback is moved out before it is called, so it runs once and later frames find fn
        // empty.
        if (fn) std::exchange(fn, nullptr)();
    }
};

// A pooled component with a value that shows whether copies take over the template's data, and a
// counter that shows how often an instance was enabled.
struct Coin : PooledObject {
    ENGINE_COMPONENT(Coin)
    int value = 0;
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class ObjectPoolTest : public engine::testing::EngineTest {
protected:
    // The template is created detached and belongs to the fixture, so scene loads do not destroy
    // it. Its name "t" leads to the pool name "t Pool", which the tests use as registry key.
    void SetUp() override {
        EngineTest::SetUp();
        templateObj = engine::GameObject::CreateDetached("t");
        coin = templateObj->AddComponent<Coin>();
        coin->value = 7;
    }

    static bool InDontDestroyOnLoad(const engine::GameObject* go) {
        return go && go->scene() && go->scene()->name() == "DontDestroyOnLoad";
    }

    // Counts root objects across the loaded scenes, so a duplicate pool is found wherever it was
    // created.
    static int RootsNamed(const std::string& name) {
        int n = 0;
        for (engine::Scene* s : engine::SceneManager::LoadedScenes())
            for (engine::GameObject* root : s->GetRootGameObjects())
                if (root->name == name) ++n;
        return n;
    }

    std::unique_ptr<engine::GameObject> templateObj;
    // Points into templateObj and is valid for as long as that object lives.
    Coin* coin = nullptr;
};

TEST_F(ObjectPoolTest, CachePoolMakesOnePersistentPoolOfInactiveCopies) {
    ObjectPool* pool = ObjectPool::CachePool(coin, 5);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name, "t Pool");
    EXPECT_TRUE(InDontDestroyOnLoad(pool->gameObject()));
    EXPECT_EQ(coin->Pool, pool);
    EXPECT_EQ(ObjectPool::sPoolObjs.at("t Pool"), pool);

    ASSERT_EQ(pool->gameObject()->childCount(), 5);
    for (const auto& child : pool->gameObject()->children()) {
        EXPECT_FALSE(child->activeSelf());
        auto* c = child->GetComponent<Coin>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->value, 7);  // a copy of the template
        EXPECT_EQ(c->Pool, pool);
    }
    EXPECT_EQ(pool->cacheNum, 5);
    // The pool counts as used when cacheNum, the number of instances it tracks, differs from the
    // number of free ones; here both are 5.
    EXPECT_EQ(pool->FreeCount(), 5);
    EXPECT_FALSE(pool->IsPoolUsed());

    // Asking again reuses the pool and creates nothing.
    EXPECT_EQ(ObjectPool::CachePool(coin, 5), pool);
    EXPECT_EQ(ObjectPool::GetPool(coin), pool);
    EXPECT_EQ(RootsNamed("t Pool"), 1);
    EXPECT_EQ(pool->gameObject()->childCount(), 5);
}

TEST_F(ObjectPoolTest, GetObjectHandsOutLastCachedFirstThenCreates) {
    ObjectPool* pool = ObjectPool::CachePool(coin, 5);
    // A copy of the free list, because GetObject removes entries from the original.
    std::vector<engine::Ref<PooledObject>> cached = pool->availableObjects;

    // Free instances are taken from the end of the list, so index 4 goes out on the first call and
    // index 0 on the fifth.
    for (int i = 4; i >= 0; --i) {
        PooledObject* got = pool->GetObject();
        EXPECT_EQ(got, cached[static_cast<size_t>(i)].get()) << "call " << 5 - i;
        EXPECT_TRUE(got->gameObject()->activeSelf());
        EXPECT_EQ(got->gameObject()->parent(), pool->gameObject());  // stays under the pool
        EXPECT_TRUE(pool->IsPoolUsed());
    }
    EXPECT_EQ(pool->FreeCount(), 0);
    EXPECT_EQ(pool->cacheNum, 5);

    // With the free list empty the pool makes a new active instance, and cacheNum grows from 5 to
    // 6.
    PooledObject* sixth = pool->GetObject();
    ASSERT_NE(sixth, nullptr);
    for (const auto& c : cached) EXPECT_NE(c.get(), sixth);
    EXPECT_EQ(pool->cacheNum, 6);
    EXPECT_TRUE(sixth->gameObject()->activeSelf());
    EXPECT_EQ(sixth->gameObject()->parent(), pool->gameObject());
    EXPECT_EQ(sixth->Pool, pool);
    EXPECT_EQ(pool->gameObject()->childCount(), 6);
}

TEST_F(ObjectPoolTest, ReturningTwiceListsTheInstanceOnce) {
    ObjectPool* pool = ObjectPool::CachePool(coin, 2);
    engine::GameObject* user = engine::GameObject::Create("user");
    PooledObject* got = pool->GetObject();
    // Moved away from the pool, so the parent check below proves that returning brings it back.
    got->transform()->SetParent(user->transform());

    got->ReturnToPool();
    got->ReturnToPool();
    // One copy stayed free and one came back, which makes 2. Listing the second return as well
    // would make 3, and the same object could be lent out twice.
    EXPECT_EQ(pool->FreeCount(), 2);
    EXPECT_EQ(got->gameObject()->parent(), pool->gameObject());
    EXPECT_FALSE(got->gameObject()->activeSelf());
    EXPECT_FALSE(pool->IsPoolUsed());
    // And it is handed out again next.
    EXPECT_EQ(pool->GetObject(), got);
}

TEST_F(ObjectPoolTest, CachePoolBelowTheFreeCountOnlyResetsTheCount) {
    ObjectPool* pool = ObjectPool::CachePool(coin, 5);
    EXPECT_EQ(ObjectPool::CachePool(coin, 3), pool);
    EXPECT_EQ(pool->FreeCount(), 5);
    EXPECT_EQ(pool->gameObject()->childCount(), 5);
    EXPECT_EQ(pool->cacheNum, 3);
    EXPECT_TRUE(pool->IsPoolUsed());  // the count no longer matches the free list, as built
}

TEST_F(ObjectPoolTest, RemovePoolLeavesHandedOutInstancesToDestroyThemselves) {
    ObjectPool* pool = ObjectPool::CachePool(coin, 5);
    engine::Ref<ObjectPool> poolRef(pool);
    std::vector<engine::Ref<PooledObject>> freeOnes;
    engine::GameObject* user = engine::GameObject::Create("user");
    engine::Ref<PooledObject> a(pool->GetObject()), b(pool->GetObject());
    // Children are destroyed with their parent, so the two lent instances must leave the pool
    // object to outlive it.
    a->transform()->SetParent(user->transform());
    b->transform()->SetParent(user->transform());
    // Two of the five are out, so this holds the three that are expected to die with the pool.
    freeOnes = pool->availableObjects;
    ASSERT_EQ(freeOnes.size(), 3u);

    ObjectPool::RemovePool(coin);
    EXPECT_EQ(ObjectPool::sPoolObjs.count("t Pool"), 0u);
    Step();
    EXPECT_FALSE(poolRef);
    for (const auto& r : freeOnes) EXPECT_FALSE(r);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);

    // The pool no longer exists, so returning has nowhere to go and the instance destroys itself.
    a->ReturnToPool();
    b->ReturnToPool();
    Step();  // a destroy takes effect at the end of the frame
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);

    // Removing again, or removing an unknown pool, does nothing.
    ObjectPool::RemovePool(coin);
    // The cast selects the overload that takes a pool; a bare nullptr would not say which pointer
    // type is meant.
    ObjectPool::RemovePool(static_cast<ObjectPool*>(nullptr));
    EXPECT_TRUE(Log().Errors().empty());
}

TEST_F(ObjectPoolTest, RemovePoolInsideAFrameDestroysAtItsEnd) {
    ObjectPool* pool = ObjectPool::CachePool(coin, 3);
    engine::Ref<ObjectPool> poolRef(pool);
    engine::GameObject* user = engine::GameObject::Create("user");
    engine::Ref<PooledObject> out(pool->GetObject());
    out->transform()->SetParent(user->transform());
    auto* runner = user->AddComponent<Runner>();
    bool aliveDuringFrame = false;
    // Runs inside Update, where the removed pool is still alive. The registry entry is dropped,
    // but the object remains until the frame ends.
    runner->fn = [&] {
        ObjectPool::RemovePool(coin);
        aliveDuringFrame = static_cast<bool>(poolRef);
        // Returned in the same frame: it rejoins the dying pool and goes with it.
        out->ReturnToPool();
    };
    Step();
    EXPECT_TRUE(aliveDuringFrame);
    EXPECT_FALSE(poolRef);
    EXPECT_FALSE(out);
    EXPECT_EQ(ObjectPool::sPoolObjs.count("t Pool"), 0u);
}

TEST_F(ObjectPoolTest, HandedOutInstanceStillUnderThePoolGoesWithIt) {
    ObjectPool* pool = ObjectPool::CachePool(coin, 1);
    // Not reparented, unlike in the tests above, so the lent instance is still a child of the pool
    // object.
    engine::Ref<PooledObject> kept(pool->GetObject());
    ObjectPool::RemovePool(pool);
    Step();
    EXPECT_FALSE(kept);  // it was a child of the destroyed pool object
}

TEST_F(ObjectPoolTest, PoolSurvivesASceneChange) {
    engine::SceneManager::Register("Battle", [](engine::Scene&) {});
    engine::SceneManager::Register("Hub", [](engine::Scene&) { engine::GameObject::Create("HubRoot"); });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Battle"));
    ObjectPool* pool = ObjectPool::CachePool(coin, 3);
    engine::Ref<ObjectPool> poolRef(pool);
    engine::Ref<PooledObject> out(pool->GetObject());

    // Loading Hub replaces Battle, the scene that was active when the pool was created. The pool
    // lives in the persistent scene, and the lent instance survives because it is still its child.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Hub"));
    Step();
    ASSERT_TRUE(poolRef);
    EXPECT_TRUE(out);
    // Three were cached and one is out.
    EXPECT_EQ(pool->FreeCount(), 2);
    EXPECT_EQ(ObjectPool::GetPool(coin), pool);
    EXPECT_NE(pool->GetObject(), nullptr);
}

TEST_F(ObjectPoolTest, DestroyedRegisteredPoolIsRecreated) {
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    auto* custom = menu->AddComponent<ObjectPool>();
    // Registers a pool on an existing object in place of an automatic one, and links template and
    // pool in both directions.
    ObjectPool::UseCustomPool(coin, custom);
    EXPECT_EQ(ObjectPool::GetPool(coin), custom);
    EXPECT_EQ(coin->Pool, custom);
    EXPECT_EQ(custom->template_, coin);

    engine::Ref<PooledObject> fromCustom(custom->GetObject());
    ASSERT_TRUE(fromCustom);
    EXPECT_EQ(fromCustom->gameObject()->parent(), menu);
    // Detached from the menu so that it survives the menu's destruction and can be returned to a
    // dead pool later.
    fromCustom->transform()->SetParent(nullptr);

    engine::DestroyImmediate(menu);  // gone without RemovePool
    // The registry still holds an entry for the destroyed pool; GetPool has to notice that and
    // build a new one instead of returning it.
    ObjectPool* fresh = ObjectPool::GetPool(coin);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name, "t Pool");
    EXPECT_TRUE(InDontDestroyOnLoad(fresh->gameObject()));
    EXPECT_EQ(coin->Pool, fresh);

    // An instance of the dead pool destroys itself when returned.
    fromCustom->ReturnToPool();
    Step();
    EXPECT_FALSE(fromCustom);
}

TEST_F(ObjectPoolTest, GetPooledInstanceDrawsFromTheTemplatesPool) {
    Coin* first = coin->GetPooledInstance<Coin>();
    ASSERT_NE(first, nullptr);
    // The template remembers the pool it drew from, and it must be the same one the registry
    // returns.
    ObjectPool* pool = coin->poolInstanceForTemplate.get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool, ObjectPool::GetPool(coin));
    EXPECT_EQ(first->Pool, pool);
    EXPECT_EQ(first->value, 7);
    // OnEnable has run once, for the hand-out. Reset code placed there runs again on reuse, as the
    // count of 2 below shows.
    EXPECT_EQ(first->enables, 1);

    first->ReturnToPool();
    EXPECT_EQ(coin->GetPooledInstance<Coin>(), first);
    EXPECT_EQ(first->enables, 2);

    // After the pool is removed the template gets a new one.
    ObjectPool::RemovePool(coin);
    // The remembered pool was removed, so the template must not draw from it and gets a new one.
    Coin* next = coin->GetPooledInstance<Coin>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(coin->poolInstanceForTemplate.get(), nullptr);
    EXPECT_EQ(next->Pool, coin->poolInstanceForTemplate);
}

TEST_F(ObjectPoolTest, InstanceWithoutPoolDestroysItself) {
    engine::GameObject* loose = engine::GameObject::Create("loose");
    engine::Ref<Coin> c(loose->AddComponent<Coin>());
    Step();
    c->ReturnToPool();
    Step();
    EXPECT_FALSE(c);
}

TEST_F(ObjectPoolTest, FreeInstanceDestroyedBehindThePoolIsDropped) {
    ObjectPool* pool = ObjectPool::CachePool(coin, 3);
    // Kills the last free entry, the very one GetObject would hand out next.
    engine::DestroyImmediate(pool->availableObjects.back()->gameObject());
    EXPECT_FALSE(pool->IsPoolUsed());
    PooledObject* got = pool->GetObject();
    ASSERT_NE(got, nullptr);
    // Of three copies one is dead and one is lent, so 1 is free; the dead one also leaves
    // cacheNum, which drops from 3 to 2.
    EXPECT_EQ(pool->FreeCount(), 1);
    EXPECT_EQ(pool->cacheNum, 2);
    got->ReturnToPool();
    EXPECT_FALSE(pool->IsPoolUsed());
    // Refilling counts live instances only.
    ObjectPool::CachePool(coin, 3);
    // Two live instances are free at this point, so the refill creates one more.
    EXPECT_EQ(pool->FreeCount(), 3);
}

TEST_F(ObjectPoolTest, PoolWhoseTemplateDiedReturnsNone) {
    engine::GameObject* sceneTemplate = engine::GameObject::Create("s");
    auto* tmpl = sceneTemplate->AddComponent<Coin>();
    // GetPool creates the pool without copies, so the GetObject below needs the template to make
    // one.
    ObjectPool* pool = ObjectPool::GetPool(tmpl);
    engine::DestroyImmediate(sceneTemplate);
    EXPECT_EQ(pool->GetObject(), nullptr);
    EXPECT_TRUE(Log().Contains("the template is gone", engine::LogLevel::Error));
    // A failed creation must not be counted, or the pool would look used for good.
    EXPECT_EQ(pool->cacheNum, 0);
}

// The registry is static and would otherwise carry pointers from one engine run into the next.
TEST_F(ObjectPoolTest, EngineResetClearsTheRegistry) {
    ObjectPool::GetPool(coin);
    EXPECT_EQ(ObjectPool::sPoolObjs.size(), 1u);
    engine::Engine::Reset();
    EXPECT_TRUE(ObjectPool::sPoolObjs.empty());
}

TEST_F(ObjectPoolTest, OversizedCacheIsCapped) {
    // 1 << 30 is over a billion copies; the request is cut to 10000, and cacheNum takes the capped
    // number so that it matches the free list.
    ObjectPool* pool = ObjectPool::CachePool(coin, 1 << 30);
    EXPECT_EQ(pool->FreeCount(), 10000);
    EXPECT_EQ(pool->cacheNum, 10000);
    EXPECT_TRUE(Log().Contains("capped", engine::LogLevel::Warning));
}

}  // namespace
