/*
 * Checks when and in what order MediationSdk reports loads, shows, rewards and revenue. The
 * fixture subscribes to the events of both advert formats and turns each callback into a text line
 * that starts with the frame number. A test scripts an advert unit, loads or shows it, steps
 * frames and compares the lines, so one comparison covers timing and order together. A show needs
 * a finished load first and uses it up.
 */
#include "engine/sdk/MediationSdk.h"

#include "engine/testing/Harness.h"

#include <string>
#include <vector>

using namespace engine::sdk;

namespace {

class MediationSdkTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (MediationAdFormat f : {MediationAdFormat::Interstitial, MediationAdFormat::Rewarded}) {
            // The reference matters: handlers added to a copy of the event set would not be the
            // ones the SDK calls.
            auto& ev = MediationSdk::Events(f);
            ev.OnLoaded.Add([this](const std::string& u, const MediationAdInfo&) { Note("loaded " + u); });
            ev.OnLoadFailed.Add([this](const std::string& u, const MediationErrorInfo& e) {
                Note("failed " + u + " " + MediationErrorCodeName(e.Code));
            });
            ev.OnDisplayed.Add([this](const std::string& u, const MediationAdInfo&) { Note("displayed " + u); });
            ev.OnDisplayFailed.Add([this](const std::string& u, const MediationErrorInfo& e, const MediationAdInfo&) {
                Note("display failed " + u + " " + MediationErrorCodeName(e.Code));
            });
            ev.OnHidden.Add([this](const std::string& u, const MediationAdInfo&) { Note("hidden " + u); });
            ev.OnReceivedReward.Add([this](const std::string& u, const MediationAdInfo&) { Note("reward " + u); });
            // Reduces the amount to paid or none, so the tests do not depend on an exact revenue
            // figure.
            ev.OnRevenuePaid.Add([this](const std::string& u, const MediationAdInfo& i) {
                Note("revenue " + u + (i.Revenue > 0 ? " paid" : " none"));
            });
        }
    }
    // The automatic mode is switched off before the base teardown so the next test starts with
    // scripted behaviour.
    void TearDown() override {
        MediationSdk::DisableAutomaticMode();
        EngineTest::TearDown();
    }
    // The frame is read when the callback arrives, not when the request was made: "3 loaded a"
    // means that the answer came in frame 3.
    void Note(std::string line) { log.push_back(std::to_string(engine::Time::frameCount()) + " " + line); }
    std::vector<std::string> log;
};

TEST_F(MediationSdkTest, LoadsAnswerAsScriptedAndNeverInsideTheCall) {
    MediationSdk::ScriptLoad("a", MediationLoadScript::Loads(3));
    MediationSdk::ScriptLoad("b", MediationLoadScript::Fails(1, MediationErrorCode::NetworkError, "down"));
    MediationSdk::ScriptLoad("c", MediationLoadScript::NeverAnswers());
    MediationSdk::LoadAd(MediationAdFormat::Interstitial, "a");
    MediationSdk::LoadAd(MediationAdFormat::Interstitial, "b");
    MediationSdk::LoadAd(MediationAdFormat::Interstitial, "c");
    MediationSdk::LoadAd(MediationAdFormat::Interstitial, "unscripted");
    EXPECT_TRUE(log.empty());
    Steps(5);
    // Lines follow arrival, not request order: b was asked for after a but fails in frame 1, while
    // a needs 3 frames. A unit without a script fails with NoFill one frame later, and c leaves no
    // line.
    EXPECT_EQ(log, (std::vector<std::string>{"1 failed b NetworkError", "1 failed unscripted NoFill", "3 loaded a"}));
    EXPECT_TRUE(MediationSdk::IsAdReady(MediationAdFormat::Interstitial, "a"));
    EXPECT_FALSE(MediationSdk::IsAdReady(MediationAdFormat::Interstitial, "c"));
    // Readiness can be set directly, even for a unit whose load never answers.
    MediationSdk::ScriptReady("c", true);
    EXPECT_TRUE(MediationSdk::IsAdReady(MediationAdFormat::Interstitial, "c"));
}

TEST_F(MediationSdkTest, ShowsPlayTheirStepsAndUseTheAdvertUp) {
    MediationSdk::ScriptLoad("r", MediationLoadScript::Loads(1));
    // The show starts in frame 1. The advert is displayed in frame 2, hidden in frame 3, two
    // frames after the show, and rewarded in frame 6, three frames after it was hidden.
    MediationSdk::ScriptShow("r", MediationShowScript::LateReward(2, 3));
    MediationSdk::LoadAd(MediationAdFormat::Rewarded, "r");
    Step();
    log.clear();
    MediationSdk::ShowAd(MediationAdFormat::Rewarded, "r");
    // The loaded advert is used up by the call itself, before the displayed callback arrives.
    EXPECT_FALSE(MediationSdk::IsAdReady(MediationAdFormat::Rewarded, "r"));
    Steps(6);
    EXPECT_EQ(log, (std::vector<std::string>{"2 displayed r", "3 hidden r", "6 reward r"}));
    // Not loaded again: the show fails.
    log.clear();
    // Six steps have brought the frame count to 7, so the failure comes in frame 8, again not
    // inside the call.
    MediationSdk::ShowAd(MediationAdFormat::Rewarded, "r");
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"8 display failed r FullscreenAdNotReady"}));
}

TEST_F(MediationSdkTest, AutomaticModeLoadsInASecondAndShowsCompleteWithAReward) {
    MediationSdk::EnableAutomaticMode();
    MediationSdk::LoadAd(MediationAdFormat::Rewarded, "r");
    // Checks at 0.9 and 1.1 seconds leave room on both sides of the one-second load, so the exact
    // length of a frame does not matter.
    StepSeconds(0.9f);
    EXPECT_FALSE(MediationSdk::IsAdReady(MediationAdFormat::Rewarded, "r"));
    StepSeconds(0.2f);
    ASSERT_TRUE(MediationSdk::IsAdReady(MediationAdFormat::Rewarded, "r"));
    log.clear();
    MediationSdk::ShowAd(MediationAdFormat::Rewarded, "r");
    Steps(4);
    ASSERT_EQ(log.size(), 4u);
    // Searches within the lines because the frame numbers depend on how many frames StepSeconds
    // ran. The order still counts: revenue, then reward, then hidden.
    EXPECT_NE(log[0].find("displayed r"), std::string::npos);
    EXPECT_NE(log[1].find("revenue r paid"), std::string::npos);
    EXPECT_NE(log[2].find("reward r"), std::string::npos);
    EXPECT_NE(log[3].find("hidden r"), std::string::npos);
}

TEST_F(MediationSdkTest, InitialisationArrivesLaterTheKeyIsNeverLoggedAndResetClearsEverything) {
    int initialised = 0;
    // Subscribed before initialisation so the callback of the next frame is counted.
    MediationSdk::OnSdkInitialized().Add([&] { ++initialised; });
    MediationSdk::SetSdkKey("secret-key-123");
    MediationSdk::InitializeSdk();
    EXPECT_FALSE(MediationSdk::IsInitialized());
    Step();
    EXPECT_TRUE(MediationSdk::IsInitialized());
    EXPECT_EQ(initialised, 1);
    for (const auto& c : MediationSdk::Calls()) EXPECT_EQ(c.detail.find("secret"), std::string::npos);
    // The height depends on the width passed in: 320 gives 50 and 728 gives 90.
    EXPECT_EQ(MediationSdk::GetAdaptiveBannerHeight(320.f), 50.f);
    EXPECT_EQ(MediationSdk::GetAdaptiveBannerHeight(728.f), 90.f);
    // Written in full because only the engine::sdk namespace is imported here.
    engine::Engine::Reset();
    EXPECT_FALSE(MediationSdk::IsInitialized());
    EXPECT_TRUE(MediationSdk::Calls().empty());
}

}  // namespace
