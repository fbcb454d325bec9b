/*
 * Checks how callbacks passed to ChecAndTryInit wait behind one SDK dependency check and are
 * released when it succeeds. The tests move time on with Steps or RunUntil, then read the
 * instance's state and the SDK's call record. A successful check runs the waiting callbacks in
 * call order, while a failed one leaves them queued until another call starts a new check.
 */
#include "services/FirebaseInstance.h"

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/testing/Harness.h"

#include <string>
#include <vector>

using namespace KivFramework::FirebaseService;
using engine::sdk::AnalyticsSdk;
using engine::sdk::DependencyStatus;

namespace {

class FirebaseInstanceTest : public engine::testing::EngineTest {
protected:
    int DependencyChecks() const {
        int n = 0;
        for (const auto& c : AnalyticsSdk::Calls())
            if (c.name == "CheckAndFixDependenciesAsync") ++n;
        return n;
    }
};

TEST_F(FirebaseInstanceTest, CallersWaitingForOneCheckRunOnceInCallOrderAndLaterCallersRunAtOnce) {
    std::vector<std::string> ran;
    FirebaseInstance::ChecAndTryInit([&] { ran.push_back("first"); });
    FirebaseInstance::ChecAndTryInit([&] { ran.push_back("second"); });
    // The check finishes on a later frame, so neither callback may run inside the call that queued
    // it.
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(FirebaseInstance::HasInstance());
    EXPECT_TRUE(FirebaseInstance::IsInitializing());

    ASSERT_TRUE(RunUntil([] { return FirebaseInstance::HasInstance(); }, 1.f));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(DependencyChecks(), 1);
    EXPECT_FALSE(FirebaseInstance::IsInitializing());
    EXPECT_EQ(FirebaseInstance::WaitingCount(), 0u);

    FirebaseInstance::ChecAndTryInit([&] { ran.push_back("third"); });
    // No frame passes between the call and this line, so the callback must have run inside
    // ChecAndTryInit.
    EXPECT_EQ(ran.back(), "third");
    Steps(3);
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(DependencyChecks(), 1);
}

TEST_F(FirebaseInstanceTest, AFailedCheckLogsAndKeepsCallersWaitingUntilTheNextCallRetries) {
    AnalyticsSdk::ScriptDependencyCheck({DependencyStatus::Missing, 1});
    int ran = 0;
    FirebaseInstance::ChecAndTryInit([&] { ++ran; });
    Steps(5);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(FirebaseInstance::HasInstance());
    EXPECT_FALSE(FirebaseInstance::IsInitializing());
    EXPECT_EQ(FirebaseInstance::WaitingCount(), 1u);
    EXPECT_TRUE(Log().Contains("dependencies: Missing", engine::LogLevel::Error));
    EXPECT_EQ(DependencyChecks(), 1);  // nothing retries on its own

    int later = 0;
    // This call queues its own callback and starts the second check, whose success also releases
    // the older waiter.
    FirebaseInstance::ChecAndTryInit([&] { ++later; });
    ASSERT_TRUE(RunUntil([] { return FirebaseInstance::HasInstance(); }, 1.f));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(DependencyChecks(), 2);
}

TEST_F(FirebaseInstanceTest, ACallbackThatAsksAgainRunsOnceAndDoesNotStartAnotherCheck) {
    int inner = 0;
    // The inner request arrives while a released callback is still running; it must be neither
    // lost nor run twice.
    FirebaseInstance::ChecAndTryInit([&] { FirebaseInstance::ChecAndTryInit([&] { ++inner; }); });
    ASSERT_TRUE(RunUntil([] { return FirebaseInstance::HasInstance(); }, 1.f));
    Steps(2);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(DependencyChecks(), 1);
}

}  // namespace
