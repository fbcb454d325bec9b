#include "services/TestUI.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "services/KivServer.h"

namespace KivFramework::Server {

namespace {

KivServer* Client() { return KivServer::I(); }

// The user's first joined event, or none (logged: the chain cannot go on).
std::optional<std::string> FirstUserEvent() {
    const auto user = KivServer::UserInfo;
    if (!user || user->gameEvent.empty()) {
        engine::Debug::LogError("TestUI: the user has no event; the sequence ends");
        return std::nullopt;
    }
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

void TestUI::Awake() {
    if (engine::Button* b = loginBtn.get()) b->onClick.AddListener(this, [this] { LoginPressed(); });
    if (engine::Button* b = userInfoBtn.get()) b->onClick.AddListener(this, [this] { UserInfoPressed(); });
    if (engine::Button* b = setAvatarBtn.get()) b->onClick.AddListener(this, [this] { SetAvatarPressed(); });
    if (engine::Button* b = allTestBtn.get()) b->onClick.AddListener(this, [this] { AllTest(); });
}

void TestUI::LoginPressed() { mSequences.push_back(LoginSequence()); }
void TestUI::UserInfoPressed() { mSequences.push_back(UserInfoSequence()); }
void TestUI::SetAvatarPressed() { mSequences.push_back(SetAvatarSequence()); }
void TestUI::AllTest() { mSequences.push_back(AllTestSequence()); }

engine::Task<void> TestUI::LoginSequence() {
    if (!Client()) co_return;
    {
        auto step = Client()->LoginRandom();
        co_await step;
    }
    const std::optional<std::string> event = FirstUserEvent();
    if (!event || !Client()) co_return;
    {
        auto step = Client()->ClaimEvent(*event);
        co_await step;
    }
}

engine::Task<void> TestUI::UserInfoSequence() {
    if (!Client()) co_return;
    {
        auto step = Client()->GetGuildInfo("doggo");
        co_await step;
    }
    if (!Client()) co_return;
    auto allTask = Client()->GetEventAll();
    co_await allTask;
    const auto all = allTask.Result();
    if (!all || all->data.empty()) {
        engine::Debug::LogError("TestUI: the event list is empty; the sequence ends");
        co_return;
    }
    const std::string id = all->data.front().eventId;
    if (!Client()) co_return;
    {
        auto step = Client()->GetEventInfo(id);
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->JoinEvent(id);
        co_await step;
    }
    const std::optional<std::string> event = FirstUserEvent();
    if (!event || !Client()) co_return;
    {
        auto step = Client()->ClaimEvent(*event);
        co_await step;
    }
}

engine::Task<void> TestUI::SetAvatarSequence() {
    if (!Client()) co_return;
    {
        auto step = Client()->JoinGuild("doggo");
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->JoinGuild("cat");
        co_await step;
    }
}

engine::Task<void> TestUI::AllTestSequence() {
    using engine::Debug;
    if (!Client()) co_return;
    engine::PlayerPrefs::DeleteKey("randomUserId");
    Debug::Log("Login new user");
    {
        auto step = Client()->LoginRandom();
        co_await step;
    }

    Debug::Log("Test set/get user with Success/Fail param");
    auto fields = std::make_shared<StringMap>();
    fields->Set("avatar", std::to_string(engine::Random::Range(0, 10)));
    fields->Set("noooo", std::to_string(engine::Random::Range(0, 10)));
    if (!Client()) co_return;
    {
        auto step = Client()->SetUserInfo(fields);
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->GetUserInfo();
        co_await step;
    }

    Debug::Log("Test Leaderboard");
    if (!Client()) co_return;
    {
        auto step = Client()->GetLeaderboard("bbb", 0, 50);
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->GetLeaderboardPosition("bbb");
        co_await step;
    }

    Debug::Log("Test gameplay events with random value");
    if (!Client()) co_return;
    {
        auto step = Client()->PostGamePlay("testmode", -1);
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->PostGameEnd("testmode", "haha");
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->GetGameInfo();
        co_await step;
    }

    Debug::Log("Test guild");
    if (!Client()) co_return;
    {
        auto step = Client()->GetGuildInfo("testguild");
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->GetGuildMembers("testguild", 0, 50);
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->GetGuildMembers("cat", 0, 50);
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->LeaveGuild();
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->GetGuildStatistics("doggo");
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->GetGuildInfo("doggo");
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->JoinGuild("doggo");
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->GetGuildMembers("doggo", 0, 50);
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->LeaveGuild();
        co_await step;
    }

    Debug::Log("Test event");
    if (!Client()) co_return;
    {
        auto step = Client()->GetEventInfo("aaa");
        co_await step;
    }
    if (!Client()) co_return;
    {
        auto step = Client()->ClaimEvent("aaa");
        co_await step;
    }
    if (!Client()) co_return;
    auto allTask = Client()->GetEventAll();
    co_await allTask;
    const auto all = allTask.Result();
    if (!all || all->data.empty()) co_return;

    const std::vector<EventInfoData> events = all->data;
    for (const EventInfoData& listed : events) {
        if (!Client()) co_return;
        auto infoTask = Client()->GetEventInfo(listed.eventId);
        co_await infoTask;
        const auto info = infoTask.Result();
        if (!info || !info->infor || info->infor->scoreRule.empty()) {
            Debug::LogError("TestUI: no event record or score rule for " + listed.eventId + "; the sequence ends");
            co_return;
        }
        const EventScoreRule rule = info->infor->scoreRule.front();
        const std::string id = listed.eventId;
        if (info->eventType.find("guild") != std::string::npos) {
            Debug::Log("   Test guild event");
            const std::string guild = engine::Random::Range(0, 2) == 0 ? "cat" : "doggo";
            if (!Client()) co_return;
            {
                auto step = Client()->JoinGuild(guild);
                co_await step;
            }
            const auto user = KivServer::UserInfo;
            bool joined = false;
            if (user)
                for (const std::string& e : user->gameEvent) joined = joined || e == id;
            if (!joined) Debug::LogError("need to have guild event in UserInfo.gameEvent after join guild");
            if (!Client()) co_return;
            {
                auto step = Client()->PostGamePlay(rule.mode, rule.level);
                co_await step;
            }
            if (!Client()) co_return;
            {
                auto step = Client()->PostGameEnd(rule.mode, rule.result);
                co_await step;
            }
            if (!Client()) co_return;
            {
                auto step = Client()->GetGuildStatistics(guild);
                co_await step;
            }
            if (!Client()) co_return;
            {
                auto step = Client()->ClaimEvent(id);
                co_await step;
            }
        } else {
            Debug::Log("   Test normal event");
            if (!Client()) co_return;
            {
                auto step = Client()->JoinEvent(id);
                co_await step;
            }
            if (!Client()) co_return;
            {
                auto step = Client()->PostGamePlay(rule.mode, rule.level);
                co_await step;
            }
            if (!Client()) co_return;
            {
                auto step = Client()->PostGameEnd(rule.mode, rule.result);
                co_await step;
            }
            if (!Client()) co_return;
            {
                auto step = Client()->GetLeaderboard(info->leaderboard, 0, 50);
                co_await step;
            }
            if (!Client()) co_return;
            {
                auto step = Client()->ClaimEvent(id);
                co_await step;
            }
        }
    }
}

}  // namespace KivFramework::Server
