/*
 * Drives UI widgets as a player or game code would: text fields that filter input, toggles that
 * exclude each other, labels holding arbitrary bytes, images that size to their content, and
 * pointer events that climb to a handler. Where callbacks matter, they are recorded in vectors, so
 * their order is checked as well as their content. Refusals show in return values, and some also
 * in the log, whose wording is part of what is tested.
 */
#include "engine/resources/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestKit.h"

#include <fstream>

using namespace engine;
using engine::testing::EngineTest;

namespace {

class WidgetsTest : public EngineTest {
protected:
    // Builds a field with the label it displays through. Fields made here all append to the same
    // two vectors, so a test with several fields sees their events as one sequence.
    InputField* Field(const char* name = "Name") {
        GameObject* go = ui::CreateObject(name);
        auto* f = go->AddComponent<InputField>();
        GameObject* label = ui::CreateObject("Text", go);
        f->textComponent = label->AddComponent<Text>();
        f->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        f->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        return f;
    }
    std::vector<std::string> changes, ended;
};

TEST_F(WidgetsTest, InputFieldValidatesAsTypedAndWhenSet) {
    InputField* f = Field();
    f->characterLimit = 10;
    f->set_contentType(InputField::ContentType::Alphanumeric);

    // Type returns how many characters were kept, here A, b, 1 and z. It also takes focus, and it
    // reports the text after each kept character, not once at the end.
    EXPECT_EQ(f->Type("Ab 1_é-z"), 4);  // space, '_', 'é' and '-' are refused as typed
    EXPECT_EQ(f->text(), "Ab1z");
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "Ab", "Ab1", "Ab1z"}));
    EXPECT_TRUE(f->isFocused());
    // Four of the ten places are taken, so 0 to 5 fit and the rest are refused.
    EXPECT_EQ(f->Type("0123456789"), 6);  // the limit counts characters
    EXPECT_EQ(f->text(), "Ab1z012345");
    EXPECT_EQ(f->textComponent->text, "Ab1z012345");

    changes.clear();
    // Makes room under the limit: nine characters remain, and X becomes the tenth.
    f->Backspace();
    EXPECT_EQ(f->Type("X\nY"), 1);  // a new line ends a single-line edit; the rest is not typed
    EXPECT_EQ(f->text(), "Ab1z01234X");
    EXPECT_EQ(ended, (std::vector<std::string>{"Ab1z01234X"}));
    EXPECT_FALSE(f->isFocused());

    f->set_text("<b>hello world</b> and more");  // set text passes the same rules
    // Brackets, slash and spaces go first and the limit cuts afterwards, so the letter of the tag
    // remains and "world" loses its d.
    EXPECT_EQ(f->text(), "bhelloworl");
    EXPECT_EQ(changes.back(), "bhelloworl");

    // Other validations, table-driven: {validation, typed, kept}.
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // A minus counts only in front, and only the first decimal point is kept. Names get a capital
    // at each word and a single space between words. An address keeps one @ and no two dots in a
    // row. Standard text drops bytes that are not valid UTF-8 but keeps the three-byte character
    // whole.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {InputField::ContentType::DecimalNumber, "1.2.3", "1.23"},
        {InputField::ContentType::Name, "jOHN  o'neil", "John O'neil"},
        {InputField::ContentType::EmailAddress, "a@b@c..d", "a@bc.d"},
        {InputField::ContentType::Standard, "any \xff\xfe bytes \xe4\xbd\xa0", "any  bytes \xe4\xbd\xa0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        InputField* g = Field("Other");
        g->lineType = InputField::LineType::MultiLineNewline;
        g->set_contentType(c.type);
        g->Type(c.typed);
        EXPECT_EQ(g->text(), c.kept);
    }
}

TEST_F(WidgetsTest, InputFieldRefusesTypingWhereAPersonCannot) {
    InputField* f = Field();
    f->interactable = false;
    EXPECT_EQ(f->Type("abc"), 0);
    EXPECT_TRUE(Log().Contains("InputField 'Name': typing refused: not interactable"));
    f->interactable = true;
    f->gameObject()->SetActive(false);
    EXPECT_EQ(f->Type("abc"), 0);
    f->gameObject()->SetActive(true);
    EXPECT_EQ(f->Type("abc"), 3);

    // Focus moves: the field that had it ends its edit.
    InputField* other = Field("Other");
    other->ActivateInputField();
    // Exactly one "abc" also shows that the two refused attempts left nothing in the field.
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(f->isFocused());
}

TEST_F(WidgetsTest, TogglesInAGroupKeepOneOn) {
    GameObject* root = ui::CreateObject("Tabs");
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        auto* tg = ui::CreateObject("Tab" + std::to_string(i), root)->AddComponent<Toggle>();
        // The first toggle is switched on before it joins, so the group starts with one on. The
        // listener comes last, so none of this setup reaches heard.
        tg->SetIsOnWithoutNotify(i == 0);
        tg->set_group(group);
        tg->onValueChanged.AddListener([&heard, i](bool v) { heard.push_back(std::to_string(i) + (v ? "+" : "-")); });
        t.push_back(tg);
    }
    t[2]->set_isOn(true);
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{t[2]}));
    t[2]->set_isOn(false);  // the last one on stays on
    EXPECT_TRUE(t[2]->isOn());
    // Lifts the rule that one must stay on, so the same call now succeeds.
    group->allowSwitchOff = true;
    t[2]->set_isOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, TextOfAnyContentStaysText) {
    // Markup, format placeholders, printf codes, an embedded null and invalid UTF-8 must all come
    // back unchanged. The length of 8 is needed because a string built from the bare literal would
    // stop at the null, after "nul".
    const std::string samples[] = {"<size=40>+</size>500", "{0}/{1}", "{[number]}", "%s%d%n", "<link=\"x\">y</link>",
                                   std::string("nul\0byte", 8), "\xff\xfe"};
    GameObject* go = ui::CreateObject("Label");
    auto* text = go->AddComponent<Text>();
    for (const auto& s : samples) {
        text->text = s;
        EXPECT_EQ(text->text, s);
    }
    // A clone keeps its text and settings but none of the template's listeners.
    int clicks = 0;
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener([&] { ++clicks; });
    GameObject* copy = Instantiate(go);
    // The loop left the last sample, the invalid bytes, in the label.
    EXPECT_EQ(copy->GetComponent<Text>()->text, samples[6]);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.Count(), 0u);
    // Pressing the clone would raise clicks if it still shared the original's listener.
    copy->GetComponent<Button>()->Invoke();
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetsTest, ImagesSizeToTheirContent) {
    GameObject* go = ui::CreateObject("Icon");
    auto* img = go->AddComponent<Image>();
    // Fill is held within 0 to 1, so 1.5 becomes 1 and -1 becomes 0.
    img->set_fillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1.f);
    img->set_fillAmount(-1.f);
    EXPECT_EQ(img->fillAmount(), 0.f);

    img->SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(RectTransform::Of(go)->size(), Vector2(100, 100));
    img->sprite = Sprite::Create("coin", {64, 32});
    img->SetNativeSize();
    EXPECT_EQ(RectTransform::Of(go)->size(), Vector2(64, 32));

    auto* raw = ui::CreateObject("Snapshot")->AddComponent<RawImage>();
    raw->texture = Texture::Create("rt", 512, 256);
    // Shows the left half of the texture, so the native width is 512 * 0.5 = 256, while the height
    // stays 256.
    raw->uvRect = {0, 0, 0.5f, 1};
    raw->SetNativeSize();
    EXPECT_EQ(raw->rectTransform()->size(), Vector2(256, 256));

    // Sprites from resource files; a bad file is refused with the field named.
    const auto root = DataDir() / "res";
    std::filesystem::create_directories(root / "Sprites");
    std::ofstream(root / "Sprites/star.json") << R"({"$class":"Sprite","width":40,"height":20,"pivot":[0,1]})";
    std::ofstream(root / "Sprites/bad.json") << R"({"$class":"Sprite","width":-4,"height":20})";
    // Names given to Load are relative to this root and carry no extension.
    Resources::SetRoot(root);
    Sprite* star = Sprite::Load("Sprites/star");
    ASSERT_NE(star, nullptr);
    // The file holds no name, so the sprite takes the last part of its path.
    EXPECT_EQ(star->name, "star");
    EXPECT_EQ(star->size(), Vector2(40, 20));
    EXPECT_EQ(star->normalizedPivot(), Vector2(0, 1));
    EXPECT_EQ(Sprite::Load("Sprites/bad"), nullptr);
    EXPECT_TRUE(Log().Contains("'Sprites/bad' has a bad value in field 'width/height'"));
    EXPECT_EQ(Sprite::Load("Sprites/none"), nullptr);
}

// Writes "object:event" into a shared log. The pointer must be set before any event arrives,
// because the handlers use it unchecked.
struct Recorder : Behaviour, IPointerDownHandler, IPointerClickHandler {
    ENGINE_COMPONENT(Recorder)
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + ":down"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(name() + ":click"); }
};

TEST_F(WidgetsTest, PointerEventsGoToTheNearestHandlerUpwards) {
    std::vector<std::string> log;
    GameObject* outer = ui::CreateObject("Outer");
    outer->AddComponent<Recorder>()->log = &log;
    GameObject* mid = ui::CreateObject("Mid", outer);
    GameObject* leaf = ui::CreateObject("Leaf", mid);

    // Returns the object that handled the event. Neither Leaf nor Mid has a handler yet, so the
    // search climbs to Outer.
    EXPECT_EQ(ui::PointerDown(leaf, {0, 0}), outer);
    EXPECT_TRUE(ui::Tap(leaf, {0, 0}));
    // The first down is from PointerDown; Tap then adds a down and a click.
    EXPECT_EQ(log, (std::vector<std::string>{"Outer:down", "Outer:down", "Outer:click"}));

    // A nearer handler takes the events; a disabled one does not.
    log.clear();
    auto* near = mid->AddComponent<Recorder>();
    near->log = &log;
    ui::Tap(leaf, {0, 0});
    // The search passes over a disabled handler and goes on upwards, so the next click reaches
    // Outer.
    near->set_enabled(false);
    ui::PointerClick(leaf, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Mid:down", "Mid:click", "Outer:click"}));

    // Inactive objects get nothing.
    log.clear();
    // This makes Leaf inactive too, through its parent. The event is then dropped, not passed up
    // to Outer, which is still active.
    mid->SetActive(false);
    EXPECT_EQ(ui::PointerClick(leaf, {0, 0}), nullptr);
    EXPECT_FALSE(ui::Tap(leaf, {0, 0}));
    EXPECT_TRUE(log.empty());
}

}  // namespace
