/*
 * Tests three ways of reaching a single shared object: a component that is looked up in the scene
 * and created when none is found, a component that registers itself in its creation handler, and a
 * plain object that is not a component. The small types below record what their constructors and
 * handlers did. The tests compare those records with the pointers from I() and with the number of
 * root objects that carry the expected name. Destruction and scene loads are requested first and
 * checked after Step().
 */
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "foundation/ManualSingletonComponent.h"
#include "foundation/Singleton.h"
#include "foundation/SingletonComponent.h"

using namespace KivFramework;
using engine::GameObject;

namespace {

class Manager : public SingletonComponent<Manager> {
    ENGINE_COMPONENT(Manager)
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// A specialised service found through its base's accessor.
class SpecialManager : public Manager {
    ENGINE_COMPONENT(SpecialManager)
};

// Reaches itself through I() in its creation handler.
class SelfReaching : public SingletonComponent<SelfReaching> {
    ENGINE_COMPONENT(SelfReaching)
    SelfReaching* seen = nullptr;
    // This call re-enters I() while the outer I() is still creating the object. The instance has
    // to be known by then, or the inner call would create a second one.
    void Awake() override { seen = I(); }
};

class Registered : public ManualSingletonComponent<Registered> {
    ENGINE_COMPONENT(Registered)
};

// Does its own work at creation and calls the base's handler first.
class RegisteredWithWork : public ManualSingletonComponent<RegisteredWithWork> {
    ENGINE_COMPONENT(RegisteredWithWork)
    bool worked = false;
    void Awake() override {
        // The override replaces the base's handler, which does the registering, so it must call
        // that handler itself for I() to find this object.
        ManualSingletonComponent<RegisteredWithWork>::Awake();
        worked = true;
    }
};

struct Plain : Singleton<Plain> {
    // A static count, so it outlasts each Plain object and can show that a second one was built.
    static inline int constructed = 0;
    int value = 0;
    Plain() { ++constructed; }
};

// Looks at the roots of the loaded scenes only; an object of the same name under a parent is not
// counted.
int CountNamed(const std::string& name) {
    int n = 0;
    for (auto* scene : engine::SceneManager::LoadedScenes())
        for (auto* root : scene->GetRootGameObjects())
            if (root->name == name) ++n;
    return n;
}

using SingletonTest = engine::testing::EngineTest;

TEST_F(SingletonTest, CreatesOneNamedObjectOnDemandAndReusesIt) {
    EXPECT_FALSE(Manager::IsInstanceValid());
    Manager* m = Manager::I();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "[@Manager]");
    EXPECT_EQ(m->awakes, 1);
    EXPECT_TRUE(Manager::IsInstanceValid());
    EXPECT_EQ(Manager::I(), m);
    EXPECT_EQ(Manager::instance(), m);
    EXPECT_EQ(CountNamed("[@Manager]"), 1);
    EXPECT_EQ(m->gameObject()->scene(), engine::SceneManager::GetActiveScene());
}

TEST_F(SingletonTest, FindsAnActiveComponentInTheSceneIncludingASubclass) {
    auto* inactive = GameObject::Create("inactive");
    inactive->AddComponent<Manager>();
    // The search has to pass over this Manager. It was made first, so accepting inactive objects
    // could return it in place of the subclass.
    inactive->SetActive(false);
    auto* holder = GameObject::Create("holder");
    auto* child = GameObject::Create("child", holder);
    auto* special = child->AddComponent<SpecialManager>();
    EXPECT_FALSE(Manager::IsInstanceValid());  // asking whether valid never searches
    EXPECT_EQ(Manager::I(), special);
    EXPECT_EQ(CountNamed("[@Manager]"), 0);
}

TEST_F(SingletonTest, ADestroyedInstanceIsMissingAndTheNextAccessCreatesAnother) {
    Manager* first = Manager::I();
    engine::Destroy(first->gameObject());
    Step();
    EXPECT_FALSE(Manager::IsInstanceValid());
    Manager* second = Manager::I();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name, "[@Manager]");
    EXPECT_EQ(CountNamed("[@Manager]"), 1);
}

TEST_F(SingletonTest, TheCreatedObjectDoesNotSurviveASceneChange) {
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    // The result is not needed; the call only puts the object into the scene that is about to be
    // replaced.
    Manager::I();
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_FALSE(Manager::IsInstanceValid());
    EXPECT_EQ(CountNamed("[@Manager]"), 0);
}

TEST_F(SingletonTest, ACreationHandlerThatAsksForItselfGetsItselfAndNoSecondObject) {
    SelfReaching* s = SelfReaching::I();
    EXPECT_EQ(s->seen, s);
    EXPECT_EQ(CountNamed("[@SelfReaching]"), 1);
}

TEST_F(SingletonTest, ManualSingletonKeepsTheFirstAndIsEmptyOnceItDies) {
    EXPECT_EQ(Registered::I(), nullptr);
    auto* first = GameObject::Create("first")->AddComponent<Registered>();
    auto* second = GameObject::Create("second")->AddComponent<Registered>();
    EXPECT_EQ(Registered::I(), first);
    // Destroying an instance that was never the registered one must not clear the slot that
    // `first` holds.
    engine::Destroy(second->gameObject());
    Step();
    EXPECT_EQ(Registered::I(), first);
    // Made while `first` still holds the slot, so it is not registered, and it is not promoted
    // when `first` dies.
    auto* third = GameObject::Create("third")->AddComponent<Registered>();
    engine::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(Registered::I(), nullptr);  // even though `third` lives
    EXPECT_NE(third->gameObject(), nullptr);
    EXPECT_EQ(CountNamed("[@Registered]"), 0);  // never creates
}

TEST_F(SingletonTest, ManualSingletonRegistersAtCreationEvenWhenTheSubclassWorksToo) {
    auto* go = GameObject::Create("later");
    go->SetActive(false);
    auto* c = go->AddComponent<RegisteredWithWork>();
    EXPECT_EQ(RegisteredWithWork::I(), nullptr);  // created only when first active
    go->SetActive(true);
    EXPECT_EQ(RegisteredWithWork::I(), c);
    EXPECT_TRUE(c->worked);
}

TEST_F(SingletonTest, PlainSingletonIsMadeOnceAndAFreshEngineMakesANewOne) {
    Plain::constructed = 0;
    Plain::I()->value = 5;
    EXPECT_EQ(Plain::instance(), Plain::I());
    EXPECT_EQ(Plain::I()->value, 5);
    EXPECT_EQ(Plain::constructed, 1);
    // The reset drops the old object: the next I() gives value 0 instead of 5, and the count goes
    // from 1 to 2.
    engine::Engine::Reset();
    EXPECT_EQ(Plain::I()->value, 0);
    EXPECT_EQ(Plain::constructed, 2);
}

}  // namespace
