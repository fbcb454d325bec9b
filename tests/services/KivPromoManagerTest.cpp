/*
 * Runs the promotion manager and its player against a loopback HTTP server and a real save folder.
 * A promotion list goes in as JSON text, a download pass fills the cache while the test pumps
 * frames, and the manager then answers which locations are ready and which promotion to show. The
 * player tests build on the same fixture: they put a slot into the scene, play it and check the
 * image, the video and the recorded calls. A test must let the pass end before it looks at files
 * or request counts, because downloads advance only while frames are pumped.
 */
#include "services/KivPromoManager.h"

#include "engine/media/MoviePlayer.h"
#include "engine/media/VideoPlayer.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/NetPump.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "foundation/Utility.h"
#include "services/KivPromoPlayer.h"

#include <filesystem>

using engine::testing::HttpExchange;
using engine::testing::HttpReply;
using engine::testing::LoopbackHttpServer;
using engine::testing::NetPump;
using KivFramework::Promo::KivPromoManager;

namespace {

// Serves "/v/<name>" and "/i/<name>" with small bodies; "/missing/..." is 404, "/drop/..." breaks
// off mid-body and "/big/..." is larger than the test's cap.
HttpReply Serve(const HttpExchange& ex) {
    // rfind with position 0 looks at the start of the path alone, so this is a prefix test.
    if (ex.path.rfind("/missing/", 0) == 0) return HttpReply::Text("no", 404);
    if (ex.path.rfind("/drop/", 0) == 0) {
        // 4096 bytes is exactly the cap the fixture sets, so this download fails by breaking off
        // and not by its size.
        HttpReply r = HttpReply::Text(std::string(4096, 'x'));
        r.drop = HttpReply::Drop::MidBody;
        return r;
    }
    // Twice the fixture's cap of 4096 bytes.
    if (ex.path.rfind("/big/", 0) == 0) return HttpReply::Text(std::string(8192, 'b'));
    // The body names its path, so a test can tell from a cached file which address it came from.
    return HttpReply::Text("bytes of " + ex.path);
}

// Gives each test a server, a manager component and the save folder the manager caches into.
class KivPromoManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Downloads wait for a local network, so without this line no pass would ever end.
        engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        folder = KivFramework::Utility::GetSavePath();
        promo = engine::GameObject::Create("Promo")->AddComponent<KivPromoManager>();
        // A short pause after a failed download keeps the failing cases well inside the ten
        // seconds PassEnds() allows.
        promo->ErrorWaitTime = 0.1f;
        promo->MaxDownloadBytes = 4096;
    }
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
    // Builds one list entry. Width and height are sent as text but max_stage as a bare number. The
    // arguments are pasted in unescaped, so a quote or a backslash in one would break the JSON.
    std::string Promo(const std::string& location, int stage, const std::string& video, const std::string& image,
                      const std::string& click = "game:com.other.app") const {
        return R"({"game_name":"Other","location":")" + location + R"(","max_stage":)" + std::to_string(stage) +
               R"(,"width":"320","height":"180","videoUrl":")" + video + R"(","imageUrl":")" + image +
               R"(","promoUrl":")" + click + R"("})";
    }
    // Pumps frames of a sixtieth of a second until the pass is over, for ten seconds at most. A
    // false result means it never finished, hence the asserts around the calls.
    bool PassEnds() {
        return NetPump::Until([&] { return !promo->IsDownloading(); }, 10.0, 1.f / 60.f);
    }
    std::string Cached(const std::string& name, const char* ext) const { return KivPromoManager::CachePath(name, ext); }

    LoopbackHttpServer server{Serve};
    KivPromoManager* promo = nullptr;
    std::string folder;
};

TEST_F(KivPromoManagerTest, APassDownloadsEachFileOnceToItsHashedNameAndPicksOnlyEligiblePromotions) {
    // Both entries share one location and differ in max_stage, 0 and 5, so the choice between them
    // depends on the stored stage alone.
    const std::string list = "[" + Promo("Menu/Hub", 0, Url("/v/clip.mp4"), Url("/i/card.png")) + "," +
                             Promo("Menu/Hub", 5, Url("/v/later.mp4"), "") + "]";
    promo->OnReceivePromoData(list);
    ASSERT_TRUE(PassEnds());
    std::string body;
    ASSERT_TRUE(engine::Files::ReadAllBytes(Cached("clip", "mp4"), body));
    EXPECT_EQ(body, "bytes of /v/clip.mp4");
    // Images are cached with the ending "api", whatever the address says; here it was png.
    EXPECT_TRUE(engine::Files::Exists(Cached("card", "api")));
    // The temporary download file must be gone once the pass has ended.
    EXPECT_FALSE(engine::Files::Exists(folder + "/promodownload.temp"));
    EXPECT_TRUE(promo->IsDataReady("Menu/Hub"));
    EXPECT_FALSE(promo->IsDataReady("Menu/Shop"));
    // The stage preference is absent: only the first can be picked.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(promo->GetPromoDataForLocation("Menu/Hub")->videoUrl, Url("/v/clip.mp4"));
    // A stored stage of 5 reaches the second entry's max_stage, which makes both entries eligible.
    engine::PlayerPrefs::SetInt(KivPromoManager::LEVEL_KEY, 5);
    bool sawLater = false;
    // The pick varies from call to call, so one draw proves nothing. If both were equally likely,
    // forty draws would miss the second about once in 2 to the power of 40.
    for (int i = 0; i < 40; ++i) sawLater = sawLater || promo->GetPromoDataForLocation("Menu/Hub")->max_stage == 5;
    EXPECT_TRUE(sawLater);

    // Files already there are not fetched again.
    const size_t requests = server.RequestCount();
    // The same list starts a new pass, which finds both entries' files in the cache and sends no
    // request.
    promo->OnReceivePromoData(list);
    ASSERT_TRUE(PassEnds());
    EXPECT_EQ(server.RequestCount(), requests);
}

TEST_F(KivPromoManagerTest, StaleCachedFilesAreDeletedAndOtherFilesAreLeftAlone) {
    // A number with a media ending looks like a cache name but belongs to no promotion in the new
    // list, so the pass removes it.
    engine::Files::WriteAllBytes(folder + "/123.mp4", "old");
    // This name does not fit the cache's pattern, so the clean-up must not touch it.
    engine::Files::WriteAllBytes(folder + "/notes.txt", "mine");
    // Stands for a download that an earlier run left unfinished.
    engine::Files::WriteAllBytes(folder + "/promodownload.temp", "partial");
    promo->OnReceivePromoData("[" + Promo("Menu/Hub", 0, Url("/v/clip.mp4"), "") + "]");
    ASSERT_TRUE(PassEnds());
    EXPECT_FALSE(engine::Files::Exists(folder + "/123.mp4"));
    EXPECT_TRUE(engine::Files::Exists(folder + "/notes.txt"));
    EXPECT_FALSE(engine::Files::Exists(folder + "/promodownload.temp"));
    EXPECT_TRUE(engine::Files::Exists(Cached("clip", "mp4")));
}

TEST_F(KivPromoManagerTest, BadListsSchemesAndFailedDownloadsLeaveNoFileAndNoCrash) {
    // One promotion with a faulty address, and what the pass should make of it.
    struct Case {
        const char* name;
        std::string video;
        std::string image;
        bool ready;  // some file arrived
        // A refused address costs no request, and a failed download costs one: it is not repeated
        // within the pass.
        size_t requests;
    };
    // In the third row the video address has no file name and is skipped without a request, yet
    // the image of the same promotion is still fetched. That gives one request and a ready
    // location.
    const Case cases[] = {
        {"file scheme", "file:///etc/passwd", "", false, 0},
        {"javascript scheme", "javascript:alert(1)", "", false, 0},
        {"no file name", "http://127.0.0.1", Url("/i/only.png"), true, 1},
        {"not found", Url("/missing/a.mp4"), "", false, 1},
        {"aborted transfer", Url("/drop/b.mp4"), "", false, 1},
        {"over the cap", Url("/big/c.mp4"), "", false, 1},
    };
    // The case name doubles as the location, so a file from one case cannot make another look
    // ready.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts start afresh, so each case checks its own requests.
        server.ClearRequests();
        promo->OnReceivePromoData("[" + Promo(c.name, 0, c.video, c.image) + "]");
        ASSERT_TRUE(PassEnds());
        EXPECT_EQ(promo->IsDataReady(c.name), c.ready);
        EXPECT_EQ(server.RequestCount(), c.requests);
        EXPECT_FALSE(engine::Files::Exists(folder + "/promodownload.temp"));
    }
    // Broken or wrongly shaped lists are accepted without complaint but leave no promotions. The
    // last text is valid JSON whose max_stage is a word instead of a number.
    for (const char* text : {"", "{}", "[1,2", "not json", R"([{"max_stage":"high"}])"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(promo->OnReceivePromoData(text));
        EXPECT_FALSE(promo->IsDataReady(""));
        // With nothing to offer the result is a null pointer, which callers have to check for.
        EXPECT_EQ(promo->GetPromoDataForLocation(""), nullptr);
    }
}

TEST_F(KivPromoManagerTest, DownloadsWaitForALocalNetworkAndNewDataStopTheRunningPass) {
    engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    promo->OnReceivePromoData("[" + Promo("Menu/Hub", 0, Url("/v/clip.mp4"), "") + "]");
    // A full second passes without a request while the pass still counts as running: it is
    // waiting, not finished.
    NetPump::Seconds(1.0);
    EXPECT_TRUE(promo->IsDownloading());
    EXPECT_EQ(server.RequestCount(), 0u);
    // New data replace the old and restart the pass.
    promo->OnReceivePromoData("[" + Promo("Menu/Shop", 0, Url("/v/other.mp4"), "") + "]");
    // The network comes back only after the list was replaced, so the one request counted below
    // must be for the new clip.
    engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(PassEnds());
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(promo->IsDataReady("Menu/Shop"));
    // The replaced promotion never got its file, and its location is gone with the old list.
    EXPECT_FALSE(promo->IsDataReady("Menu/Hub"));
}

TEST_F(KivPromoManagerTest, CacheNamesAreStableSignedHashesOfTheFileName) {
    // The name runs from the last slash to the first dot, so "clip.v2.mp4?x=1" shrinks to "clip".
    // Files that differ only after the first dot therefore share a slot.
    EXPECT_EQ(KivPromoManager::SlotName("https://cdn.example/promo/clip.v2.mp4?x=1"), "clip");
    EXPECT_EQ(KivPromoManager::SlotName("https://cdn.example/promo/clip"), "clip");
    EXPECT_EQ(KivPromoManager::SlotName("https://cdn.example/"), "");
    EXPECT_EQ(KivPromoManager::SlotName("https://cdn.example"), "");
    // A scheme other than http or https gives no name, and so no download.
    EXPECT_EQ(KivPromoManager::SlotName("ftp://cdn.example/clip.mp4"), "");
    // A backslash would be a separator in the save folder on some systems.
    EXPECT_EQ(KivPromoManager::SlotName("http:///\\"), "");
    EXPECT_EQ(KivPromoManager::SlotName("https://cdn.example/a\\..\\clip.mp4"), "");
    // The hash becomes a file name on disk, so it must come out the same each time, or cached
    // files would not be found again.
    EXPECT_EQ(KivPromoManager::NameHash("clip"), KivPromoManager::NameHash("clip"));
    EXPECT_NE(KivPromoManager::NameHash("clip"), KivPromoManager::NameHash("card"));
    // The value lies above the signed 32-bit maximum of 2147483647, so it turns negative:
    // 2166136261 - 4294967296 = -2128831035. Cache names can therefore begin with a minus sign.
    EXPECT_EQ(KivPromoManager::NameHash(""), static_cast<int32_t>(2166136261u));
}

}  // namespace

// ---- Players ----

namespace {

using KivFramework::Promo::KivPromoPlayer;

// Adds a screen slot and replaces the two store calls with recorders, so that the tests can check
// who was told what.
class KivPromoPlayerTest : public KivPromoManagerTest {
protected:
    void SetUp() override {
        KivPromoManagerTest::SetUp();
        // The hooks are static and the lambdas hold a pointer to this fixture, so they must not
        // outlive it.
        KivPromoPlayer::RecordCrossPromoteImpression = [this](const std::string& app, const std::string& campaign) {
            calls.push_back("impression " + app + " " + campaign);
        };
        KivPromoPlayer::AttributeAndOpenStore = [this](const std::string& app, const std::string& campaign) {
            calls.push_back("store " + app + " " + campaign);
        };
    }
    void TearDown() override {
        // Cleared first, because the lambdas would otherwise point at a destroyed fixture once the
        // next test runs.
        KivPromoPlayer::RecordCrossPromoteImpression = {};
        KivPromoPlayer::AttributeAndOpenStore = {};
        KivPromoManagerTest::TearDown();
    }
    // Makes a slot with the image and the button in place before the player is added. The caller
    // must still call Play(), by which time the location and the loop flag are set.
    KivPromoPlayer* Slot(const std::string& location, bool loop) {
        engine::GameObject* go = engine::GameObject::Create("PromoSlot");
        image = go->AddComponent<engine::RawImage>();
        go->AddComponent<engine::Button>();
        auto* player = go->AddComponent<KivPromoPlayer>();
        player->location = location;
        player->loop = loop;
        return player;
    }
    std::vector<std::string> calls;
    // The image of the latest slot; a further call to Slot() replaces it.
    engine::RawImage* image = nullptr;
};

// The explicit length is needed because the bytes contain zeros, at the first of which a plain
// literal would end.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x40\0\0\0\xb4", 24);

TEST_F(KivPromoPlayerTest, AnImageOnlyPromotionShowsItsImageAtOnceAndAGameClickOpensTheStore) {
    // Placed in the cache before the list arrives, so the pass finds it there. A download would
    // store the server's plain text, which is no image.
    engine::Files::WriteAllBytes(Cached("card", "api"), kPng);
    // The video address has no file name, which leaves the image as the one thing to show.
    promo->OnReceivePromoData("[" + Promo("Menu/Hub", 0, "https://cdn.example", Url("/i/card.png")) + "]");
    ASSERT_TRUE(PassEnds());
    KivPromoPlayer* player = Slot("Menu/Hub", false);
    player->Play();
    ASSERT_NE(player->Handler(), nullptr);
    EXPECT_TRUE(image->enabled());
    ASSERT_NE(image->texture.get(), nullptr);
    EXPECT_EQ(image->texture->width, 320);
    // Playing records the impression. The app is the part of the click text after "game:", and the
    // location serves as the campaign.
    EXPECT_EQ(calls, std::vector<std::string>{"impression com.other.app Menu/Hub"});
    // Called directly, as a press on the slot's button would do.
    player->OnClicked();
    EXPECT_EQ(calls.back(), "store com.other.app Menu/Hub");
}

TEST_F(KivPromoPlayerTest, AVideoPlaysWhenPreparedAndOnlyANonLoopingOneFallsBackToTheImage) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        engine::Files::WriteAllBytes(Cached("card", "api"), kPng);
        promo->OnReceivePromoData("[" + Promo("Menu/Hub", 0, Url("/v/clip.mp4"), Url("/i/card.png")) + "]");
        ASSERT_TRUE(PassEnds());
        KivPromoPlayer* player = Slot("Menu/Hub", loop);
        player->Play();
        // A few frames let the video become prepared; it does not start within Play() itself.
        Steps(3);
        ASSERT_NE(player->Handler(), nullptr);
        EXPECT_TRUE(player->Handler()->IsPlaying());
        // While the clip runs, the slot shows the video's own render target.
        EXPECT_EQ(image->texture.get(), player->Handler()->RenderTarget().get());
        // Just past the clip's length, so a clip played once has ended and a looping one has begun
        // again.
        StepSeconds(engine::VideoPlayer::ClipSeconds + 0.1f);
        // Once ended, the image takes the video's place; a looping clip goes on.
        EXPECT_EQ(player->Handler()->IsPlaying(), loop);
        // One check covers both rounds: played once, the slot has left the render target for the
        // image; looping, it still shows the target.
        EXPECT_EQ(image->texture.get() != player->Handler()->RenderTarget().get(), !loop);
        // Stopping hides the slot and drops the handler, so the first round leaves nothing playing
        // for the second.
        player->Stop();
        EXPECT_FALSE(image->enabled());
        EXPECT_EQ(player->Handler(), nullptr);
    }
}

TEST_F(KivPromoPlayerTest, LinksOpenOnlyWebAddressesAndRecordNoImpression) {
    struct Case {
        const char* click;
        bool opens;
    };
    // Of the "link:" texts just the https one may open. The intent and file addresses are refused,
    // and a text without a known prefix does nothing.
    for (const Case c : {Case{"link:https://example.org/page", true}, Case{"link:intent://evil", false},
                         Case{"link:file:///etc/passwd", false}, Case{"other", false}}) {
        SCOPED_TRACE(c.click);
        // The list of opened addresses grows over the cases, so the difference is what counts.
        const size_t before = engine::Platform::OpenedUrls().size();
        KivPromoPlayer::HandlePromoShown(c.click, "Menu/Hub");
        KivPromoPlayer::HandlePromoClicked(c.click, "Menu/Hub");
        EXPECT_EQ(engine::Platform::OpenedUrls().size() - before, c.opens ? 1u : 0u);
    }
    // None of these clicks names a game, so neither store hook may have been called.
    EXPECT_TRUE(calls.empty());
}

TEST_F(KivPromoPlayerTest, AFullScreenPromotionCallsBackOnceAndNoneWithoutAPromotion) {
    int called = 0;
    // No list has arrived yet: the request is dropped, and its callback is not kept for later.
    promo->PlayVideoFullscreen("Menu/Hub", [&] { ++called; }, 0.f);
    Steps(5);
    EXPECT_EQ(called, 0);
    promo->OnReceivePromoData("[" + Promo("Menu/Hub", 0, Url("/v/clip.mp4"), "") + "]");
    ASSERT_TRUE(PassEnds());
    // Now there is a promotion, and the callback runs exactly once although five frames pass.
    promo->PlayVideoFullscreen("Menu/Hub", [&] { ++called; }, 0.f);
    Steps(5);
    EXPECT_EQ(called, 1);
    // The full-screen player is given the web address and not the cached file.
    EXPECT_EQ(engine::MoviePlayer::Played(), std::vector<std::string>{Url("/v/clip.mp4")});
}

}  // namespace
