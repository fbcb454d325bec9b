/*
 * Follows configuration values through their two stages: a fetch sets remote values aside, and an
 * activate makes them visible to GetValue. A key without an active remote value falls back to its
 * default, and without a default to an empty static value. Remote values come from a map set by
 * the test or, in automatic mode, from a JSON file read at each fetch. Calls answer on later
 * frames, so Await steps the engine until a task is done. Engine::Reset clears values, scripts and
 * pending work but leaves the automatic mode on.
 */
#include "engine/sdk/RemoteConfigSdk.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/SdkScheduler.h"
#include "engine/testing/Harness.h"

#include <fstream>

using namespace engine;
using namespace engine::sdk;
using namespace std::chrono_literals;

namespace {

// Reads are logged as calls too; leaving them out keeps the list to the defaults, fetch and
// activate steps whose order is under test.
std::vector<std::string> CallNames() {
    std::vector<std::string> out;
    for (const auto& c : RemoteConfigSdk::Calls())
        if (c.name != "GetValue") out.push_back(c.name);
    return out;
}

class RemoteConfigSdkTest : public engine::testing::EngineTest {
protected:
    // Runs frames until the task is done; fails after `limit` frames.
    template <typename T>
    T Await(const Task<T>& t, int limit = 10) {
        // A task that is already done costs no frame, so the frame count moves only as far as the
        // answer needs.
        for (int i = 0; i < limit && !t.IsDone(); ++i) Step();
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot be used in a
        // function that has a result. A task that times out therefore still reaches Result.
        EXPECT_TRUE(t.IsDone());
        return t.Result();
    }
    // The fetch must be finished before the activate starts, or there would be nothing new to
    // activate. The results are ignored, so this also serves tests with a failing fetch.
    void FetchAndActivate() {
        Await(RemoteConfigSdk::FetchAsync());
        Await(RemoteConfigSdk::ActivateAsync());
    }
    // Replaces earlier content, and the stream closes on return, so the text is on disk before the
    // next fetch reads it.
    void WriteFile(const std::filesystem::path& p, const std::string& text) {
        std::ofstream f(p, std::ios::binary);
        f << text;
    }
};

TEST_F(RemoteConfigSdkTest, DefaultsThenActivatedRemoteValues) {
    auto set = RemoteConfigSdk::SetDefaultsAsync(
        {{"a", std::string("d")}, {"n", int64_t{5}}, {"on", true}, {"f", 2.5}, {"tiny", 0.1}});
    // Defaults count from the moment the task completes, not from the call.
    EXPECT_EQ(RemoteConfigSdk::GetValue("a").Source(), ValueSource::Static);  // not registered yet
    EXPECT_TRUE(Await(set));
    const struct {
        const char* key;
        const char* text;
    } defaults[] = {{"a", "d"}, {"n", "5"}, {"on", "true"}, {"f", "2.5"}, {"tiny", "0.1"}};
    // Typed defaults can be read as text: true becomes "true" and 0.1 stays "0.1", without the
    // extra digits of its binary value.
    for (const auto& d : defaults) {
        auto v = RemoteConfigSdk::GetValue(d.key);
        EXPECT_EQ(v.Source(), ValueSource::Default) << d.key;
        EXPECT_EQ(v.AsString(), d.text) << d.key;
    }

    RemoteConfigSdk::SetRemoteValues({{"a", "r"}, {"z", "zz"}});
    EXPECT_EQ(Await(RemoteConfigSdk::FetchAsync()), LastFetchStatus::Success);
    // Fetched but not active.
    EXPECT_EQ(RemoteConfigSdk::GetValue("a").Source(), ValueSource::Default);
    EXPECT_EQ(RemoteConfigSdk::GetValue("z").Source(), ValueSource::Static);

    // True means that newly fetched values became active. From here a reads "r", though its
    // default "d" is still registered.
    EXPECT_TRUE(Await(RemoteConfigSdk::ActivateAsync()));
    auto a = RemoteConfigSdk::GetValue("a");
    EXPECT_EQ(a.Source(), ValueSource::Remote);
    EXPECT_EQ(a.AsString(), "r");
    EXPECT_EQ(RemoteConfigSdk::GetValue("z").Source(), ValueSource::Remote);
    // The fallback works per key: n is not among the remote values, so its default stays in force
    // after the activation.
    EXPECT_EQ(RemoteConfigSdk::GetValue("n").Source(), ValueSource::Default);
    EXPECT_EQ(RemoteConfigSdk::GetValue("n").AsLong(), 5);
    auto missing = RemoteConfigSdk::GetValue("missing");
    EXPECT_EQ(missing.Source(), ValueSource::Static);
    EXPECT_TRUE(missing.AsString().empty());
    // The sorted union of defaults and active remote values. The key a is in both but listed once,
    // and reading "missing" did not add it.
    EXPECT_EQ(RemoteConfigSdk::Keys(), (std::vector<std::string>{"a", "f", "n", "on", "tiny", "z"}));

    // Nothing new to activate.
    EXPECT_FALSE(Await(RemoteConfigSdk::ActivateAsync()));
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"SetDefaultsAsync", "SetDefaultsAsync:done", "FetchAsync",
                                                     "FetchAsync:done", "ActivateAsync", "ActivateAsync:done",
                                                     "ActivateAsync", "ActivateAsync:done"}));
}

TEST_F(RemoteConfigSdkTest, FetchTakesTheRemoteMapWhenItCompletes) {
    RemoteConfigSdk::SetRemoteValue("k", "before");
    auto fetch = RemoteConfigSdk::FetchAsync();
    // Set after the fetch began but before it completed, so it is part of the result. The value
    // "after" is set once the fetch is done and does not reach this activation.
    RemoteConfigSdk::SetRemoteValue("k", "in flight");
    Await(fetch);
    RemoteConfigSdk::SetRemoteValue("k", "after");
    Await(RemoteConfigSdk::ActivateAsync());
    EXPECT_EQ(RemoteConfigSdk::GetValue("k").AsString(), "in flight");
}

TEST_F(RemoteConfigSdkTest, ScriptedFetchOutcomes) {
    // A fixed moment lets the fetch time and the end of throttling be compared exactly.
    const auto now = Clock::TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1));
    const auto end = now + 20min;
    const struct Case {
        const char* label;
        FetchScript script;
        LastFetchStatus status;
        LastFetchFailureReason reason;
        Clock::TimePoint throttledEnd;
        bool activates;
    } cases[] = {
        {"success", FetchScript::Succeeds(), LastFetchStatus::Success, LastFetchFailureReason::Invalid, {}, true},
        {"error", FetchScript::Fails(LastFetchFailureReason::Error), LastFetchStatus::Failure,
         LastFetchFailureReason::Error, {}, false},
        {"invalid", FetchScript::Fails(LastFetchFailureReason::Invalid, 3), LastFetchStatus::Failure,
         LastFetchFailureReason::Invalid, {}, false},
        {"throttled", FetchScript::Throttled(end, 2), LastFetchStatus::Failure, LastFetchFailureReason::Throttled, end,
         false},
        {"throttled, no end given", FetchScript::Fails(LastFetchFailureReason::Throttled), LastFetchStatus::Failure,
         LastFetchFailureReason::Throttled, now + 1h, false},
        {"pending", FetchScript::Pends(4), LastFetchStatus::Pending, LastFetchFailureReason::Invalid, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        // The clock must stand still while frames run; otherwise the expected now and now + 1h
        // would be off by the time stepped.
        Clock::SetUtcNow(now, /*followFrames=*/false);
        RemoteConfigSdk::SetRemoteValues({{"k", "remote"}});
        RemoteConfigSdk::ScriptFetch(c.script);
        auto fetch = RemoteConfigSdk::FetchAsync();
        // Checks the frames before the answer. Pends(4) gives three pending steps here, and the
        // step after the loop completes the task; a script of one frame skips the loop.
        for (int i = 1; i < c.script.frames; ++i) {
            Step();
            EXPECT_FALSE(fetch.IsDone()) << "frame " << i;
        }
        Step();
        ASSERT_TRUE(fetch.IsDone());
        // A failed fetch is an ordinary result carrying a status, not a faulted task, so an
        // awaiting routine still resumes.
        EXPECT_FALSE(fetch.IsFaulted());
        // In the "pending" case the task does complete, with Pending as its result, unlike a fetch
        // that never completes.
        EXPECT_EQ(fetch.Result(), c.status);
        const ConfigInfo& info = RemoteConfigSdk::Info();
        EXPECT_EQ(info.lastFetchStatus, c.status);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        // Only throttling sets an end time. When the script gives none, it is one hour after the
        // current time; the other cases keep the default time value.
        EXPECT_EQ(info.throttledEndTime, c.throttledEnd);
        // The fetch time is stamped on success only.
        EXPECT_EQ(info.fetchTime, c.activates ? now : Clock::TimePoint{});
        // Without a successful fetch there is nothing to activate, so the call returns false and k
        // keeps its static source.
        EXPECT_EQ(Await(RemoteConfigSdk::ActivateAsync()), c.activates);
        EXPECT_EQ(RemoteConfigSdk::GetValue("k").Source(), c.activates ? ValueSource::Remote : ValueSource::Static);
    }
}

TEST_F(RemoteConfigSdkTest, FailureKeepsEarlierActiveValuesAndReasonNames) {
    RemoteConfigSdk::SetRemoteValues({{"k", "first"}});
    FetchAndActivate();
    RemoteConfigSdk::SetRemoteValues({{"k", "second"}});
    // The script applies to one fetch: the next FetchAndActivate below has none and succeeds.
    RemoteConfigSdk::ScriptFetch(FetchScript::Fails(LastFetchFailureReason::Error));
    FetchAndActivate();
    // The remote map already holds "second", but the failed fetch did not take it over, so the
    // active value is untouched.
    EXPECT_EQ(RemoteConfigSdk::GetValue("k").AsString(), "first");
    // A later success reports Success but the failure's reason stays readable.
    FetchAndActivate();
    EXPECT_EQ(RemoteConfigSdk::Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(RemoteConfigSdk::Info().lastFetchFailureReason, LastFetchFailureReason::Error);
    EXPECT_EQ(RemoteConfigSdk::GetValue("k").AsString(), "second");

    EXPECT_STREQ(LastFetchFailureReasonName(LastFetchFailureReason::Invalid), "Invalid");
    EXPECT_STREQ(LastFetchFailureReasonName(LastFetchFailureReason::Throttled), "Throttled");
    EXPECT_STREQ(LastFetchFailureReasonName(LastFetchFailureReason::Error), "Error");
    EXPECT_STREQ(LastFetchStatusName(LastFetchStatus::Pending), "Pending");
}

TEST_F(RemoteConfigSdkTest, FetchThatNeverCompletes) {
    RemoteConfigSdk::ScriptFetch(FetchScript::NeverCompletes());
    auto stuck = RemoteConfigSdk::FetchAsync();
    Steps(600);
    EXPECT_FALSE(stuck.IsDone());
    // Info has no outcome to report yet, so the status is still Pending.
    EXPECT_EQ(RemoteConfigSdk::Info().lastFetchStatus, LastFetchStatus::Pending);
    // The next fetch is not held up by it.
    EXPECT_EQ(Await(RemoteConfigSdk::FetchAsync()), LastFetchStatus::Success);
    EXPECT_FALSE(stuck.IsDone());
}

struct Fetcher : Behaviour {
    ENGINE_COMPONENT(Fetcher)
    int doneFrame = -1;
    // Starts at a value the test does not expect, so a routine that never resumed cannot pass for
    // a finished one.
    LastFetchStatus status = LastFetchStatus::Pending;
};

// Asks for the fetch inside the routine and notes the frame in which the await returns, so the
// test can compare it with the frame of completion.
Routine FetchRoutine(Fetcher* f) {
    f->status = co_await RemoteConfigSdk::FetchAsync();
    f->doneFrame = Time::frameCount();
}

TEST_F(RemoteConfigSdkTest, CompletionReachesTheMainThreadInALaterFrame) {
    RemoteConfigSdk::ScriptFetch(FetchScript::Fails(LastFetchFailureReason::Error, 2));
    auto* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    const int start = Time::frameCount();
    // The routine runs up to its await at once and so takes the scripted failure. Swapping this
    // with the fetch below would give the script to the other task.
    f->StartCoroutine(FetchRoutine(f));
    int continuedFrame = -1;
    auto t = RemoteConfigSdk::FetchAsync();  // unscripted: success one frame later
    // The continuation writes to a local by reference, so it must run before the test ends; the
    // PendingCount check at the end shows that none is left waiting.
    SdkScheduler::ContinueWithOnMainThread(t, [&](const Task<LastFetchStatus>& done) {
        EXPECT_TRUE(done.IsDone());
        continuedFrame = Time::frameCount();
    });
    Steps(3);
    // The awaiting routine resumes in the frame the completion arrives in.
    EXPECT_EQ(f->doneFrame, start + 2);
    EXPECT_EQ(f->status, LastFetchStatus::Failure);
    EXPECT_EQ(continuedFrame, start + 1);
    EXPECT_EQ(SdkScheduler::PendingCount(), 0u);
}

TEST_F(RemoteConfigSdkTest, ResetClearsEverythingButTheAutomaticMode) {
    const auto file = DataDir() / "remote.json";
    WriteFile(file, R"({"k":"file"})");
    RemoteConfigSdk::EnableAutomaticMode(file);
    Await(RemoteConfigSdk::SetDefaultsAsync({{"d", std::string("x")}}));
    FetchAndActivate();
    RemoteConfigSdk::ScriptFetch(FetchScript::Fails(LastFetchFailureReason::Error));
    // Still in flight when the reset comes, because no frame is stepped in between.
    auto pending = RemoteConfigSdk::FetchAsync();

    Engine::Reset();
    EXPECT_TRUE(RemoteConfigSdk::Calls().empty());
    EXPECT_TRUE(RemoteConfigSdk::Keys().empty());
    // Pending is also the status before any fetch, so this shows the earlier success was
    // forgotten.
    EXPECT_EQ(RemoteConfigSdk::Info().lastFetchStatus, LastFetchStatus::Pending);
    Steps(3);
    EXPECT_FALSE(pending.IsDone());  // dropped with the old engine
    EXPECT_TRUE(RemoteConfigSdk::IsAutomaticMode());
    // The scripted failure went too: the next fetch reads the file.
    EXPECT_EQ(Await(RemoteConfigSdk::FetchAsync()), LastFetchStatus::Success);
    // Reading "file" afterwards shows that the path was kept along with the mode.
    Await(RemoteConfigSdk::ActivateAsync());
    EXPECT_EQ(RemoteConfigSdk::GetValue("k").AsString(), "file");
}

TEST_F(RemoteConfigSdkTest, AutomaticModeReadsTheFile) {
    const auto file = DataDir() / "remote.json";
    // The number under big is 2^53 + 1, which a double cannot hold; parsing through one would give
    // 9007199254740992. The brackets inside strings must not be counted as nesting.
    WriteFile(file, R"({"s":"text","n":42,"f":2.5,"b":true,"big":9007199254740993,"o":{"k":[1,"]"]},"q":"[[["})");
    RemoteConfigSdk::EnableAutomaticMode(file);
    RemoteConfigSdk::SetRemoteValues({{"s", "scripted"}});  // the file wins in automatic mode
    FetchAndActivate();
    EXPECT_EQ(RemoteConfigSdk::GetValue("s").AsString(), "text");
    EXPECT_EQ(RemoteConfigSdk::GetValue("n").AsLong(), 42);
    EXPECT_EQ(RemoteConfigSdk::GetValue("f").AsDouble(), 2.5);
    EXPECT_TRUE(RemoteConfigSdk::GetValue("b").AsBool());
    EXPECT_EQ(RemoteConfigSdk::GetValue("big").AsLong(), 9007199254740993);
    // A nested object is not split into keys of its own; it is handed over as its JSON text.
    EXPECT_EQ(RemoteConfigSdk::GetValue("o").AsString(), R"({"k":[1,"]"]})");
    EXPECT_EQ(RemoteConfigSdk::GetValue("q").AsString(), "[[[");
    EXPECT_EQ(RemoteConfigSdk::GetValue("o").Source(), ValueSource::Remote);

    // Edits to the file show at the next fetch.
    WriteFile(file, R"({"s":"edited"})");
    FetchAndActivate();
    EXPECT_EQ(RemoteConfigSdk::GetValue("s").AsString(), "edited");
    // The new file has no n, and the old value is gone: an activation replaces the whole remote
    // set and does not merge into it.
    EXPECT_EQ(RemoteConfigSdk::GetValue("n").Source(), ValueSource::Static);
}

TEST_F(RemoteConfigSdkTest, BadFilesGiveNoRemoteValues) {
    // Seventy nested arrays with matching closing brackets, so the text is well formed and depth
    // is the only reason to refuse it.
    std::string deep(70, '[');
    deep += std::string(70, ']');
    // The oversized text has 1,048,577 x characters, one more than 1 MiB even before the key and
    // braces are counted. It is valid JSON, so only its size can be the problem.
    const struct {
        const char* label;
        std::optional<std::string> text;  // none: no file
        // Looked for as part of a warning in the log, while the problem text below must match in
        // full.
        const char* logged;
        const char* problem;  // what the host is told
    } cases[] = {
        {"missing", std::nullopt, "cannot read", "cannot be read"},
        {"not json", std::string(R"({"k":)"), "is not a JSON object", "is not a JSON object"},
        {"array", std::string(R"([{"k":"v"}])"), "is not a JSON object", "is not a JSON object"},
        {"too deep", R"({"k":)" + deep + "}", "is not a JSON object", "is not a JSON object"},
        {"too large", R"({"k":")" + std::string((1u << 20) + 1, 'x') + R"("})", "larger than 1 MiB",
         "is larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        Log().Clear();
        const auto file = DataDir() / "bad.json";
        // Clears away the previous case's file so that "missing" really has none; removing a file
        // that does not exist is not an error.
        std::filesystem::remove(file);
        if (c.text) WriteFile(file, *c.text);
        RemoteConfigSdk::EnableAutomaticMode(file);
        // An unusable file still counts as a successful fetch, of an empty set. That set is new,
        // so the activate returns true although no key becomes available.
        EXPECT_EQ(Await(RemoteConfigSdk::FetchAsync()), LastFetchStatus::Success);
        EXPECT_TRUE(Await(RemoteConfigSdk::ActivateAsync()));
        EXPECT_EQ(RemoteConfigSdk::GetValue("k").Source(), ValueSource::Static);
        EXPECT_TRUE(RemoteConfigSdk::Keys().empty());
        EXPECT_TRUE(Log().Contains(c.logged, LogLevel::Warning));
        EXPECT_EQ(RemoteConfigSdk::LastFileProblem(), c.problem);
        EXPECT_EQ(RemoteConfigSdk::AutomaticFile(), file);
    }
    // A good file clears the problem.
    WriteFile(DataDir() / "bad.json", R"({"k":"v"})");
    // The automatic mode still points to bad.json from the last case, so rewriting the file is
    // enough.
    EXPECT_EQ(Await(RemoteConfigSdk::FetchAsync()), LastFetchStatus::Success);
    EXPECT_EQ(RemoteConfigSdk::LastFileProblem(), "");
}

TEST_F(RemoteConfigSdkTest, ShippedRemoteConfigFileIsAnObject) {
    std::ifstream in(RemoteConfigSdk::DefaultRemoteValuesFile(), std::ios::binary);
    // Stops when the file cannot be opened, so that is not mistaken for a parse failure on empty
    // text.
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, std::string> values;
    EXPECT_TRUE(RemoteConfigSdk::ParseRemoteValues(text, values));
}

}  // namespace
