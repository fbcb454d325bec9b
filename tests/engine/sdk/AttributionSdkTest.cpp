// The simulated attribution SDK: the id after initialisation, events and impressions in the call
// log (never the key), store links and conversion data answered on a later frame, and the
// automatic mode's file.
#include "engine/sdk/AttributionSdk.h"

#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/testing/Harness.h"

#include <fstream>

using namespace engine;
using namespace engine::sdk;

namespace {

class AttributionSdkTest : public engine::testing::EngineTest {
protected:
    // Runs even when an ASSERT ends a test early, so a test that turned the automatic mode on
    // cannot pass it, or its file, to the next one.
    void TearDown() override {
        AttributionSdk::DisableAutomaticMode();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(AttributionSdkTest, TheIdIsStableOnceInitialisedAndTheKeyIsNeverLogged) {
    // Asking before Init is allowed and gives an empty id.
    EXPECT_EQ(AttributionSdk::GetAttributionId(), "");
    AttributionSdk::Init("SecretKey123", "com.a.b", {});
    AttributionSdk::Start();
    const std::string id = AttributionSdk::GetAttributionId();
    EXPECT_FALSE(id.empty());
    EXPECT_TRUE(AttributionSdk::IsStarted());
    EXPECT_TRUE(AttributionSdk::HasDevKey());
    // The same package gives the same id after a reset, so the id is derived and not random. A
    // second Init with another package changes it without a reset.
    Engine::Reset();
    AttributionSdk::Init("SecretKey123", "com.a.b", {});
    EXPECT_EQ(AttributionSdk::GetAttributionId(), id);
    AttributionSdk::Init("SecretKey123", "com.other", {});
    EXPECT_NE(AttributionSdk::GetAttributionId(), id);
    // The log may show that Init was called, but no detail may contain the key itself; HasDevKey
    // is the way to see that one was given.
    for (const auto& call : AttributionSdk::Calls()) EXPECT_EQ(call.detail.find("SecretKey123"), std::string::npos);
}

TEST_F(AttributionSdkTest, EventsImpressionsAndLaterAnswers) {
    std::vector<std::string> conversions, failures, links;
    // The callbacks write to locals by reference, so they must be delivered before the test
    // returns. The third one is null because the store link goes to the callback passed with its
    // own call.
    AttributionSdk::Init("k", "com.a.b",
                         {[&](const std::string& j) { conversions.push_back(j); },
                          [&](const std::string& e) { failures.push_back(e); }, nullptr});
    AttributionSdk::SendEvent("af_x", {{"a", "1"}});
    AttributionSdk::RecordCrossPromoteImpression("com.promo", "hub", {{"p", "q"}});
    AttributionSdk::AttributeAndOpenStore("com.promo", "hub", {}, {nullptr, nullptr, [&](const std::string& l) { links.push_back(l); }});
    AttributionSdk::InjectConversionData(R"({"campaign":"c"})");
    AttributionSdk::InjectConversionFailure("no data");
    // The answers are queued, not delivered inside the calls, so both lists stay empty until the
    // next frame.
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(conversions.empty());
    Step();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], "https://play.google.com/store/apps/details?id=com.promo");
    EXPECT_EQ(conversions, std::vector<std::string>{R"({"campaign":"c"})"});
    EXPECT_EQ(failures, std::vector<std::string>{"no data"});
    ASSERT_EQ(AttributionSdk::Events().size(), 1u);
    EXPECT_EQ(AttributionSdk::Events()[0].params.at("a"), "1");
    ASSERT_EQ(AttributionSdk::Impressions().size(), 1u);
    EXPECT_EQ(AttributionSdk::Impressions()[0].campaign, "hub");
    // The lookup by name returns the matching events, and an empty list for a name that was never
    // sent.
    EXPECT_EQ(AttributionSdk::EventsNamed("af_x").size(), 1u);
    EXPECT_TRUE(AttributionSdk::EventsNamed("other").empty());
}

TEST_F(AttributionSdkTest, TheAutomaticModeWritesEventsAndDeliversAnOrganicInstallOnce) {
    const auto file = DataDir() / "attribution.jsonl";
    AttributionSdk::EnableAutomaticMode(file);
    int conversions = 0;
    AttributionSdk::Init("k", "com.a.b", {[&](const std::string& j) {
                                              ++conversions;
                                              EXPECT_NE(j.find("Organic"), std::string::npos);
                                          },
                                          nullptr, nullptr});
    AttributionSdk::Start();
    // The second Start must not deliver the install again; the count is checked after two frames
    // so that a repeat would have time to arrive.
    AttributionSdk::Start();
    AttributionSdk::SendEvent("af_y", {{"k", "v"}});
    Steps(2);
    EXPECT_EQ(conversions, 1);
    std::ifstream in(file);
    std::string line;
    // The mode is still on while the file is read, so the event must already be on disk. It is
    // also the first line, which means that Init and Start wrote nothing before it.
    ASSERT_TRUE(std::getline(in, line));
    auto j = ParseJson(line);
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ((*j)["name"], "af_y");
    EXPECT_EQ((*j)["params"]["k"], "v");
}
