/*
 * Checks how terms become text: loading a JSON table, choosing a language, falling back when a
 * text is absent, filling in parameters and keeping a label up to date. The fixture loads a small
 * table before each test, and tests that need another start call Reset and load again. The
 * language, the table and the language event are shared by the whole LocalizationManager, so the
 * order of Reset, device facts, resource root and first lookup decides what a test sees.
 */
#include "engine/l10n/LocalizationManager.h"
#include "engine/l10n/Localize.h"
#include "engine/os/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"

#include <fstream>

using namespace engine;
using engine::testing::EngineTest;

namespace {

// A term's texts stand in the order of "languages". Two entries are incomplete on purpose:
// "Boosters" has an empty Chinese text and "OnlyEnglish" has no second entry, so both exercise the
// fallback.
constexpr const char* kTerms = R"({
  "languages": ["English", "Chinese"],
  "terms": {
    "CLAIM REWARD": ["CLAIM REWARD", "领取奖励"],
    "Level": ["LEVEL {[number]}", "第{[number]}关"],
    "Boosters": ["{[number]} boosters, {[FreeBooster]} free", ""],
    "OnlyEnglish": ["Hello"]
  }
})";

class LocalizationTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and a failed load stops the test here, before its body can
        // report misleading errors.
        EngineTest::SetUp();
        ASSERT_TRUE(LocalizationManager::LoadTermsFromText(kTerms));
    }
};

TEST_F(LocalizationTest, TranslatesWithFallbacks) {
    EXPECT_EQ(LocalizationManager::GetAllLanguages(), (std::vector<std::string>{"English", "Chinese"}));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    EXPECT_EQ(LocalizationManager::GetTranslation("CLAIM REWARD"), "CLAIM REWARD");
    // An unknown term is shown as its own name, so only TryGetTranslation, which returns false,
    // lets a caller tell it from a real text.
    EXPECT_EQ(LocalizationManager::GetTranslation("No Such Term"), "No Such Term");
    std::string out;
    EXPECT_FALSE(LocalizationManager::TryGetTranslation("No Such Term", out));

    int changes = 0;
    LocalizationManager::OnLocalizeEvent().Add([&] { ++changes; });
    EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("Chinese"));
    // Choosing the current language again still counts as success; the return value says whether
    // the language is known, not whether it changed.
    EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("Chinese"));  // no change, no event
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Klingon"));
    EXPECT_TRUE(Log().Contains("unknown language 'Klingon'", LogLevel::Warning));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Chinese");
    EXPECT_EQ(LocalizationManager::GetTranslation("CLAIM REWARD"), "领取奖励");
    // Empty or missing text in this language: the first language's.
    EXPECT_EQ(LocalizationManager::GetTranslation("Boosters"), "{[number]} boosters, {[FreeBooster]} free");
    EXPECT_EQ(LocalizationManager::GetTranslation("OnlyEnglish"), "Hello");
}

TEST_F(LocalizationTest, ParametersAreFilledInOnceAndStayText) {
    using P = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* text;
        P params;
        const char* want;
    };
    // Replacement is one pass over the original text. With a = "{[b" and b = "]}", the text
    // "{[a]}{[b]}" becomes "{[b]}", which looks like a placeholder but is left alone. Unknown
    // names and an unclosed "{[number]" stay as written, and rich text tags and "%s" pass through
    // untouched.
    const Case cases[] = {
        {"LEVEL {[number]}", {{"number", "12"}}, "LEVEL 12"},
        {"{[number]}", {{"number", "3/5"}}, "3/5"},
        {"{[number]} and {[number]}", {{"number", "1"}}, "1 and 1"},
        {"{[unknown]} {[number]}", {{"number", "7"}}, "{[unknown]} 7"},
        {"{[number]}", {{"number", "{[number]}"}}, "{[number]}"},     // values are not searched again
        {"{[a]}{[b]}", {{"a", "{[b"}, {"b", "]}"}}, "{[b]}"},          // nor glued into new names
        {"{[number]", {{"number", "1"}}, "{[number]"},
        {"<size=40>{[x]}</size>", {{"x", "%s{0}"}}, "<size=40>%s{0}</size>"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizationManager::ApplyParameters(c.text, c.params), c.want) << c.text;
}

TEST_F(LocalizationTest, LocalizeShowsTheTermOnItsTextAndFollowsTheLanguage) {
    GameObject* go = GameObject::Create("LevelLabel");
    auto* text = go->AddComponent<Text>();
    auto* loc = go->AddComponent<Localize>();
    loc->SetTerm("Level");
    loc->SetParameterValue("number", "4/10");
    // The parameter arrives after the term, so setting it must rebuild the shown text by itself.
    EXPECT_EQ(text->text, "LEVEL 4/10");
    LocalizationManager::SetCurrentLanguage("Chinese");
    EXPECT_EQ(text->text, "第4/10关");
    // Parameters belong to the component and survive a language change, which is why the Chinese
    // text could be filled in without setting them again.
    EXPECT_EQ(*loc->GetParameterValue("number"), "4/10");

    // While disabled it does not follow; it catches up when enabled again.
    loc->set_enabled(false);
    LocalizationManager::SetCurrentLanguage("English");
    EXPECT_EQ(text->text, "第4/10关");
    loc->set_enabled(true);
    EXPECT_EQ(text->text, "LEVEL 4/10");

    loc->SetTerm("Missing Term");
    EXPECT_EQ(text->text, "Missing Term");
    EXPECT_EQ(loc->Term(), "Missing Term");

    // Destroyed components leave the language event.
    DestroyImmediate(go);
    EXPECT_EQ(LocalizationManager::OnLocalizeEvent().Count(), 0u);
    // Changing the language once more must not reach the destroyed component.
    LocalizationManager::SetCurrentLanguage("Chinese");
}

TEST_F(LocalizationTest, StartsInTheDeviceLanguage) {
    struct Case {
        SystemLanguage device;
        const char* want;
    };
    const Case cases[] = {{SystemLanguage::Chinese, "Chinese"},
                          {SystemLanguage::ChineseSimplified, "Chinese"},
                          {SystemLanguage::ChineseTraditional, "Chinese"},
                          {SystemLanguage::French, "English"}};
    for (const auto& c : cases) {
        // The starting language is picked while terms load, so each case clears the manager and
        // sets the device language before loading. French is not in the table and gets the first
        // language, English.
        LocalizationManager::Reset();
        Platform::Facts().systemLanguage = c.device;
        ASSERT_TRUE(LocalizationManager::LoadTermsFromText(kTerms));
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.want);
    }
}

TEST_F(LocalizationTest, BadTermFilesAreRefusedWithoutCrashing) {
    struct Case {
        const char* text;
        const char* log;
    };
    const Case cases[] = {
        {"", "is not a JSON object"},
        {"[1,2]", "is not a JSON object"},
        {"{\"terms\":{}}", "has no \"languages\" list"},
        {"{\"languages\":[]}", "has no \"languages\" list"},
        {"{\"languages\":[1]}", "has a language that is not a name"},
        {"{\"languages\":[\"English\"],\"terms\":[]}", "has \"terms\" that are not an object"},
        {"{\"languages\":[\"English\"],\"terms\":{\"A\":[\"a\"", "is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without clearing, a message from an earlier case could satisfy this one, as several
        // share the same text.
        Log().Clear();
        EXPECT_FALSE(LocalizationManager::LoadTermsFromText(c.text));
        EXPECT_TRUE(Log().Contains(c.log, LogLevel::Error));
        // The lookup returns the term's own name, and the language list is still empty after it.
        // So a refused load drops the table from SetUp, and the lookup does not bring in the
        // packaged terms instead.
        EXPECT_EQ(LocalizationManager::GetTranslation("CLAIM REWARD"), "CLAIM REWARD");
        EXPECT_TRUE(LocalizationManager::GetAllLanguages().empty());
    }
    // Entries of the wrong kind are skipped; the rest load.
    ASSERT_TRUE(LocalizationManager::LoadTermsFromText(
        R"({"languages":["English"],"terms":{"A":"not a list","B":["b", "extra"],"C":[7]}})"));
    // Only "A" counts as skipped, because its value is not a list. "B" has more texts than there
    // are languages and the surplus is ignored; "C" holds a number, so it has no usable text and
    // shows its own name.
    EXPECT_TRUE(Log().Contains("skipped 1 terms", LogLevel::Warning));
    EXPECT_EQ(LocalizationManager::GetTranslation("B"), "b");
    EXPECT_EQ(LocalizationManager::GetTranslation("C"), "C");
    EXPECT_FALSE(LocalizationManager::HasTerm("A"));
}

TEST_F(LocalizationTest, LoadsThePackagedTermsOnFirstUse) {
    LocalizationManager::Reset();
    EXPECT_EQ(LocalizationManager::GetTranslation("WATCH VIDEO"), "WATCH VIDEO");
    // The English text equals the term, so the line above would pass with no table at all. HasTerm
    // and the differing Chinese text prove that the packaged file was read.
    EXPECT_TRUE(LocalizationManager::HasTerm("WATCH VIDEO"));
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("Chinese"));
    EXPECT_NE(LocalizationManager::GetTranslation("WATCH VIDEO"), "WATCH VIDEO");

    // A resource root without terms: every term is its own text.
    LocalizationManager::Reset();
    // The root must change after Reset and before the next lookup, since that lookup is what
    // triggers loading.
    Resources::SetRoot(DataDir());
    EXPECT_EQ(LocalizationManager::GetTranslation("WATCH VIDEO"), "WATCH VIDEO");
    EXPECT_TRUE(Log().Contains("is missing", LogLevel::Error));
}

}  // namespace
