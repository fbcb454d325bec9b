/*
 * Builds the battle panel of either side in code, as a tree of objects wired to a BattleInfo, and
 * registers the two builders as prefabs. Build makes a detached root and passes it to BuildInto,
 * which can also fill an existing object. Once both panels exist, Cross has to join them, because
 * each side's hit counter is written by the opposite panel. Cross finds its targets by child name,
 * so a name changed in BuildInto must change there too.
 */
#include "combat/BattleHudTemplate.h"

#include "combat/BattleInfo.h"
#include "combat/InputNormalSkill.h"
#include "combat/InputUltimate.h"
#include "engine/l10n/Localize.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "state/MyProgress.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// The transform made by Create is replaced first, because size and anchored position are set on
// the RectTransform.
GameObject* Rect(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->ReplaceTransform<engine::RectTransform>();
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(pos);
    return go;
}

engine::Image* Img(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
    return Rect(parent, name, pos, size)->AddComponent<engine::Image>();
}

engine::Text* Label(GameObject* parent, const char* name, Vector2 pos, int fontSize) {
    auto* text = Rect(parent, name, pos, {240.f, 60.f})->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    return text;
}

// A sliding bar inside a frame of `size` (the bar slides by the frame's width).
MyProgress* Bar(GameObject* parent, const char* name, Vector2 pos, Vector2 size, engine::Color color) {
    // The frame is a parent of its own, so the bar can slide relative to it while the frame stays
    // in place.
    GameObject* frame = Rect(parent, (std::string(name) + "Frame").c_str(), pos, size);
    GameObject* bar = Rect(frame, name, {0.f, 0.f}, size);
    auto* img = bar->AddComponent<engine::Image>();
    img->color = color;
    img->type = engine::Image::Type::Sliced;
    auto* progress = bar->AddComponent<MyProgress>();
    progress->imageProgress = img;
    return progress;
}

ValueTween Preset(float duration, engine::Ease ease) {
    ValueTween p;
    p.Duration = duration;
    p.ease = ease;
    return p;
}

// Button can be any component that has the fields assigned here; that lets the normal skill and
// the ultimate share one layout.
template <typename Button>
Button* SkillButton(GameObject* parent, const char* name, Vector2 pos) {
    GameObject* go = Rect(parent, name, pos, {180.f, 180.f});
    auto* button = go->AddComponent<Button>();
    button->CanvasGroup = go->AddComponent<engine::CanvasGroup>();
    // Stands for the control package's button until the battle menu lays this one over it.
    button->IconDeactive = Img(go, "IconDeactive", {0.f, 0.f}, {180.f, 180.f});
    button->IconBGFull = Img(go, "IconBGFull", {0.f, 0.f}, {180.f, 180.f});
    // A filled image with amount 0 shows nothing until the amount is raised.
    button->IconBGFull->type = engine::Image::Type::Filled;
    button->IconBGFull->set_fillAmount(0.f);
    button->IconActive = Img(go, "IconActive", {0.f, 0.f}, {180.f, 180.f});
    button->valueAnimFullIcon = Preset(0.2f, engine::Ease::Linear);
    button->valueAnimFull = Preset(0.25f, engine::Ease::OutQuad);
    // Yoyo runs each 0.45 s leg forward and then back, so the pulse does not jump where it
    // repeats; a full cycle takes 0.9 s.
    ValueTween pulse = Preset(0.45f, engine::Ease::InOutSine);
    pulse.V3End = engine::Vector3(1.f);
    pulse.V2End = Vector2(1.12f, 1.f);
    pulse.IsLoop = true;
    pulse.loopType = engine::LoopType::Yoyo;
    button->valueAnimScale = pulse;
    return button;
}

}  // namespace

// The caller owns the whole panel through the root. The BattleInfo pointer from BuildInto is
// dropped here, as it is a component of that root.
std::unique_ptr<GameObject> BattleHudTemplate::Build(bool playerSide) {
    auto root = GameObject::CreateDetached(playerSide ? "AreaP1" : "AreaP2");
    BuildInto(root.get(), playerSide);
    return root;
}

// The returned panel belongs to root and lives no longer than it. Call this once per root: a
// second call would add another BattleInfo and a second set of children.
BattleInfo* BattleHudTemplate::BuildInto(GameObject* root, bool playerSide) {
    engine::RectTransform* rootRect = engine::RectTransform::Of(root);
    // A RectTransform already on root is kept, but its size is overwritten either way.
    if (!rootRect) rootRect = root->ReplaceTransform<engine::RectTransform>();
    rootRect->set_sizeDelta({720.f, 200.f});
    // The enemy's panel mirrors the player's across the top of the screen.
    const float side = playerSide ? 1.f : -1.f;
    auto* info = root->AddComponent<BattleInfo>();
    // Multiplying x by side flips the place but not the size: the avatar sits at -300 for the
    // player and at 300 for the enemy.
    info->AvatarImg = Img(root, "Avatar", {-300.f * side, 0.f}, {140.f, 140.f});
    info->FighterName = Label(root, "Name", {-120.f * side, 60.f}, 34);
    // The delayed, white and current HP parts share one position and size so that they overlap
    // exactly; move or resize them together.
    info->DelayHP = Bar(root, "DelayHP", {60.f * side, 10.f}, {480.f, 36.f}, {1.f, 0.85f, 0.2f, 1.f});
    info->WhiteHP = Img(root, "WhiteHP", {60.f * side, 10.f}, {480.f, 36.f});
    info->WhiteHP->type = engine::Image::Type::Filled;
    info->WhiteHP->fillMethod = engine::Image::FillMethod::Horizontal;
    info->CurrentHP = Bar(root, "CurrentHP", {60.f * side, 10.f}, {480.f, 36.f}, {0.9f, 0.1f, 0.1f, 1.f});
    info->PercentValueHp = Label(root, "PercentHP", {330.f * side, 10.f}, 30);
    for (int k = 0; k < 3; ++k) {
        const std::string name = "MP" + std::to_string(k);
        // For the player the bars sit at -100, 60 and 220, and a width of 150 leaves gaps of 10.
        // For the enemy they sit at 100, -60 and -220, so the index runs from right to left.
        info->CurrentMP.emplace_back(Bar(root, name.c_str(), {(-100.f + 160.f * static_cast<float>(k)) * side, -40.f},
                                         {150.f, 16.f}, {0.2f, 0.6f, 1.f, 1.f}));
    }

    // This side's counter (written by the opposite panel) and, on the player's side, the banner.
    GameObject* hits = Rect(root, "TotalHits", {-200.f * side, -260.f}, {300.f, 120.f});
    hits->AddComponent<engine::CanvasGroup>();
    engine::Text* hitText = Label(hits, "Text", {0.f, 0.f}, 64);
    hitText->gameObject()->AddComponent<engine::Localize>()->SetTerm("TotalHit");
    // The enemy's panel gets no banner and no buttons, which is why Cross looks for the banner on
    // p1 alone.
    if (playerSide) {
        GameObject* combo = Rect(root, "ComboHit", {0.f, -420.f}, {400.f, 160.f});
        combo->AddComponent<engine::CanvasGroup>();
        Img(combo, "Img", {0.f, 0.f}, {400.f, 160.f});

        GameObject* buttons = Rect(root, "Buttons", {0.f, -900.f}, {600.f, 200.f});
        auto* normal = SkillButton<InputNormalSkill>(buttons, "NormalSkill", {-120.f, 0.f});
        normal->KIButtonSprite = Img(normal->gameObject(), "ButtonSprite", {0.f, 0.f}, {180.f, 180.f});
        auto* ultimate = SkillButton<InputUltimate>(buttons, "Ultimate", {120.f, 0.f});
        ultimate->ULTIMATEButtonSprite = Img(ultimate->gameObject(), "ButtonSprite", {0.f, 0.f}, {180.f, 180.f});
        info->inputButtons = {normal, ultimate};
    }
    return info;
}

// Has to run before either area is loaded by name. No panel is built here; the lambdas do that
// when they are called.
void BattleHudTemplate::Register() {
    engine::ui::EnsureLayer();
    engine::Resources::RegisterPrefab(kAreaP1, [] { return Build(true); });
    engine::Resources::RegisterPrefab(kAreaP2, [] { return Build(false); });
}

// p1 must be the panel built for the player's side. If either panel is null nothing is wired,
// while a missing child only passes null to the setter.
void BattleHudTemplate::Cross(BattleInfo* p1, BattleInfo* p2) {
    if (!p1 || !p2) return;
    auto area = [](BattleInfo* panel, const char* name) -> GameObject* {
        return panel->gameObject()->FindChild(name);
    };
    auto counter = [&](BattleInfo* panel, BattleInfo* writer) {
        GameObject* hits = area(panel, "TotalHits");
        GameObject* text = hits ? hits->FindChild("Text") : nullptr;
        writer->SetAreaTotalHit(hits ? hits->GetComponent<engine::CanvasGroup>() : nullptr,
                                text ? text->GetComponent<engine::Text>() : nullptr);
    };
    // p2 writes the counter on p1's panel, and p1 the one on p2's.
    counter(p1, p2);
    counter(p2, p1);
    GameObject* combo = area(p1, "ComboHit");
    GameObject* img = combo ? combo->FindChild("Img") : nullptr;
    // p2 gets the only banner; p1 is given nulls, so it holds no banner of its own.
    p2->SetAreaComboHit(combo ? combo->GetComponent<engine::CanvasGroup>() : nullptr,
                        img ? img->GetComponent<engine::Image>() : nullptr);
    p1->SetAreaComboHit(nullptr, nullptr);
}
