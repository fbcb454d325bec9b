/*
 * Runs chains of backend calls as coroutines, one chain per button press. Each step goes through
 * Request, which looks the client up again, because it may have gone while the chain was waiting.
 * Steps that need an answer await the call themselves and read its result, or read
 * KivServer::UserInfo after the call. The press handlers keep the running tasks in mSequences.
 */
#include "services/TestUI.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "services/KivServer.h"

namespace KivFramework::Server {

namespace {

KivServer* Client() { return KivServer::I(); }

// Awaits one request of the client; false when there is no client (the sequence ends).
template <typename Call>
engine::Task<bool> Request(Call call) {
    // The client is looked up for each request and not carried over from the step before. The
    // answer itself is not looked at: true says that a client was there and the call has ended, so
    // a refused request does not stop a chain.
    KivServer* c = Client();
    if (!c) co_return false;
    auto step = call(*c);
    co_await step;
    co_return true;
}

// The user's first joined event, or none (logged: the chain cannot go on).
std::optional<std::string> FirstUserEvent() {
    const auto user = KivServer::UserInfo;
    if (!user || user->gameEvent.empty()) {
        engine::Debug::LogError("TestUI: the user has no event; the sequence ends");
        return std::nullopt;
    }
    // Returned as a copy, so the id stays valid while later calls replace the user record.
    return user->gameEvent.front();
}

}  // namespace

// A copy runs no chains of the original.
TestUI::TestUI(const TestUI& other)
    : UI::BaseUIComp(other),
      loginBtn(other.loginBtn),
      userInfoBtn(other.userInfoBtn),
      setAvatarBtn(other.setAvatarBtn),
      allTestBtn(other.allTestBtn) {}

// Each button is optional: an unset reference is skipped and the others still work.
void TestUI::Awake() {
    if (engine::Button* b = loginBtn.get()) b->onClick.AddListener(this, [this] { LoginPressed(); });
    if (engine::Button* b = userInfoBtn.get()) b->onClick.AddListener(this, [this] { UserInfoPressed(); });
    if (engine::Button* b = setAvatarBtn.get()) b->onClick.AddListener(this, [this] { SetAvatarPressed(); });
    if (engine::Button* b = allTestBtn.get()) b->onClick.AddListener(this, [this] { AllTest(); });
}

// The task is stored so that it outlives this handler. A second press adds a second chain and
// leaves the first one running.
void TestUI::LoginPressed() { mSequences.push_back(LoginSequence()); }
void TestUI::UserInfoPressed() { mSequences.push_back(UserInfoSequence()); }
void TestUI::SetAvatarPressed() { mSequences.push_back(SetAvatarSequence()); }
void TestUI::AllTest() { mSequences.push_back(AllTestSequence()); }

// Login must come first, because the event to claim is read from the user record. The id is a
// local of this coroutine, so the lambda's reference to it holds until the claim has ended.
engine::Task<void> TestUI::LoginSequence() {
    if (!co_await Request([&](KivServer& c) { return c.LoginRandom(); })) co_return;
    const std::optional<std::string> event = FirstUserEvent();
    if (!event) co_return;
    co_await Request([&](KivServer& c) { return c.ClaimEvent(*event); });
}

// Looks up a guild, lists the events, then shows and joins the first one. The claim at the end
// takes the first event of the user record, which need not be the one just joined.
engine::Task<void> TestUI::UserInfoSequence() {
    if (!co_await Request([&](KivServer& c) { return c.GetGuildInfo("doggo"); })) co_return;
    if (!Client()) co_return;
    // Awaited here and not through Request, because the chain needs the event list and Request
    // drops the answer.
    auto allTask = Client()->GetEventAll();
    co_await allTask;
    const auto all = allTask.Result();
    if (!all || all->data.empty()) {
        engine::Debug::LogError("TestUI: the event list is empty; the sequence ends");
        co_return;
    }
    // Copied out of the answer, since the two lambdas below refer to it across their waits.
    const std::string id = all->data.front().eventId;
    if (!co_await Request([&](KivServer& c) { return c.GetEventInfo(id); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.JoinEvent(id); })) co_return;
    const std::optional<std::string> event = FirstUserEvent();
    if (!event) co_return;
    co_await Request([&](KivServer& c) { return c.ClaimEvent(*event); });
}

// The second join is sent only after the first has ended, so the two requests do not overlap.
engine::Task<void> TestUI::SetAvatarSequence() {
    if (!co_await Request([&](KivServer& c) { return c.JoinGuild("doggo"); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.JoinGuild("cat"); })) co_return;
}

engine::Task<void> TestUI::AllTestSequence() {
    using engine::Debug;
    if (!Client()) co_return;
    // Removed before LoginRandom runs, so that the login finds no value stored under this key.
    engine::PlayerPrefs::DeleteKey("randomUserId");
    Debug::Log("Login new user");
    if (!co_await Request([&](KivServer& c) { return c.LoginRandom(); })) co_return;

    Debug::Log("Test set/get user with Success/Fail param");
    // One request carries both fields: avatar, and noooo for the failing case named in the log
    // line above. GetUserInfo then fetches the user again after the change.
    auto fields = std::make_shared<StringMap>();
    fields->Set("avatar", std::to_string(engine::Random::Range(0, 10)));
    fields->Set("noooo", std::to_string(engine::Random::Range(0, 10)));
    if (!co_await Request([&](KivServer& c) { return c.SetUserInfo(fields); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.GetUserInfo(); })) co_return;

    Debug::Log("Test Leaderboard");
    if (!co_await Request([&](KivServer& c) { return c.GetLeaderboard("bbb", 0, 50); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.GetLeaderboardPosition("bbb"); })) co_return;

    Debug::Log("Test gameplay events with random value");
    if (!co_await Request([&](KivServer& c) { return c.PostGamePlay("testmode", -1); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.PostGameEnd("testmode", "haha"); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.GetGameInfo(); })) co_return;

    Debug::Log("Test guild");
    if (!co_await Request([&](KivServer& c) { return c.GetGuildInfo("testguild"); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.GetGuildMembers("testguild", 0, 50); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.GetGuildMembers("cat", 0, 50); })) co_return;
    // Leaving comes before the look-ups and the join, so the join to doggo is not sent while an
    // earlier membership stands unasked. The second leave does the same for the guild joins of the
    // event loop.
    if (!co_await Request([&](KivServer& c) { return c.LeaveGuild(); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.GetGuildStatistics("doggo"); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.GetGuildInfo("doggo"); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.JoinGuild("doggo"); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.GetGuildMembers("doggo", 0, 50); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.LeaveGuild(); })) co_return;

    Debug::Log("Test event");
    // A fixed id that does not come from the event list. Whatever the backend answers, the chain
    // goes on to the list.
    if (!co_await Request([&](KivServer& c) { return c.GetEventInfo("aaa"); })) co_return;
    if (!co_await Request([&](KivServer& c) { return c.ClaimEvent("aaa"); })) co_return;
    if (!Client()) co_return;
    auto allTask = Client()->GetEventAll();
    co_await allTask;
    const auto all = allTask.Result();
    if (!all || all->data.empty()) co_return;

    // The loop waits many times, so it walks its own copy; listed stays valid whatever happens to
    // the answer.
    const std::vector<EventInfoData> events = all->data;
    for (const EventInfoData& listed : events) {
        if (!Client()) co_return;
        auto infoTask = Client()->GetEventInfo(listed.eventId);
        co_await infoTask;
        const auto info = infoTask.Result();
        // The plays below are built from a score rule. One event without a record or a rule ends
        // the whole chain, not just its own turn.
        if (!info || !info->infor || info->infor->scoreRule.empty()) {
            Debug::LogError("TestUI: no event record or score rule for " + listed.eventId + "; the sequence ends");
            co_return;
        }
        // The first rule is enough for one play. It is copied because the lambdas below use it by
        // reference.
        const EventScoreRule rule = info->infor->scoreRule.front();
        const std::string id = listed.eventId;
        // A case-sensitive search for part of the text: a type such as "guild_week" takes this
        // branch, "Guild" does not.
        if (info->eventType.find("guild") != std::string::npos) {
            Debug::Log("   Test guild event");
            const std::string guild = engine::Random::Range(0, 2) == 0 ? "cat" : "doggo";
            if (!co_await Request([&](KivServer& c) { return c.JoinGuild(guild); })) co_return;
            const auto user = KivServer::UserInfo;
            // Joining the guild is expected to put its event into the user record, so this branch
            // sends no JoinEvent. If the id is missing, that is logged and the turn continues.
            bool joined = false;
            if (user)
                for (const std::string& e : user->gameEvent) joined = joined || e == id;
            if (!joined) Debug::LogError("need to have guild event in UserInfo.gameEvent after join guild");
            // Mode, level and result come from the rule itself, and the claim follows the finished
            // play.
            if (!co_await Request([&](KivServer& c) { return c.PostGamePlay(rule.mode, rule.level); })) co_return;
            if (!co_await Request([&](KivServer& c) { return c.PostGameEnd(rule.mode, rule.result); })) co_return;
            if (!co_await Request([&](KivServer& c) { return c.GetGuildStatistics(guild); })) co_return;
            if (!co_await Request([&](KivServer& c) { return c.ClaimEvent(id); })) co_return;
        } else {
            Debug::Log("   Test normal event");
            // Here the user joins the event directly, before the play is posted. The leaderboard
            // name comes from the event's own record.
            if (!co_await Request([&](KivServer& c) { return c.JoinEvent(id); })) co_return;
            if (!co_await Request([&](KivServer& c) { return c.PostGamePlay(rule.mode, rule.level); })) co_return;
            if (!co_await Request([&](KivServer& c) { return c.PostGameEnd(rule.mode, rule.result); })) co_return;
            if (!co_await Request([&](KivServer& c) { return c.GetLeaderboard(info->leaderboard, 0, 50); })) co_return;
            if (!co_await Request([&](KivServer& c) { return c.ClaimEvent(id); })) co_return;
        }
    }
}

}  // namespace KivFramework::Server
