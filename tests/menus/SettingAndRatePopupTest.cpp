/*
 * Drives the settings and rating popups through button presses, typed text and simulated time,
 * then checks the saved player data and what the engine recorded: sounds, vibrations and opened
 * addresses. Each popup is pushed on the canvas stack and stepped just past its fade before it is
 * used. The recordings run on through a test, so checks either clear them or compare with a count
 * taken earlier.
 */
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Settings.h"
#include "engine/os/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Press.h"
#include "menus/RatePopup.h"
#include "menus/SettingGroup.h"
#include "menus/SettingPopup.h"
#include "tests/foundation/PopupsTestKit.h"

#include <gtest/gtest.h>

#include <string>

using namespace popups;

namespace {

class SettingPopupTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        // This switch is a static hook that outlives the test, so TearDown resets it.
        GameData::RemoteVibrationSwitch = [] { return true; };
        // The real templates over the kit's stand-ins of the same names.
        engine::Resources::RegisterPrefab("UI/Popup/SettingPopup", &SettingPopup::CreatePrefab);
        engine::Resources::RegisterPrefab("UI/Popup/RatePopup", &RatePopup::CreatePrefab);
        GameData::I()->SetPlayerName("Hero");
    }
    void TearDown() override {
        GameData::RemoteVibrationSwitch = nullptr;
        PopupsTest::TearDown();
    }
    SettingPopup* OpenSettings() {
        auto* p = CanvasManager::PushAs<SettingPopup>(SettingPopup::kIdentifier);
        // Runs slightly longer than the fade, so the opening has finished when the test starts
        // pressing.
        StepSeconds(kFade + 0.05f);
        return p;
    }
    // Reads a switch from its child named "On", which must exist in the template because the
    // result of Find is used directly.
    static bool On(engine::Button* b) { return b->transform()->Find("On")->gameObject()->activeSelf(); }
    // Clicks heard (audible) or played silent.
    static size_t Clicks(bool audible) {
        size_t n = 0;
        for (const auto& r : engine::AudioRecorder::Records())
            if (r.clip == AudioManager::PackagedClipName(MenuSoundIndex::CLICK) && r.action == engine::AudioAction::Play &&
                (r.volume > 0.f) == audible)
                ++n;
        return n;
    }
};

}  // namespace

TEST_F(SettingPopupTest, TheNameTakesTenLettersOrDigitsAndAnEmptyEditKeepsTheSavedOne) {
    SettingPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    engine::InputField* input = popup->InputName.get();
    EXPECT_EQ(input->text(), "Hero");
    EXPECT_EQ(popup->AreaCheat.get(), nullptr) << "the developer area never exists in play";

    struct Case {
        const char* typed;
        const char* kept;
    };
    // Characters other than plain letters and digits are dropped, so "Ab_c!1<b>" leaves "Abc1b".
    // Eleven letters are cut to ten, and the accented letter in the third case disappears whole,
    // leaving "Nv".
    for (const Case& c : {Case{"Ab_c!1<b>", "Abc1b"}, Case{"abcdefghijk", "abcdefghij"}, Case{"Név", "Nv"}}) {
        input->set_text("");
        // The line break submits the edit, which is what stores the name.
        input->Type(std::string(c.typed) + "\n");
        EXPECT_EQ(input->text(), c.kept) << c.typed;
        EXPECT_EQ(GameData::I()->GetPlayerName(), c.kept) << c.typed;
    }
    // An empty edit saves nothing and the saved name comes back.
    input->set_text("");
    // Starting and ending the edit without typing takes the path of a player who leaves the field
    // empty. "Nv" is the name saved by the last case above.
    input->ActivateInputField();
    input->DeactivateInputField();
    EXPECT_EQ(GameData::I()->GetPlayerName(), "Nv");
    EXPECT_EQ(input->text(), "Nv");

    // The back key closes it through its close button.
    popup->HandleSafeChoice();
    StepSeconds(kFade + 0.05f);
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(SettingPopup::kIdentifier));
}

TEST_F(SettingPopupTest, TheSwitchesFlipTheirFlagsAndTheClickOfTheSwitchSoundsAtTheOldVolume) {
    SettingPopup* popup = OpenSettings();
    auto* group = popup->GetComponentInChildren<SettingGroup>();
    ASSERT_NE(group, nullptr);
    GameData* data = GameData::I();
    EXPECT_TRUE(On(group->SoundButton.get()));

    engine::AudioRecorder::Clear();
    ASSERT_TRUE(engine::ui::Press(group->SoundButton.get()));
    EXPECT_FALSE(data->GetSoundStatus());
    EXPECT_FALSE(On(group->SoundButton.get()));
    // The click plays before the flag flips, so switching the sound off is still audible and only
    // the press after it is silent.
    EXPECT_EQ(Clicks(true), 1u) << "the switching click is still heard";
    ASSERT_TRUE(engine::ui::Press(group->MusicButton.get()));
    EXPECT_FALSE(data->GetMusicStatus());
    EXPECT_EQ(Clicks(false), 1u) << "the next click is silent";

    // Vibration: off vibrates once before the switch (the click), on once after it.
    const int before = engine::Platform::VibrationCount();
    ASSERT_TRUE(engine::ui::Press(group->HapticButton.get()));
    EXPECT_FALSE(data->GetVibrationStatus());
    EXPECT_EQ(engine::Platform::VibrationCount(), before + 1);
    ASSERT_TRUE(engine::ui::Press(group->HapticButton.get()));
    EXPECT_TRUE(data->GetVibrationStatus());
    EXPECT_EQ(engine::Platform::VibrationCount(), before + 2);

    // The switches re-read the flags whenever they show.
    data->SetSoundStatus(true);
    group->gameObject()->SetActive(false);
    group->gameObject()->SetActive(true);
    EXPECT_TRUE(On(group->SoundButton.get()));
}

TEST_F(SettingPopupTest, LowRatingsOpenTheFeedbackMailHighOnesTheStorePageAndBothAreRecorded) {
    engine::Settings::Set(RatePopup::kStoreSetting, "https://store.example/store/apps/details");
    engine::Settings::Set(RatePopup::kMailSetting, "team@fuseclash.example");
    GameData::I()->SetStoryModeProgress(3);  // where the hub asks for a rating
    const size_t before = engine::Platform::OpenedUrls().size();
    // Opens the popup and steps through its fade, checking on the way that the star animation
    // starts only afterwards.
    auto open = [this] {
        auto* popup = CanvasManager::PushAs<RatePopup>(RatePopup::kIdentifier);
        EXPECT_FALSE(popup->AnimStar->enabled()) << "the stars wait for the fade";
        StepSeconds(kFade + 0.05f);
        EXPECT_TRUE(popup->AnimStar->enabled());
        return popup;
    };
    // Closing rates nothing and opens nothing.
    RatePopup* popup = open();
    popup->HandleSafeChoice();
    StepSeconds(kFade + 0.05f);
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(RatePopup::kIdentifier));
    EXPECT_EQ(engine::Platform::OpenedUrls().size(), before);
    // Closing without a choice leaves the request open, so the player can be asked again.
    EXPECT_TRUE(GameData::I()->IsShowRatePopup());

    struct Case {
        int starIndex;
        const char* opens;
    };
    // Index 2 is three stars and opens the mail; index 3 is four stars and opens the store page,
    // so the two cases sit on either side of the limit.
    for (const Case& c : {Case{2, "mailto:team%40fuseclash.example?subject=%5BFB%5D%20Feedback%20User&body=Feedback%20Version%20"},
                          Case{3, "https://store.example/store/apps/details?id=com.fuseclash.game"}}) {
        const size_t opened = engine::Platform::OpenedUrls().size();
        popup = open();
        ASSERT_TRUE(engine::ui::Press(popup->ButtonStarList[static_cast<size_t>(c.starIndex)].get()));
        EXPECT_EQ(popup->starNum, c.starIndex + 1);
        ASSERT_EQ(engine::Platform::OpenedUrls().size(), opened + 1);
        const std::string url = engine::Platform::OpenedUrls().back();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the address may go on after it.
        EXPECT_EQ(url.rfind(c.opens, 0), 0u) << url;
        // In a mailto address a plus sign is taken literally, so spaces have to be written as %20.
        EXPECT_EQ(url.find('+'), std::string::npos) << url;
        EXPECT_FALSE(GameData::I()->IsShowRatePopup()) << "rated";
        StepSeconds(kFade + 0.05f);
        EXPECT_FALSE(CanvasManager::IsSpecificUIShown(RatePopup::kIdentifier));
    }
    // The mail's body ends with the device and the first six characters of its id.
    const std::string mail = RatePopup::FeedbackMailUrl();
    // %0A is a line break and %3A a colon, so the id stands on its own line as "Id: " and six
    // characters.
    EXPECT_NE(mail.find("Sent%20from%20fuseclash-headless%0AId%3A%20000000"), std::string::npos) << mail;
}
