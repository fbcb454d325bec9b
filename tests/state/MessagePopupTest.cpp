/*
 * Opens the message popup through the canvas manager, closes it by button, back key or direct
 * call, and checks what happens in which order. An opening takes a title term, a content term, a
 * callback and optionally a popup to follow. Closing fades the body out, runs the callback, opens
 * the follow-up and only then closes the popup. The popup object is cached, so what one opening
 * leaves in its fields is met by the next. The journal gives the order, and time is stepped by
 * kFade wherever a fade must end first.
 */
#include "engine/audio/AudioRecorder.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Press.h"
#include "engine/ui/Text.h"
#include "foundation/InforTerm.h"
#include "tests/foundation/PopupsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

using namespace popups;
using engine::AudioAction;
using engine::AudioRecorder;
using engine::Input;
using engine::KeyCode;

namespace {

// A bare function pointer is a different type inside std::any from a lambda or a std::function, so
// it needs a case of its own.
void NoteCallback() { Journal().push_back("function pointer"); }

class MessagePopupTest : public PopupsTest {
protected:
    // Null when the push gives no message popup. A later push gives the same cached object again,
    // so pointers from an earlier opening stay comparable.
    MessagePopup* Open(const InitParams& params) {
        return dynamic_cast<MessagePopup*>(CanvasManager::Push(MessagePopup::kIdentifier, params));
    }
    // Presses the close button and lets the fade end.
    void CloseByButton(MessagePopup* popup) {
        // A failed ASSERT leaves only this helper, not the test that called it. The extra 0.05 s
        // carries the clock past the end of the fade.
        ASSERT_TRUE(engine::ui::Press(popup->gameObject(), "CloseButton"));
        StepSeconds(kFade + 0.05f);
    }
    static std::function<void()> Note(std::string what) {
        return [what] { Journal().push_back(what); };
    }
    static bool IsOpen(const MessagePopup* popup) { return CanvasManager::IsSpecificUIShown(MessagePopup::kIdentifier) == popup; }
};

TEST_F(MessagePopupTest, ShowsTheLocalisedTermsAndFadesItsBodyIn) {
    MessagePopup* popup = Open({InforTerm::termTitleNoAds, InforTerm::termContentNoAds, std::function<void()>()});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->UILayer(), eUILayer::Popup);
    EXPECT_EQ(popup->TitleText->text, "NO ADS");
    EXPECT_EQ(popup->ContentText->text, "No video is available right now. Please try again later.");
    EXPECT_EQ(popup->localizeTileText->Term(), "TitleNoAds");

    EXPECT_FLOAT_EQ(popup->Holder->alpha(), 0.f);
    EXPECT_FALSE(engine::ui::CanPress(popup->CloseButton.get()));  // invisible until it fades in
    StepSeconds(kFade / 2);
    EXPECT_GT(popup->Holder->alpha(), 0.2f);
    EXPECT_LT(popup->Holder->alpha(), 0.8f);
    StepSeconds(kFade);
    EXPECT_FLOAT_EQ(popup->Holder->alpha(), 1.f);
    EXPECT_TRUE(popup->Holder->interactable);
    EXPECT_TRUE(engine::ui::CanPress(popup->CloseButton.get()));
}

TEST_F(MessagePopupTest, TheFadeRunsOnUnscaledTime) {
    engine::Time::SetTimeScale(0.f);
    MessagePopup* popup = Open({std::string("TitleNoAds"), nullptr, std::function<void()>()});
    StepSeconds(kFade + 0.05f);
    EXPECT_FLOAT_EQ(popup->Holder->alpha(), 1.f);
    CloseByButton(popup);
    EXPECT_FALSE(IsOpen(popup));
}

TEST_F(MessagePopupTest, CloseSoundsFadesRunsTheCallbackOpensTheFollowUpAndThenCloses) {
    // The callback asks the canvas manager whether the message popup is open, which proves from
    // inside that it runs before the popup closes.
    MessagePopup* popup =
        Open({InforTerm::termTitleNoAds, InforTerm::termContentNoAds,
              std::function<void()>([] {
                  Journal().push_back(std::string("callback, message open: ") +
                                      (CanvasManager::IsSpecificUIShown(MessagePopup::kIdentifier) ? "yes" : "no"));
              }),
              std::string("Popup/RatePopup")});
    StepSeconds(kFade + 0.05f);
    // Drops what the opening recorded, so the counts and journal positions below belong to the
    // closing alone.
    AudioRecorder::Clear();
    Journal().clear();

    ASSERT_TRUE(engine::ui::Press(popup->gameObject(), "CloseButton"));
    // At once: the back sound and the fade; the callback waits for the fade.
    EXPECT_EQ(AudioRecorder::Count(AudioAction::Play, "Menu/Back"), 1u);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(popup->Holder->interactable);
    StepSeconds(kFade / 2);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(IsOpen(popup));

    StepSeconds(kFade / 2 + 0.05f);
    // The follow-up opened while the message popup was still open, above it.
    ASSERT_GE(Journal().size(), 3u);
    EXPECT_EQ(Journal()[0], "callback, message open: yes");
    EXPECT_EQ(Journal()[1], "RatePopup enable");
    EXPECT_EQ(Journal()[2], "RatePopup init");
    EXPECT_FALSE(IsOpen(popup));
    BaseUIMenu* rate = CanvasManager::IsSpecificUIShown("Popup/RatePopup");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(CanvasManager::GetCurrentMenuByLayer(eUILayer::Popup), rate);
    // The closed popup goes to the cache, which is why its fields can still be read and why the
    // reopening below gives the same object.
    EXPECT_EQ(CachedCount(std::string(MessagePopup::kIdentifier)), 1u);

    // The terms and the follow-up are used up; the callback stays until replaced.
    EXPECT_EQ(popup->strTitle, "");
    EXPECT_EQ(popup->strContent, "");
    EXPECT_EQ(popup->popupShowAfterClose, "");
    EXPECT_TRUE(static_cast<bool>(popup->action));

    // Opened again without parameters: the old callback runs again, no follow-up.
    Journal().clear();
    // Popping after the clear is what puts "RatePopup disable" first in the journal; a follow-up
    // opened by the second closing would add entries after the callback.
    CanvasManager::Pop("Popup/RatePopup");
    ASSERT_EQ(Open({}), popup);
    StepSeconds(kFade + 0.05f);
    CloseByButton(popup);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"RatePopup disable", "callback, message open: yes"}));
}

TEST_F(MessagePopupTest, AnEmptyTermKeepsTheTextOfThePreviousOpening) {
    MessagePopup* popup = Open({InforTerm::termTitleNoAds, InforTerm::termContentNoAds, nullptr});
    StepSeconds(kFade + 0.05f);
    CloseByButton(popup);
    // Closing cleared the title field but not the label, and an empty term leaves the label alone:
    // the old title shows above the new content.
    ASSERT_EQ(Open({std::string(), InforTerm::termContentQuitTournament, nullptr}), popup);
    EXPECT_EQ(popup->TitleText->text, "NO ADS");
    EXPECT_EQ(popup->ContentText->text, "Leave the tournament? Your progress will be lost.");
}

TEST_F(MessagePopupTest, AnyCallableIsTheCallbackAndAWrongEntryCountsAsNone) {
    auto lambda = [] { Journal().push_back("lambda"); };
    auto withResult = [] { return true; };
    // Each row gives the parameters and what the fields must hold afterwards. Absent or wrong
    // entries clear the title, the content and the callback. A follow-up that is left out keeps
    // the earlier value "F", while one of the wrong type clears it. accepted means that no error
    // was logged.
    struct Case {
        const char* what;
        InitParams params;
        bool accepted;
        std::string title;
        std::string content;
        std::string followUp;
        bool callback;
    };
    const std::vector<Case> cases = {
        {"texts as literals, function pointer",
         {"TitleNoAds", "ContentNoAds", &NoteCallback},
         true,
         "TitleNoAds",
         "ContentNoAds",
         "F",
         true},
        {"all absent", {std::any(), nullptr, std::any()}, true, "", "", "F", false},
        {"string views and a follow-up",
         {std::string_view("A"), std::string_view("B"), nullptr, "Popup/RatePopup"},
         true,
         "A",
         "B",
         "Popup/RatePopup",
         false},
        {"a lambda", {std::string("A"), nullptr, lambda}, true, "A", "", "F", true},
        {"a lambda with a result", {nullptr, nullptr, withResult}, true, "", "", "F", true},
        {"too few", {std::string("A"), std::string("B")}, false, "A", "B", "F", false},
        {"a number as title", {42, std::string("B"), nullptr}, false, "", "B", "F", false},
        {"a callback that needs an argument",
         {nullptr, std::string("B"), std::function<void(int)>([](int) {})},
         false,
         "",
         "B",
         "F",
         false},
        {"a number as follow-up", {nullptr, nullptr, nullptr, 7}, false, "", "", "", false},
    };
    MessagePopup* popup = Open({std::string("T"), std::string("C"), Note("first"), std::string("F")});
    ASSERT_NE(popup, nullptr);
    CanvasManager::PopSelf(popup);
    for (const Case& c : cases) {
        // Start every case from the same fields.
        popup->strTitle = "T";
        popup->strContent = "C";
        popup->popupShowAfterClose = "F";
        popup->action = Note("first");
        Log().Clear();
        ASSERT_EQ(Open(c.params), popup) << c.what;
        EXPECT_EQ(Log().Errors().empty(), c.accepted) << c.what;
        EXPECT_EQ(popup->strTitle, c.title) << c.what;
        EXPECT_EQ(popup->strContent, c.content) << c.what;
        EXPECT_EQ(popup->popupShowAfterClose, c.followUp) << c.what;
        // True would also hold if the old callback had stayed, so the end of the test runs a
        // lambda and reads the journal.
        EXPECT_EQ(static_cast<bool>(popup->action), c.callback) << c.what;
        EXPECT_TRUE(IsOpen(popup)) << c.what;  // it opens all the same
        // Closes without waiting for the fade, so the next row opens the popup afresh.
        CanvasManager::PopSelf(popup);
    }
    // The lambda is the one that runs when the popup closes.
    popup = Open({nullptr, nullptr, lambda});
    StepSeconds(kFade + 0.05f);
    Journal().clear();
    CloseByButton(popup);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"lambda"}));
}

// The back key has the same effect as the button: one back sound, the fade, then the callback.
TEST_F(MessagePopupTest, TheBackKeyClosesIt) {
    MessagePopup* popup = Open({InforTerm::termTitleNoAds, InforTerm::termContentNoAds, Note("closed")});
    StepSeconds(kFade + 0.05f);
    AudioRecorder::Clear();
    Input::TapKey(KeyCode::Escape);
    StepSeconds(kFade + 0.1f);
    EXPECT_EQ(AudioRecorder::Count(AudioAction::Play, "Menu/Back"), 1u);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(IsOpen(popup));
}

TEST_F(MessagePopupTest, ClosingAgainDuringTheFadeRunsTheCallbackOnce) {
    MessagePopup* popup = Open({nullptr, nullptr, Note("closed"), std::string("Popup/RatePopup")});
    StepSeconds(kFade + 0.05f);
    ASSERT_TRUE(engine::ui::Press(popup->gameObject(), "CloseButton"));
    EXPECT_FALSE(engine::ui::Press(popup->gameObject(), "CloseButton"));  // not interactable while hiding
    Steps(3);
    // The key does not go through the button, so the refused press above says nothing about it; a
    // second close has to be ignored on this way too.
    Input::TapKey(KeyCode::Escape);
    // Long enough for a second fade to end, so a second callback or follow-up would show up in the
    // counts.
    StepSeconds(kFade * 2 + 0.1f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "closed"), 1);
    EXPECT_EQ(CanvasManager::GetUIStackCount(eUILayer::Popup), 1);  // the one follow-up
    EXPECT_FALSE(IsOpen(popup));
}

TEST_F(MessagePopupTest, WithoutACloseButtonTheBackKeyStillClosesIt) {
    engine::Resources::RegisterPrefab("UI/Popup/MessagePopup", [] {
        auto root = MessagePopup::CreatePrefab();
        auto* popup = root->GetComponent<MessagePopup>();
        // Taken before the reference is cleared, since the button is reached through it.
        engine::GameObject* button = popup->CloseButton->gameObject();
        popup->CloseButton = nullptr;
        button->name = "Unwired";
        return root;
    });
    MessagePopup* popup = Open({nullptr, nullptr, Note("closed")});
    ASSERT_NE(popup, nullptr);
    StepSeconds(kFade + 0.05f);
    EXPECT_TRUE(engine::ui::Press(popup->gameObject(), "Unwired"));
    StepSeconds(kFade + 0.05f);
    EXPECT_TRUE(IsOpen(popup));
    Input::TapKey(KeyCode::Escape);
    StepSeconds(kFade + 0.1f);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"closed"}));
}

TEST_F(MessagePopupTest, WithoutAFadeToWaitForItClosesAtOnce) {
    // The fade is missing in two ways: the shared instance has no preset, or it is gone. The
    // destroying round comes last because globalInfo cannot be used after it.
    for (bool destroyInfo : {false, true}) {
        Journal().clear();
        MessagePopup* popup = Open({nullptr, nullptr, Note("closed"), std::string("Popup/RatePopup")});
        ASSERT_NE(popup, nullptr);
        if (destroyInfo) engine::DestroyImmediate(globalInfo->gameObject());
        else globalInfo->valueAnimPopup.reset();
        // No time is stepped between this call and the checks, so the callback, the follow-up and
        // the closing all happen inside it.
        popup->Close();
        EXPECT_FALSE(IsOpen(popup)) << destroyInfo;
        EXPECT_EQ(Journal(), (std::vector<std::string>{"closed", "RatePopup enable", "RatePopup init"}))
            << destroyInfo;
        // Removes the follow-up so that the next round opens it again and gets the same journal
        // entries.
        CanvasManager::Pop("Popup/RatePopup");
    }
}

}  // namespace
