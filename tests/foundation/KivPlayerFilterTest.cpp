/*
 * Tests the start-up gate that either loads the game scene or keeps the player in the first scene,
 * based on system language, region and the country reported by a geo-IP service. The fixture
 * registers both scenes, sets platform facts that pass the local checks and points the filter at a
 * loopback server. A test changes one input, spawns the filter and pumps frames and network until
 * the decision is no longer Pending. The server's request count shows whether a lookup was made,
 * and a failed lookup lets the player through.
 */
#include "foundation/KivPlayerFilter.h"

#include "engine/core/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/NetPump.h"

#include <mutex>

using engine::NetworkReachability;
using engine::Platform;
using engine::SystemLanguage;
using engine::testing::HttpExchange;
using engine::testing::HttpReply;
using engine::testing::LoopbackHttpServer;
using engine::testing::NetPump;
using KivFramework::KivPlayerFilter;

namespace {

// A geo-IP service on loopback: GET /json/ answers with the reply set by the test.
class GeoIpServer {
public:
    // The handler takes the same lock as Answer, so the reply is not replaced while it is being
    // copied. Other methods or paths get a 404, which keeps a malformed request from looking like
    // a valid lookup.
    GeoIpServer()
        : server_([this](const HttpExchange& ex) {
              std::lock_guard<std::mutex> lock(mutex_);
              if (ex.method != "GET" || ex.path != "/json/") return HttpReply::Json("{}", 404);
              return reply_;
          }) {}
    void Answer(HttpReply r) {
        std::lock_guard<std::mutex> lock(mutex_);
        reply_ = std::move(r);
    }
    std::string Url() const { return server_.BaseUrl() + "/json/"; }
    size_t Count() const { return server_.RequestCount(); }
    int Port() const { return server_.port(); }

private:
    std::mutex mutex_;
    HttpReply reply_ = HttpReply::Json(R"({"country_code":"VN","ip":"1.2.3.4"})");
    // Declared last on purpose of lifetime: it is constructed after the mutex and the reply its
    // handler uses, and destroyed before them.
    LoopbackHttpServer server_;
};

class KivPlayerFilterTest : public engine::testing::EngineTest {
protected:
    // The base set-up must come first, since Configure registers scenes and changes platform facts
    // and settings.
    void SetUp() override {
        EngineTest::SetUp();
        Configure();
    }
    // A fresh engine and platform for the next case of a table.
    void Fresh() {
        // The resets wipe scenes, platform facts and settings, so the data path and the
        // configuration have to be put back afterwards. The geo server is untouched: its reply and
        // request count carry over to the next case.
        engine::Engine::Reset();
        Platform::Reset();
        Platform::SetPersistentDataPath(DataDir().string());
        engine::Settings::Clear();
        Configure();
    }
    // The baseline is a player who passes: English, US and a working network, so a check with
    // default lists goes on to the geo-IP request. Scene 0 is loaded after both registrations, and
    // scene 1 is the one the filter opens on success.
    void Configure() {
        engine::SceneManager::Register(
            "Start", [](engine::Scene&) {}, 0);
        engine::SceneManager::Register(
            "Game", [](engine::Scene&) {}, 1);
        engine::SceneManager::LoadScene(0);
        Platform::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Platform::Facts().systemLanguage = SystemLanguage::English;
        Platform::Facts().regionTwoLetter = "US";
        engine::Settings::Set("geoip_url", geo.Url());
        engine::Settings::Set("geoip_timeout_seconds", "3");
    }

    // The filter reads its settings by the time AddComponent returns, so a test has to change them
    // before calling this.
    KivPlayerFilter* Spawn() { return engine::GameObject::Create("Filter")->AddComponent<KivPlayerFilter>(); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }

    // Runs the check to its end: "Game" when the player may play, "Start" when restricted.
    std::string Check() {
        Spawn();
        // Waits on the static decision instead of the component, because the filter is destroyed
        // along with the first scene when the player is let through.
        EXPECT_TRUE(NetPump::Until(
            [] { return KivPlayerFilter::LastDecision() != KivPlayerFilter::Decision::Pending; }));
        Step();  // the scene load lands at the end of a frame
        return ActiveScene();
    }

    // One server serves a whole test, through repeated Fresh calls, which is why the table tests
    // compare request counts before and after a case.
    GeoIpServer geo;
};

}  // namespace

TEST_F(KivPlayerFilterTest, DefaultsAndSettings) {
    auto* f = Spawn();
    // Defaults of the component itself; the URL and the time-out further down come from the
    // settings written by Configure.
    EXPECT_EQ(f->RestrictLanguages,
              (std::vector<SystemLanguage>{SystemLanguage::Chinese, SystemLanguage::ChineseSimplified,
                                           SystemLanguage::ChineseTraditional}));
    EXPECT_EQ(f->RestrictRegions, (std::vector<std::string>{"cn", "zh"}));
    EXPECT_EQ(f->RestrictRegionsByIP, (std::vector<std::string>{"cn"}));
    EXPECT_EQ(f->IPSite, geo.Url());
    EXPECT_DOUBLE_EQ(f->IPTimeoutSeconds, 3.0);
    EXPECT_EQ(f->GameSceneBuildIndex, 1);
}

TEST_F(KivPlayerFilterTest, RestrictedLanguagesStayWithoutARequest) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::Chinese, "Start"},
        {SystemLanguage::ChineseSimplified, "Start"},
        {SystemLanguage::ChineseTraditional, "Start"},
        {SystemLanguage::English, "Game"},
        {SystemLanguage::Vietnamese, "Game"},
    };
    for (const auto& [language, scene] : cases) {
        Fresh();
        Platform::Facts().systemLanguage = language;
        const size_t before = geo.Count();
        EXPECT_EQ(Check(), scene) << static_cast<int>(language);
        // A restricted language must be decided locally, with no request. The other languages go
        // on to exactly one lookup, answered with VN by default.
        EXPECT_EQ(geo.Count() - before, std::string(scene) == "Start" ? 0u : 1u)
            << static_cast<int>(language);
    }
}

// The region is lower-cased and then searched for the list entries: "xzhx" contains "zh" and is
// restricted, while "c n" contains neither "cn" nor "zh".
TEST_F(KivPlayerFilterTest, RegionsAreASubstringTestInLowerCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"CN", "Start"}, {"cn", "Start"}, {"Cn", "Start"}, {"xzhx", "Start"}, {"ZH", "Start"},
        {"VN", "Game"},  {"US", "Game"},  {"", "Game"},    {"c n", "Game"},
    };
    for (const auto& [region, scene] : cases) {
        Fresh();
        Platform::Facts().regionTwoLetter = region;
        const size_t before = geo.Count();
        EXPECT_EQ(Check(), scene) << region;
        // A restricted region has to be settled before the network is used.
        if (std::string(scene) == "Start") {
            EXPECT_EQ(geo.Count(), before) << region;
        }
    }
}

TEST_F(KivPlayerFilterTest, TheGeoIpCountryDecidesLast) {
    HttpReply slow = HttpReply::Json(R"({"country_code":"CN"})");
    // The delay is ten times the 0.3 second time-out chosen for this case, so the restricting
    // answer comes too late to count.
    slow.delaySeconds = 3;
    // Just a readable country_code that contains "cn" restricts. Malformed JSON, a wrong type, an
    // error status, a dropped connection or a reply over the size limit lets the player through;
    // the oversized case is valid JSON padded with kMaxReplyBytes spaces.
    const std::pair<HttpReply, const char*> cases[] = {
        {HttpReply::Json(R"({"country_code":"CN"})"), "Start"},
        {HttpReply::Json(R"({"country_code":"cn","country":"x"})"), "Start"},
        {HttpReply::Json(R"({"ip":"1.1.1.1","country_code":"xCNx"})"), "Start"},
        {HttpReply::Json(R"({"country_code":"VN"})"), "Game"},
        {HttpReply::Json(R"({"country":"CN"})"), "Game"},
        {HttpReply::Json(""), "Game"},
        {HttpReply::Json("<html>CN</html>"), "Game"},
        {HttpReply::Json(R"(["country_code","CN"])"), "Game"},
        {HttpReply::Json(R"({"country_code":5})"), "Game"},
        {HttpReply::Json(R"({"country_code":"CN"})", 500), "Game"},
        {HttpReply::Json(R"({"country_code":"CN"})" + std::string(KivPlayerFilter::kMaxReplyBytes, ' ')),
         "Game"},
        {HttpReply::Dropped(), "Game"},
        {slow, "Game"},  // the time-out lets the player through
    };
    for (const auto& [reply, scene] : cases) {
        Fresh();
        geo.Answer(reply);
        // Short only where the time-out is the point.
        engine::Settings::Set("geoip_timeout_seconds", reply.delaySeconds > 0 ? "0.3" : "3");
        EXPECT_EQ(Check(), scene) << reply.body.substr(0, 40) << " " << reply.status;
    }
}

TEST_F(KivPlayerFilterTest, NoGeoIpRequestWithoutNetworkOrEndpoint) {
    // The server would restrict the player if asked, so reaching Game shows that the answer was
    // not used.
    geo.Answer(HttpReply::Json(R"({"country_code":"CN"})"));
    Platform::SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Check(), "Game");
    EXPECT_EQ(geo.Count(), 0u);

    for (const std::string& site :
         {std::string(""), "http://0.0.0.0:" + std::to_string(geo.Port()) + "/json/"}) {
        Fresh();
        geo.Answer(HttpReply::Json(R"({"country_code":"CN"})"));
        engine::Settings::Set("geoip_url", site);
        const size_t before = geo.Count();
        EXPECT_EQ(Check(), "Game") << site;
        EXPECT_EQ(geo.Count(), before) << site;
    }
}

// Language, region and server reply would each restrict, so the player passes just because the
// lists are empty. They are cleared between Spawn and the first Step, before the check reads them.
TEST_F(KivPlayerFilterTest, EmptyListsLetThePlayerThroughOnTheFirstFrame) {
    Platform::Facts().systemLanguage = SystemLanguage::Chinese;
    Platform::Facts().regionTwoLetter = "CN";
    geo.Answer(HttpReply::Json(R"({"country_code":"CN"})"));
    auto* f = Spawn();
    f->RestrictLanguages.clear();
    f->RestrictRegions.clear();
    f->RestrictRegionsByIP.clear();
    Step();  // the filter goes with the first scene
    EXPECT_EQ(KivPlayerFilter::LastDecision(), KivPlayerFilter::Decision::Allowed);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(geo.Count(), 0u);
}

// An empty string is a substring of every string, so a plain search would lock everyone out; empty
// entries are skipped while "cn" in the same list still works.
TEST_F(KivPlayerFilterTest, EmptyEntriesMatchNothing) {
    auto* f = Spawn();
    f->RestrictRegions = {""};
    f->RestrictRegionsByIP = {"", "cn"};
    ASSERT_TRUE(
        NetPump::Until([] { return KivPlayerFilter::LastDecision() != KivPlayerFilter::Decision::Pending; }));
    EXPECT_EQ(KivPlayerFilter::LastDecision(), KivPlayerFilter::Decision::Allowed);
    EXPECT_FALSE(KivPlayerFilter::ContainsAny("anything", {""}));
    EXPECT_TRUE(KivPlayerFilter::ContainsAny("xcnx", {"", "cn"}));
}

TEST_F(KivPlayerFilterTest, WhileTheLookupRunsTheFirstSceneStays) {
    HttpReply slow = HttpReply::Json(R"({"country_code":"VN"})");
    // Long enough for the three frames below to pass before the reply arrives, short enough to
    // stay within the 3 second time-out.
    slow.delaySeconds = 0.15;
    geo.Answer(slow);
    bool called = false;
    auto* f = Spawn();
    f->onAllowed = [&] { called = true; };
    Steps(3);
    EXPECT_EQ(f->decision(), KivPlayerFilter::Decision::Pending);
    ASSERT_TRUE(NetPump::Until([&] { return called; }));
    // Gives a scene load time to land, so that Start still being active means none was requested.
    Step();
    EXPECT_EQ(ActiveScene(), "Start");  // the callback replaces the scene load
    EXPECT_EQ(KivPlayerFilter::LastDecision(), KivPlayerFilter::Decision::Allowed);
}

// Needs no engine: the parser is static and returns the code in lower case, or an empty string
// when the text has no usable country_code.
TEST(KivPlayerFilterReply, CountryCodeOfAReply) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"country_code":"VN"})", "vn"},
        {R"({"country_code":""})", ""},
        {R"({"country_code":null})", ""},
        {R"({"country_code":["CN"]})", ""},
        {"{", ""},
        {"", ""},
        {"[]", ""},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(KivPlayerFilter::CountryCodeFromReply(text), code) << text;
}
