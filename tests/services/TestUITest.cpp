/*
 * Presses the buttons of a TestUI screen and judges the chains they start by the requests the
 * backend recorded and the lines that were logged. SetUp builds the screen in code, PressAndWait
 * presses one button by name and runs frames until no chain is left running, and Paths turns the
 * recorded requests into "METHOD path" texts. Requests pile up across presses, so a test clears
 * the backend before a press whose requests it checks by position.
 */
#include "services/TestUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "tests/services/KivServerFixture.h"

using KivFramework::Server::KivServer;
using KivFramework::Server::TestUI;

namespace {

class TestUITest : public fctest::KivServerTest {
protected:
    void SetUp() override {
        KivServerTest::SetUp();
        engine::GameObject* canvas = engine::ui::CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* screen = engine::ui::CreateObject("TestUI", canvas);
        // The screen stays inactive until its four button fields are set, so nothing can run on it
        // with a null button.
        screen->SetActive(false);
        ui = screen->AddComponent<TestUI>();
        ui->loginBtn = Button(screen, "Login");
        ui->userInfoBtn = Button(screen, "UserInfo");
        ui->setAvatarBtn = Button(screen, "SetAvatar");
        ui->allTestBtn = Button(screen, "AllTest");
        screen->SetActive(true);
    }
    engine::Button* Button(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* b = engine::ui::CreateObject(name, parent);
        // Side by side, so no button covers another.
        auto* rect = engine::RectTransform::Of(b);
        rect->set_sizeDelta({100.f, 40.f});
        // The centres come out at -300, -150, 0 and 150; with a width of 100 that leaves 50
        // between neighbours.
        rect->set_anchoredPosition({-300.f + 150.f * static_cast<float>(buttons++), 0.f});
        b->AddComponent<engine::Image>();
        return b->AddComponent<engine::Button>();
    }
    // Presses a button the way a person would and waits for every chain to end.
    void PressAndWait(const std::string& name) {
        ASSERT_TRUE(engine::ui::Press(ui->gameObject(), name));
        // Finished chains stay in Sequences(), so each of them has to be checked. The 1/60 step
        // lets the clock move, unlike in Await, where it stands still.
        ASSERT_TRUE(engine::testing::NetPump::Until(
            [&] {
                for (const auto& t : ui->Sequences())
                    if (!t.IsDone()) return false;
                return true;
            },
            20.0, 1.f / 60.f));
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : backend.Requests()) out.push_back(r.method + " " + r.path);
        return out;
    }
    TestUI* ui = nullptr;
    int buttons = 0;
};

TEST_F(TestUITest, TheFourButtonsRunTheirChainsAgainstTheBackend) {
    PressAndWait("SetAvatar");
    // Not logged in: the client sends no guild request.
    EXPECT_TRUE(Paths().empty());

    PressAndWait("Login");
    ASSERT_TRUE(KivServer::IsLoggedIn());
    const auto afterLogin = Paths();
    ASSERT_FALSE(afterLogin.empty());
    EXPECT_EQ(afterLogin.front(), "POST /register");

    backend.Clear();
    PressAndWait("UserInfo");
    const auto info = Paths();
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[0], "GET /guild/info");
    EXPECT_EQ(info[1], "GET /event/getAll");

    backend.Clear();
    PressAndWait("AllTest");
    EXPECT_EQ(Paths().front(), "POST /register");
    // The log is not cleared between presses, so a count of one also shows that the earlier
    // buttons did not write this line.
    EXPECT_EQ(Log().Count("Login new user"), 1u);
    EXPECT_EQ(Log().Count("Test Leaderboard"), 1u);
    EXPECT_EQ(Log().Count("Test event"), 1u);
    EXPECT_GE(backend.Count("/leaderboard"), 1u);
    EXPECT_GE(backend.Count("/gameplay/play"), 1u);
}

TEST_F(TestUITest, EmptyAnswersEndAChainWithAnErrorLineAndTheScreenGoesOn) {
    backend.Script("/event/getAll", 200, R"({"data":[]})");
    LogIn();
    PressAndWait("UserInfo");
    EXPECT_EQ(Log().Count("TestUI: the event list is empty; the sequence ends"), 1u);
    // A user without events: the login chain ends before the claim.
    backend.Script("/register", 200,
                   R"({"token":"tok-123","userInfor":{"avatar":1,"name":"n","guild":"","hardCurrency":0,)"
                   R"("softCurrency":0,"gameEvent":[]},"now":"1700000000000"})");
    // Drops the requests recorded so far; the answer scripted just above must survive this, or the
    // login would get its usual events.
    backend.Clear();
    PressAndWait("Login");
    EXPECT_EQ(Log().Count("TestUI: the user has no event; the sequence ends"), 1u);
    EXPECT_EQ(backend.Count("/event/claimReward"), 0u);
    // The screen still answers.
    PressAndWait("SetAvatar");
    // One chain for each press: UserInfo, Login and SetAvatar. The two that ended early still
    // count.
    EXPECT_EQ(ui->Sequences().size(), 3u);
}

}  // namespace
