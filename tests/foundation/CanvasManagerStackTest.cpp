/*
 * Exercises the screen stack through its static interface: building the layer roots, opening and
 * closing screens, reusing cached instances, loading over frames, and placing the loading overlay
 * and banner strip. A push takes a closed instance from the cache or loads a template, activates
 * it, runs Init and tells listeners; a pop deactivates the screen and returns it to the cache, or
 * destroys it on request. The tests follow this path through the shared journal, the log, the
 * cache map and fields on the test screens. Tests that check a destroyed object or an asynchronous
 * load step a frame first.
 */
#include "engine/os/Platform.h"
#include "engine/ui/Press.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/SystemLoadingPopup.h"
#include "tests/foundation/CanvasManagerTestKit.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace uistack;
using engine::GameObject;
using engine::RectTransform;

namespace {

// Reduces screens to their identifiers, keeping the order, so one comparison checks both content
// and order and a failure prints readable names.
std::vector<std::string> Names(const std::vector<BaseUIMenu*>& screens) {
    std::vector<std::string> out;
    for (auto* s : screens) out.push_back(s->UIIdentifier);
    return out;
}

TEST_F(UiStackTest, BuildsFourLayerRootsUnderTheUiRootAndAnAdsAreaBesideIt) {
    RectTransform* ui = CanvasManager::UIRectTrans();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->gameObject()->name, "UI");
    EXPECT_EQ(ui->gameObject()->parent(), canvasObject);
    ASSERT_EQ(ui->childCount(), 4);
    const char* names[] = {"Background", "Menu", "Popup", "AlwaysOnTop"};
    // The loop index serves both as child position and as eUILayer value, so the order of the
    // roots must match the enum. Adding or moving a layer means changing both, and the names
    // above.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ui->GetChild(i)->gameObject()->name, names[i]);
        EXPECT_EQ(CanvasManager::LayerRoot(static_cast<eUILayer>(i)), RectTransform::Of(ui->GetChild(i)));
        EXPECT_EQ(RectTransform::Of(ui->GetChild(i))->size(), engine::Vector2(1080, 1920));
    }
    ASSERT_NE(CanvasManager::AdsRectTrans(), nullptr);
    EXPECT_EQ(CanvasManager::AdsRectTrans()->gameObject()->name, "Ads");
    EXPECT_EQ(CanvasManager::AdsRectTrans()->gameObject()->parent(), canvasObject);
    EXPECT_EQ(CanvasManager::UICanvas(), canvasObject->GetComponent<engine::Canvas>());
    // Height over width of the 1080 by 1920 screen, about 1.78.
    EXPECT_FLOAT_EQ(CanvasManager::ScreenScale, 1920.f / 1080.f);

    // A screen opens under its layer's root.
    TestScreen* popup = Push("Popup/RatePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->parent(), CanvasManager::LayerRoot(eUILayer::Popup)->gameObject());
    EXPECT_EQ(popup->UIIdentifier, "Popup/RatePopup");
}

TEST_F(UiStackTest, AStackMadeOnDemandBuildsItsOwnCanvas) {
    // The reset drops the canvas made by the fixture, so from here on the test reaches the canvas
    // through I() and not through canvasObject.
    engine::Engine::Reset();  // no canvas object this time
    RegisterScreen("Popup/RatePopup");
    // The push comes before the first call of I() in this test, so opening a screen is enough to
    // bring the manager into being.
    TestScreen* s = Push("Popup/RatePopup");
    ASSERT_NE(s, nullptr);
    CanvasManager* made = CanvasManager::I();
    EXPECT_EQ(made->gameObject()->name, "[@CanvasManager]");
    EXPECT_NE(made->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(CanvasManager::LayerRoot(eUILayer::Popup)->size(), engine::Vector2(1080, 1920));
}

TEST_F(UiStackTest, ACachedScreenComesBackAsTheSameInstanceWithItsFields) {
    TestScreen* first = Push("Popup/RatePopup", {42, std::string("reason")});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lastParams.size(), 2u);
    // Marks the instance. A freshly loaded copy would not carry the 7, so finding it later shows
    // that the cache kept the object itself and not just its name.
    first->value = 7;
    ASSERT_TRUE(CanvasManager::Pop("Popup/RatePopup"));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(CachedCount("Popup/RatePopup"), 1u);
    EXPECT_EQ(CanvasManager::GetUIStackCount(eUILayer::Popup), 0);

    TestScreen* again = Push("Popup/RatePopup");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->value, 7);
    // Init runs at each opening, also for a cached instance, and gets the parameters of that push:
    // the two from the first opening are gone. Screens must therefore set up again whatever
    // depends on parameters, while other fields keep their old values.
    EXPECT_EQ(again->inits, 2);
    EXPECT_TRUE(again->lastParams.empty());
    EXPECT_TRUE(again->gameObject()->activeSelf());
    // Opening takes the instance out of the cache, so a screen is either open or cached, not both.
    EXPECT_EQ(CachedCount("Popup/RatePopup"), 0u);
    EXPECT_EQ(CanvasManager::GetMenu("Popup/RatePopup"), first);
}

TEST_F(UiStackTest, PushingAnOpenIdentifierOpensASecondInstanceAndPopClosesTheOlder) {
    TestScreen* a = Push("Popup/RatePopup");
    // The first instance is open and so not in the cache, which forces a second load.
    TestScreen* b = Push("Popup/RatePopup");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(CanvasManager::GetUIStackCount(eUILayer::Popup), 2);
    // Lookup by identifier finds the oldest open instance, and Pop by identifier closes that same
    // one. To close a particular instance, use PopSelf.
    EXPECT_EQ(CanvasManager::IsSpecificUIShown("Popup/RatePopup"), a);

    ASSERT_TRUE(CanvasManager::Pop("Popup/RatePopup"));
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(CanvasManager::IsSpecificUIShown("Popup/RatePopup"), b);
    // The closed one is what the next push hands back.
    EXPECT_EQ(Push("Popup/RatePopup"), a);
}

TEST_F(UiStackTest, AMenuPushClosesEveryPopupNewestFirstBeforeActivating) {
    // Cached and closed, so the push below is what activates it.
    ASSERT_TRUE(CanvasManager::PopSelf(Push("Menu/HubMenu")));
    TestScreen* rate = Push("Popup/RatePopup");
    TestScreen* win = Push("Popup/WinPopup");
    ASSERT_TRUE(rate && win);
    // Drops the entries of the setup, so the journal holds just what the menu push causes.
    Journal().clear();
    TestScreen* hub = Push("Menu/HubMenu");
    ASSERT_NE(hub, nullptr);
    // The popups are closed in full, newest first, before the menu is enabled. For each popup the
    // pop hook runs while its object is still active, and for the menu, enabling comes before
    // Init.
    const std::vector<std::string> want = {"WinPopup pop", "WinPopup disable", "RatePopup pop",
                                           "RatePopup disable", "HubMenu enable", "HubMenu init"};
    EXPECT_EQ(Journal(), want);
    EXPECT_FALSE(CanvasManager::IsPopupShown());

    // A popup over the menu stays; a second Menu push does not wait for a popup that refuses.
    TestScreen* stubborn = Push("Popup/RatePopup");
    // A popup may refuse to close. The menu push still succeeds, so code that runs after it cannot
    // take for granted that no popup is open.
    stubborn->refusePop = true;
    EXPECT_NE(Push("Menu/BattleMenu"), nullptr);
    EXPECT_TRUE(CanvasManager::IsPopupShown());
    // HubMenu stays open beneath BattleMenu: a menu push closes popups, not older menus.
    EXPECT_EQ(CanvasManager::GetUIStackCount(eUILayer::Menu), 2);
}

TEST_F(UiStackTest, APushActivatesAppendsInitsResetsTimeMovesLastThenAnnounces) {
    TestScreen* rate = Push("Popup/RatePopup");
    ASSERT_NE(Push("Popup/WinPopup"), nullptr);
    // A value that no opening would produce by itself in this test, so each later reading tells
    // whether the reset has happened yet.
    rate->MenuActiveTime = 3.5f;
    ASSERT_TRUE(CanvasManager::PopSelf(rate));  // stays the first child of the layer root

    std::vector<std::string> announced;
    bool lastWhenAnnounced = false;
    float timeWhenAnnounced = -1.f;
    // The listener records the state at the moment of the announcement, since checking after Push
    // returns could not tell what was already done when listeners ran.
    CanvasManager::EventOnMenuPushed.Add([&](BaseUIMenu* s) {
        announced.push_back(s->UIIdentifier);
        auto* t = static_cast<TestScreen*>(s);
        lastWhenAnnounced = t->IsLastSibling();
        timeWhenAnnounced = t->MenuActiveTime;
    });
    Journal().clear();
    ASSERT_EQ(Push("Popup/RatePopup"), rate);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"RatePopup enable", "RatePopup init"}));
    EXPECT_TRUE(rate->listedAtInit);
    EXPECT_FLOAT_EQ(rate->activeTimeAtInit, 3.5f);  // Init sees the previous opening's time
    // WinPopup still follows it among the children during Init; the move to the end comes after.
    // Init must not rely on its screen being drawn in front yet, nor on a cleared active time.
    EXPECT_FALSE(rate->lastSiblingAtInit);
    EXPECT_EQ(announced, std::vector<std::string>{"Popup/RatePopup"});
    EXPECT_TRUE(lastWhenAnnounced);
    EXPECT_FLOAT_EQ(timeWhenAnnounced, 0.f);
}

TEST_F(UiStackTest, PopsAnnounceTheScreenAlsoWhenDestroying) {
    TestScreen* rate = Push("Popup/RatePopup");
    // The weak reference turns false once the object is gone, which a raw pointer could not show.
    engine::Ref<TestScreen> ref(rate);
    std::vector<BaseUIMenu*> popped;
    CanvasManager::EventOnMenuPopped.Add([&](BaseUIMenu* s) { popped.push_back(s); });
    ASSERT_TRUE(CanvasManager::PopSelf(rate, /*destroy=*/true));
    EXPECT_EQ(popped, std::vector<BaseUIMenu*>{rate});
    EXPECT_EQ(CachedCount("Popup/RatePopup"), 0u);
    // Destruction is checked after a frame has passed, not right after the pop.
    Step();
    EXPECT_FALSE(ref);
    // The next push loads the template again.
    TestScreen* fresh = Push("Popup/RatePopup");
    ASSERT_NE(fresh, nullptr);
    // One Init call means a new object; a reused one would show two.
    EXPECT_EQ(fresh->inits, 1);
}

TEST_F(UiStackTest, AScreenWhoseInitThrowsIsClosedAgainAndNotAnnounced) {
    RegisterScreen("Popup/BrokenPopup", {.throwOnInit = true});
    TestScreen* rate = Push("Popup/RatePopup");
    ASSERT_NE(rate, nullptr);
    std::vector<BaseUIMenu*> pushed;
    const uint64_t listening =
        CanvasManager::EventOnMenuPushed.Add([&](BaseUIMenu* s) { pushed.push_back(s); });

    EXPECT_EQ(Push("Popup/BrokenPopup"), nullptr);
    EXPECT_TRUE(
        Log().Contains("the Init of 'Popup/BrokenPopup' failed: half set up", engine::LogLevel::Error));
    // A failed Init keeps the screen from being announced, so listeners do not see a half set up
    // one.
    EXPECT_TRUE(pushed.empty());
    EXPECT_EQ(Names(CanvasManager::GetAllOpenedUI()), std::vector<std::string>{"Popup/RatePopup"});
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), rate);
    // The failed instance is put back into the cache, not destroyed, so the next push of this
    // identifier gets the same object along with whatever its Init had changed.
    ASSERT_EQ(CachedCount("Popup/BrokenPopup"), 1u);
    // The count of one just checked makes back() the broken instance itself.
    TestScreen* broken = dynamic_cast<TestScreen*>(CanvasManager::UICached["Popup/BrokenPopup"].back().get());
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->gameObject()->activeSelf());

    // Mended, the same instance opens from the cache.
    broken->throwOnInit = false;
    EXPECT_EQ(Push("Popup/BrokenPopup"), broken);
    EXPECT_EQ(pushed, std::vector<BaseUIMenu*>{broken});
    // The attempt that threw counts too, so the two calls are the failed one and the good one.
    EXPECT_EQ(broken->inits, 2);
    CanvasManager::EventOnMenuPushed.Remove(listening);
}

TEST_F(UiStackTest, AListenerThatThrowsLeavesThePushOrPopDone) {
    const uint64_t onPush =
        CanvasManager::EventOnMenuPushed.Add([](BaseUIMenu*) { throw std::runtime_error("push listener"); });
    const uint64_t onPop =
        CanvasManager::EventOnMenuPopped.Add([](BaseUIMenu*) { throw std::runtime_error("pop listener"); });
    // By the time listeners run the screen is already open, so an exception from one is caught and
    // logged, and Push still returns the screen.
    TestScreen* rate = Push("Popup/RatePopup");
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(Log().Contains("a listener of the push of 'Popup/RatePopup' failed: push listener",
                               engine::LogLevel::Error));
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), rate);
    EXPECT_FLOAT_EQ(rate->MenuActiveTime, 0.f);

    ASSERT_TRUE(CanvasManager::PopSelf(rate));
    EXPECT_TRUE(Log().Contains("a listener of the pop of 'Popup/RatePopup' failed: pop listener",
                               engine::LogLevel::Error));
    EXPECT_EQ(CanvasManager::GetUIStackCount(eUILayer::Popup), 0);
    EXPECT_EQ(CachedCount("Popup/RatePopup"), 1u);

    // A destroying pop still destroys.
    TestScreen* again = Push("Popup/RatePopup");
    engine::Ref<TestScreen> ref(again);
    // The throwing pop listener is still attached here, so this checks that the destroying step is
    // reached despite the exception.
    ASSERT_TRUE(CanvasManager::PopSelf(again, /*destroy=*/true));
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(CanvasManager::GetUIStackCount(eUILayer::Popup), 0);
    CanvasManager::EventOnMenuPushed.Remove(onPush);
    CanvasManager::EventOnMenuPopped.Remove(onPop);
}

TEST_F(UiStackTest, ClosingWhatIsNotOpenOrPushingWhatDoesNotExistFailsQuietly) {
    TestScreen* rate = Push("Popup/RatePopup");
    ASSERT_TRUE(CanvasManager::Pop("Popup/RatePopup"));
    struct Case {
        const char* name;
        std::function<bool()> call;
    };
    // Closures delay each call until the loop runs it under its own trace name. Each returns false
    // when all is well; the last one therefore asks whether the cached count has moved away from
    // 1, as a second return to the cache would make it 2.
    const Case falseCases[] = {
        {"PopSelf of a closed screen, its layer empty", [&] { return CanvasManager::PopSelf(rate); }},
        {"PopSelf of nullptr", [] { return CanvasManager::PopSelf(nullptr); }},
        {"Pop of an identifier never pushed", [] { return CanvasManager::Pop("Popup/Nothing"); }},
        {"the base Pop of a closed screen changes nothing", [&] {
             rate->BaseUIMenu::Pop();
             return CachedCount("Popup/RatePopup") != 1u;
         }},
    };
    for (const auto& c : falseCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call());
    }
    // The layer holds another screen, not this one.
    ASSERT_NE(Push("Popup/WinPopup"), nullptr);
    // The same refusal as in the first case, now with a layer that is not empty: the screen itself
    // must be found there, not just some screen.
    EXPECT_FALSE(CanvasManager::PopSelf(rate));
    EXPECT_EQ(CachedCount("Popup/RatePopup"), 1u);

    Log().Clear();
    EXPECT_EQ(CanvasManager::Push("Popup/Missing"), nullptr);
    EXPECT_TRUE(Log().Contains("UI/Popup/Missing", engine::LogLevel::Error));
    // The failed load leaves a key without instances, so a key in UICached does not prove that a
    // screen is cached; look at the size of the entry.
    EXPECT_EQ(CanvasManager::UICached.count("Popup/Missing"), 1u);  // the empty entry stays
    // One identifier has an empty entry and the other has none. PushNoneCache gives nullptr for
    // both, as it opens only what is already cached.
    EXPECT_EQ(CanvasManager::PushNoneCache("Popup/Missing"), nullptr);
    EXPECT_EQ(CanvasManager::PushNoneCache("Popup/NeverCached"), nullptr);
    EXPECT_TRUE(Log().Contains("nothing cached", engine::LogLevel::Error));
    // GetMenu loads nothing.
    EXPECT_EQ(CanvasManager::GetMenu("Popup/WinPopupToo"), nullptr);
    // The lookup must not add an entry either, as indexing the map with [] would.
    EXPECT_EQ(CanvasManager::UICached.count("Popup/WinPopupToo"), 0u);
}

TEST_F(UiStackTest, IdentifiersOfAnyContentAreKeptAsText) {
    // Mixes non-ASCII letters, markup, quotes and great length, to show that the identifier is
    // stored and compared unchanged.
    const std::string odd = "Popup/Ünï <b>code</b> \"q\" " + std::string(3000, 'x');
    RegisterScreen(odd);
    TestScreen* s = Push(odd);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->UIIdentifier, odd);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(odd), s);
    EXPECT_TRUE(CanvasManager::Pop(odd));
    // Texts that are no resource path at all only log.
    for (const std::string& bad : {std::string(""), std::string("../../etc/passwd"), std::string("/abs"),
                                   std::string("Popup/\0zero", 11), std::string(100000, '/')}) {
        // One of these texts contains a zero byte. Its length is given as 11, which is 6 for the
        // prefix, 1 for the zero byte and 4 for the rest; without it the string would end at the
        // zero byte.
        EXPECT_EQ(CanvasManager::Push(bad), nullptr);
    }
    EXPECT_EQ(CanvasManager::GetAllOpenedUI().size(), 0u);
}

TEST_F(UiStackTest, DestroyAllUICanDestroyKeepsOpenAndNonDestroyableInstances) {
    // An open destroyable screen with nothing cached: it survives and its entry stays.
    TestScreen* tipOpen = Push("Popup/TipPopup");
    // A destroyable identifier with one open and one closed instance.
    TestScreen* bigClosed = Push("Popup/BigPopup");
    // Pushed while the first instance is still open, so the two are separate objects. Closing the
    // first then leaves one cached and one open under the same identifier.
    TestScreen* bigOpen = Push("Popup/BigPopup");
    ASSERT_TRUE(CanvasManager::PopSelf(bigClosed));
    // A non-destroyable closed screen.
    TestScreen* rate = Push("Popup/RatePopup");
    rate->value = 5;
    ASSERT_TRUE(CanvasManager::PopSelf(rate));

    engine::Ref<TestScreen> bigClosedRef(bigClosed);
    CanvasManager::DestroyAllUICanDestroy();
    // Lets the destruction take effect before the weak reference is read.
    Step();
    EXPECT_FALSE(bigClosedRef);
    EXPECT_TRUE(tipOpen->gameObject()->activeSelf());
    EXPECT_TRUE(bigOpen->gameObject()->activeSelf());
    // This entry was already empty before the cleanup and is kept, while the BigPopup entry is
    // removed because the cleanup emptied it.
    EXPECT_EQ(CanvasManager::UICached.count("Popup/TipPopup"), 1u);
    EXPECT_EQ(CanvasManager::UICached.count("Popup/BigPopup"), 0u);  // emptied, so forgotten
    // Being closed is not enough to be destroyed: RatePopup was closed as well, but is not marked
    // as destroyable, and so returns with its value of 5.
    EXPECT_EQ(Push("Popup/RatePopup"), rate);
    EXPECT_EQ(rate->value, 5);

    // Closing the surviving instance makes its entry again and the next push reuses it.
    ASSERT_TRUE(CanvasManager::PopSelf(bigOpen));
    EXPECT_EQ(CachedCount("Popup/BigPopup"), 1u);
    EXPECT_EQ(Push("Popup/BigPopup"), bigOpen);
}

TEST_F(UiStackTest, QueriesSeeLayersUpwardAndScreensOldestFirst) {
    TestScreen* hub = Push("Menu/HubMenu");
    TestScreen* rate = Push("Popup/RatePopup");
    TestScreen* win = Push("Popup/WinPopup");
    TestScreen* back = Push("Popup/Backdrop");
    // Backdrop was pushed last yet is listed first, because the layers are walked from the bottom
    // up and push order counts only within a layer.
    EXPECT_EQ(Names(CanvasManager::GetAllOpenedUI()),
              (std::vector<std::string>{"Popup/Backdrop", "Menu/HubMenu", "Popup/RatePopup", "Popup/WinPopup"}));
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), win);
    // Passing a layer ignores what is open above it, here the two popups.
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Menu), hub);
    EXPECT_EQ(CanvasManager::GetCurrentMenuByLayer(eUILayer::Popup), win);
    // The ByLayer form looks at one layer alone and gives nullptr when that layer is empty.
    EXPECT_EQ(CanvasManager::GetCurrentMenuByLayer(eUILayer::AlwaysOnTop), nullptr);
    EXPECT_EQ(CanvasManager::GetUIStackCount(eUILayer::Popup), 2);
    EXPECT_TRUE(CanvasManager::IsPopupShown());
    TestScreen* top = Push("Popup/TopBanner");
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), top);

    Journal().clear();
    // Closes WinPopup, the newer of the two popups, and leaves RatePopup as the top of its layer.
    CanvasManager::PopTop(eUILayer::Popup);
    EXPECT_EQ(Journal().front(), "WinPopup pop");
    CanvasManager::PopAllLayer(eUILayer::Background);
    EXPECT_FALSE(back->gameObject()->activeSelf());
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Popup), rate);

    // A screen destroyed behind the stack's back drops out of it.
    engine::DestroyImmediate(rate->gameObject());
    EXPECT_EQ(CanvasManager::GetUIStackCount(eUILayer::Popup), 0);
    // With the popup layer empty, the search goes on downward and finds the menu. The given layer
    // is thus the highest one searched, not the only one; TopBanner is still open above and is not
    // returned.
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Popup), hub);
}

TEST_F(UiStackTest, AdoptedScreensAndPreBuiltOnesAreHandedOutFromTheCache) {
    GameObject* go = engine::ui::CreateObject("SceneScreen", CanvasManager::LayerRoot(eUILayer::Popup)->gameObject());
    auto* placed = go->AddComponent<TestScreen>();
    // An object already in the scene has no identifier from a push, so it gets its object name,
    // and it is deactivated to wait like any closed screen.
    CanvasManager::AddUIToCache(placed);
    EXPECT_EQ(placed->UIIdentifier, "SceneScreen");
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(CanvasManager::Push("SceneScreen"), placed);

    // A pre-build leaves the new instance as the template was; a second one caches nothing.
    TestScreen* built = dynamic_cast<TestScreen*>(CanvasManager::TryCacheUI("Popup/WinPopup"));
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->gameObject()->activeSelf());
    // Here nullptr means that an instance is already cached, not that loading failed, so callers
    // must not treat it as an error.
    EXPECT_EQ(CanvasManager::TryCacheUI("Popup/WinPopup"), nullptr);
    EXPECT_EQ(CachedCount("Popup/WinPopup"), 1u);
    EXPECT_EQ(Push("Popup/WinPopup"), built);
    RegisterScreen("Popup/StoredInactive", {.active = false});
    BaseUIMenu* stored = CanvasManager::TryCacheUI("Popup/StoredInactive");
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->gameObject()->activeSelf());
    // The template is stored inactive, so the push has to activate the instance itself.
    EXPECT_EQ(CanvasManager::Push("Popup/StoredInactive"), stored);
    EXPECT_TRUE(stored->gameObject()->activeSelf());
}

TEST_F(UiStackTest, InitSetsTheRootAndPushesTheFirstScreen) {
    EXPECT_EQ(CanvasManager::Init("Screens/", ""), nullptr);
    EXPECT_EQ(CanvasManager::DefaultDataPath, "Screens/");
    // The data path is put before the identifier, so the same identifier now points under
    // Screens/, where no screen is registered.
    EXPECT_EQ(CanvasManager::Push("Popup/RatePopup"), nullptr);  // registered under "UI/"
    BaseUIMenu* first = CanvasManager::Init("UI/", "Menu/HubMenu");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), first);
}

TEST_F(UiStackTest, AsyncVariantsLoadOnALaterFrame) {
    engine::Task<BaseUIMenu*> cached = CanvasManager::TryCacheUIAsync("Popup/WinPopup");
    // The load needs a frame even for a registered template, so the result may be read only once
    // IsDone is true.
    EXPECT_FALSE(cached.IsDone());
    Step();
    ASSERT_TRUE(cached.IsDone());
    ASSERT_NE(cached.Result(), nullptr);
    // Unlike the synchronous pre-build, which leaves the instance as its template was.
    EXPECT_FALSE(cached.Result()->gameObject()->activeSelf());  // deactivated by default

    engine::Task<BaseUIMenu*> pushed = CanvasManager::PushAsync("Popup/RatePopup", {1});
    BaseUIMenu* fromCallback = nullptr;
    int calls = 0;
    // WinPopup was cached above, so the callback runs inside this very call, before PushAsync
    // returns. Anything the callback uses must be ready beforehand.
    CanvasManager::PushAsync("Popup/WinPopup", {}, [&](BaseUIMenu* s) {
        fromCallback = s;
        ++calls;
    });
    // Already cached: the callback form opens without waiting.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fromCallback, cached.Result());
    Step();
    // RatePopup was not cached, so its push is complete only after the frame.
    ASSERT_TRUE(pushed.IsDone());
    auto* rate = dynamic_cast<TestScreen*>(pushed.Result());
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->gameObject()->activeSelf());
    EXPECT_EQ(rate->lastParams.size(), 1u);

    engine::Task<BaseUIMenu*> missing = CanvasManager::PushAsync("Popup/Missing");
    BaseUIMenu* hub = nullptr;
    CanvasManager::InitAsync("UI/", "Menu/HubMenu", [&](BaseUIMenu* s) { hub = s; });
    Steps(2);
    EXPECT_TRUE(missing.IsDone());
    // A failed load still finishes its task, with nullptr as the result, so waiting code does not
    // hang but must check for null.
    EXPECT_EQ(missing.Result(), nullptr);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->UIIdentifier, "Menu/HubMenu");
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Menu), hub);
}

TEST_F(UiStackTest, TheLoadingOverlayCoversEverythingAndCyclesItsDots) {
    TestScreen* rate = Push("Popup/RatePopup");
    Step();
    // Shows that the button can be pressed without the overlay, so the failed press further down
    // is due to the overlay alone.
    EXPECT_TRUE(engine::ui::Press(rate->gameObject(), "Button"));

    EXPECT_FALSE(CanvasManager::IsSystemLoadingScreenShowing());
    CanvasManager::ShowSystemLoadingPopup(true);
    GameObject* overlay = CanvasManager::SystemLoadingPopupObject();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->name, "SystemLoadingPopup");
    EXPECT_EQ(overlay->parent(), canvasObject);
    EXPECT_TRUE(CanvasManager::IsSystemLoadingScreenShowing());
    // The overlay is not part of the stack: only RatePopup is counted, although the overlay is
    // showing.
    EXPECT_TRUE(CanvasManager::GetAllOpenedUI().size() == 1u);
    Step();
    auto* popup = overlay->GetComponent<KivFramework::UI::SystemLoadingPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->UILayer(), eUILayer::AlwaysOnTop);
    GameObject* bg = overlay->FindChild("Background");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetComponent<engine::Image>()->color, engine::Color(0, 0, 0, 0.75f));
    engine::Text* text = popup->mWaitText.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject()->name, "WaitText");
    EXPECT_EQ(text->fontSize, 80);
    EXPECT_TRUE(text->resizeTextForBestFit);
    EXPECT_EQ(RectTransform::Of(text)->size(), engine::Vector2(1920, 54));
    // Last among the canvas children, so it lies over both the UI root and the ads area.
    EXPECT_EQ(overlay->GetSiblingIndex(), canvasObject->childCount() - 1);
    EXPECT_FALSE(engine::ui::Press(rate->gameObject(), "Button"));

    // A screen pushed now still opens under the overlay.
    Push("Popup/WinPopup");
    Step();
    // New screens open under the layer roots inside the UI root, so they cannot come after the
    // overlay among the canvas children.
    EXPECT_EQ(overlay->GetSiblingIndex(), canvasObject->childCount() - 1);

    CanvasManager::ShowSystemLoadingPopup(false);
    EXPECT_FALSE(CanvasManager::IsSystemLoadingScreenShowing());
    CanvasManager::ShowSystemLoadingPopup(true);
    EXPECT_EQ(CanvasManager::SystemLoadingPopupObject(), overlay);  // built once
}

// Needs no fixture, since the text depends on the given time alone. Whole seconds modulo 3 choose
// the dots: 8.2 gives 8, and 8 modulo 3 is 2, hence three dots. Spaces fill the text to a constant
// length, and negative or NaN times fall back to one dot.
TEST(SystemLoadingPopupText, DotsFollowUnscaledTimeInThreeSecondCycles) {
    struct Case {
        float t;
        const char* want;
    };
    const Case cases[] = {{0.f, "Loading.  "},  {0.99f, "Loading.  "}, {1.f, "Loading.. "}, {1.5f, "Loading.. "},
                          {2.f, "Loading..."},  {2.99f, "Loading..."}, {3.f, "Loading.  "}, {8.2f, "Loading..."},
                          {-1.f, "Loading.  "}, {NAN, "Loading.  "}};
    for (const auto& c : cases) EXPECT_EQ(KivFramework::UI::SystemLoadingPopup::WaitTextAt(c.t), c.want) << c.t;
}

TEST_F(UiStackTest, TheBannerStripShrinksTheUiAndTheAdsAreaCoversIt) {
    RectTransform* ui = CanvasManager::UIRectTrans();
    RectTransform* ads = CanvasManager::AdsRectTrans();
    struct Case {
        bool top;
        int height;
        engine::Rect uiRect, adsRect;  // world rectangles (screen pixels)
    };
    // Rectangles are x, y, width, height, with y counted from the bottom. A bottom strip of 150
    // moves the UI up to 150 and leaves 1920 - 150 = 1770. The top case follows without a reset,
    // so it also shows that the new strip replaces the old one.
    const Case cases[] = {
        {false, 150, {0, 150, 1080, 1770}, {0, 0, 1080, 150}},
        {true, 200, {0, 0, 1080, 1720}, {0, 1720, 1080, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top ? "top" : "bottom");
        CanvasManager::SetAdsBannerSize(c.top, c.height);
        EXPECT_EQ(ui->WorldRect(), c.uiRect);
        EXPECT_EQ(ads->WorldRect(), c.adsRect);
        // The strip changes only the vertical offsets; the UI keeps its full width.
        EXPECT_EQ(ui->offsetMin().x, 0.f);
        EXPECT_EQ(ui->offsetMax().x, 0.f);
    }
    // 1080 * 0.0925 = 99.9, taken up to 100.
    CanvasManager::SetAdsBannerSizeByRatio(false, 0.0925f);
    EXPECT_EQ(ads->WorldRect(), (engine::Rect{0, 0, 1080, 100}));

    // The layer form shrinks only that layer.
    CanvasManager::SetAdsBannerSize(false, 0);
    CanvasManager::SetAdsBannerSize(true, 120, eUILayer::Popup);
    EXPECT_EQ(CanvasManager::LayerRoot(eUILayer::Popup)->WorldRect(), (engine::Rect{0, 0, 1080, 1800}));
    EXPECT_EQ(CanvasManager::LayerRoot(eUILayer::Menu)->WorldRect(), (engine::Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(ads->WorldRect(), (engine::Rect{0, 1800, 1080, 120}));

    CanvasManager::SetBannerBackgroundColor(engine::Color(0.2f, 0.2f, 0.2f, 1.f));
    auto* img = ads->GetComponent<engine::Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->color, engine::Color(0.2f, 0.2f, 0.2f, 1.f));
    // The strip is only a background and must not catch presses.
    EXPECT_FALSE(img->raycastTarget);
    engine::Sprite* sprite = engine::Sprite::Create("banner", {10, 10});
    CanvasManager::SetBannerBackgroundSprite(sprite);
    EXPECT_EQ(img->sprite.get(), sprite);
    // Setting the color and then the sprite uses the same Image, without adding a second one.
    EXPECT_EQ(ads->gameObject()->GetComponents<engine::Image>().size(), 1u);
}

TEST_F(UiStackTest, SystemDialogsGoToTheNativeAlert) {
    int infos = 0;
    CanvasManager::OpenSystemPopupInfo("Title", "Message", "OK", [&] { ++infos; });
    ASSERT_TRUE(engine::Platform::HasAlert());
    EXPECT_EQ(engine::Platform::CurrentAlert()->positive, "OK");
    // Plays the part of the user pressing the positive button, which runs the callback.
    engine::Platform::AnswerAlert(true);
    EXPECT_EQ(infos, 1);

    std::vector<bool> answers;
    CanvasManager::OpenSystemPopupConfirm("T", "M", "Yes", "No", [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(engine::Platform::CurrentAlert()->negative, "No");
    engine::Platform::AnswerAlert(false);
    // Answering a dialog that has no callback must do nothing, so the list below still holds only
    // the earlier false.
    CanvasManager::OpenSystemPopupConfirm("T", "M", "Yes", "No", nullptr);  // no callback: skipped
    engine::Platform::AnswerAlert(true);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(UiStackTest, SetRenderCameraNamesTheCanvasCamera) {
    // The camera is recorded on the canvas by name, and this test creates no camera object for it.
    CanvasManager::SetRenderCamera("UICamera");
    EXPECT_EQ(CanvasManager::UICanvas()->renderCameraName, "UICamera");
}

}  // namespace
