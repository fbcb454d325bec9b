/*
 * Shows a popup with a title, a content text and a close button, then runs a callback and can open
 * another screen once it is closed. RegisterPrefab gives CanvasManager the builder, Awake fetches
 * the managers and connects the button, and Init stores the opening parameters before UpdateUI
 * starts the fade and sets the terms. Close plays a sound and fades out, and FinishClose does the
 * closing steps, directly when no fade is available.
 */
#include "state/MessagePopup.h"

#include "engine/core/Debug.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "state/AudioManager.h"
#include "state/GlobalInfo.h"

#include <any>
#include <optional>
#include <string_view>
#include <utility>

using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

// A caller's plain nullptr is stored in the any as std::nullptr_t, so it has a value and needs its
// own test to count as none.
bool IsNone(const std::any& a) { return !a.has_value() || std::any_cast<std::nullptr_t>(&a) != nullptr; }

// A text entry, or "" for none; nullopt when the entry is of another kind.
std::optional<std::string> TextParam(const std::any& a) {
    if (IsNone(a)) return std::string();
    if (const auto* s = std::any_cast<std::string>(&a)) return *s;
    if (const auto* v = std::any_cast<std::string_view>(&a)) return std::string(*v);
    // any_cast matches the exact stored type, so each accepted text type has its own test. A
    // string literal arrives as const char*, and a null pointer of that type becomes an empty
    // text.
    if (const auto* c = std::any_cast<const char*>(&a)) return *c ? std::string(*c) : std::string();
    return std::nullopt;
}

// A callback entry (an empty function for none); nullopt when the entry is of another kind.
std::optional<std::function<void()>> CallbackParam(const std::any& a) {
    if (IsNone(a)) return std::function<void()>();
    // A lambda put straight into the any keeps its own closure type and matches neither test, so
    // callers have to wrap it in std::function<void()> first.
    if (const auto* f = std::any_cast<std::function<void()>>(&a)) return *f;
    if (const auto* p = std::any_cast<void (*)()>(&a)) return *p ? std::function<void()>(*p) : std::function<void()>();
    return std::nullopt;
}

}  // namespace

void MessagePopup::Awake() {
    audioManager = AudioManager::I();
    globalInfo = GlobalInfo::I();
    if (engine::Button* button = CloseButton.get()) {
        engine::Ref<MessagePopup> self(this);
        // The handler goes through a Ref instead of the raw pointer, and does nothing when the Ref
        // yields null.
        button->onClick.AddListener(this, [self] {
            if (MessagePopup* p = self.get()) p->Close();
        });
    }
}

// Passes the references wired in CreatePrefab through the clone map, so that a copy works on its
// own children and not on those of its source. A new wired field needs a line here as well. The
// two managers are left out because Awake looks them up.
void MessagePopup::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    CloseButton.Remap(map);
    TitleText.Remap(map);
    ContentText.Remap(map);
    localizeTileText.Remap(map);
    localizeContentText.Remap(map);
}

bool MessagePopup::TakeParams(const InitParams& params) {
    // Each entry is taken on its own: one of the wrong kind (or missing) is logged and counts as
    // none, so the popup never shows the terms of an earlier opening for want of a callback.
    bool ok = true;
    auto refuse = [&ok](const char* what, const char* expected) {
        engine::Debug::LogError(std::string("MessagePopup: init parameter ") + what + " is not " + expected +
                                "; it counts as none");
        ok = false;
    };
    if (params.size() < 3) {
        engine::Debug::LogError("MessagePopup: " + std::to_string(params.size()) +
                                " init parameters; title, content and callback are expected");
        ok = false;
    }
    static const std::any kNone;
    // Returns a reference, so a missing entry needs an object that outlives the call; the static
    // empty any serves for that and reads as none.
    auto at = [&params](size_t i) -> const std::any& { return i < params.size() ? params[i] : kNone; };
    std::optional<std::string> title = TextParam(at(0));
    if (!title) refuse("0 (title)", "a text");
    std::optional<std::string> content = TextParam(at(1));
    if (!content) refuse("1 (content)", "a text");
    std::optional<std::function<void()>> callback = CallbackParam(at(2));
    if (!callback) refuse("2 (callback)", "callable without arguments");
    std::optional<std::string> follow = TextParam(at(3));
    if (!follow) refuse("3 (screen to open after)", "a screen identifier");
    strTitle = title.value_or(std::string());
    strContent = content.value_or(std::string());
    action = callback.value_or(std::function<void()>());
    // Only a fourth entry replaces the screen to open after; with three or fewer, a value already
    // in the field stays.
    if (params.size() > 3) popupShowAfterClose = follow.value_or(std::string());
    return ok;
}

// The result of TakeParams is not used: the popup still opens when entries were refused, with
// those entries empty.
void MessagePopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // No parameters at all keep the previous ones.
    if (!initParams.empty()) TakeParams(initParams);
    UpdateUI();
}

void MessagePopup::UpdateUI() {
    // Opening passes false and no callback, where Close passes true and continues in FinishClose.
    if (GlobalInfo* info = globalInfo.get()) info->AnimFadePopup(Holder.get(), false, nullptr, false);
    if (!strTitle.empty())
        if (engine::Localize* l = localizeTileText.get()) l->SetTerm(strTitle);
    if (!strContent.empty())
        if (engine::Localize* l = localizeContentText.get()) l->SetTerm(strContent);
}

void MessagePopup::Close() {
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(MenuSoundIndex::BACK);
    GlobalInfo* info = globalInfo.get();
    if (!info || !info->valueAnimPopup) {
        // Without a fade the closing steps would never run: close at once rather than never.
        FinishClose();
        return;
    }
    engine::Ref<MessagePopup> self(this);
    // The callback, sound and follow-up screen are split: the sound plays at the press, while the
    // other two wait for the fade to call back.
    info->AnimFadePopup(Holder.get(), true, [self] {
        if (MessagePopup* p = self.get()) p->FinishClose();
    });
}

void MessagePopup::FinishClose() {
    if (action) {
        // A copy: the callback may open this popup's identifier again and replace the field.
        auto callback = action;
        callback();
    }
    strTitle.clear();
    strContent.clear();
    // Tested after the callback has run, so a follow-up screen that the callback sets is opened by
    // this same close.
    if (!popupShowAfterClose.empty()) {
        // Push gets a local copy, so its argument stays intact if opening the screen changes the
        // field.
        const std::string next = popupShowAfterClose;
        CanvasManager::Push(next);
        popupShowAfterClose.clear();
    }
    Pop();
}

std::unique_ptr<engine::GameObject> MessagePopup::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("MessagePopup");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* popup = root->AddComponent<MessagePopup>();
    popup->_UILayer = eUILayer::Popup;

    engine::GameObject* holder = engine::ui::CreateObject("Holder", root.get());
    engine::RectTransform::Of(holder)->StretchToParent();
    // The group sits on Holder, the parent of the board and the object carrying the backdrop, so
    // one fade covers both.
    popup->Holder = holder->AddComponent<engine::CanvasGroup>();
    // The dimmed backdrop takes the touches meant for the screens below.
    auto* dim = holder->AddComponent<engine::Image>();
    dim->color = engine::Color(0.f, 0.f, 0.f, 0.75f);

    engine::GameObject* board = engine::ui::CreateObject("Board", holder);
    engine::RectTransform::Of(board)->set_sizeDelta(engine::Vector2(860.f, 620.f));
    board->AddComponent<engine::Image>();

    auto addText = [board](const char* name, float y, int fontSize) {
        engine::GameObject* go = engine::ui::CreateObject(name, board);
        auto* rect = engine::RectTransform::Of(go);
        // The box height follows the font size: 64 gives 160 and 44 gives 110.
        rect->set_sizeDelta(engine::Vector2(780.f, fontSize * 2.5f));
        rect->set_anchoredPosition(engine::Vector2(0.f, y));
        auto* text = go->AddComponent<engine::Text>();
        text->fontSize = fontSize;
        text->alignment = engine::TextAnchor::MiddleCenter;
        // The labels take no touches, so they cannot get in the way of the button.
        text->raycastTarget = false;
        return std::pair(text, go->AddComponent<engine::Localize>());
    };
    auto [title, titleTerm] = addText("TitleText", 220.f, 64);
    auto [content, contentTerm] = addText("ContentText", 20.f, 44);
    popup->TitleText = title;
    popup->localizeTileText = titleTerm;
    popup->ContentText = content;
    popup->localizeContentText = contentTerm;

    engine::GameObject* close = engine::ui::CreateObject("CloseButton", board);
    auto* closeRect = engine::RectTransform::Of(close);
    closeRect->set_sizeDelta(engine::Vector2(320.f, 120.f));
    closeRect->set_anchoredPosition(engine::Vector2(0.f, -220.f));
    close->AddComponent<engine::Image>();
    popup->CloseButton = close->AddComponent<engine::Button>();
    // The caller receives ownership of the root; the popup's fields refer to objects created
    // beneath it.
    return root;
}

// Passes the builder function and not a finished object, so CanvasManager decides when
// CreatePrefab runs.
void MessagePopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &MessagePopup::CreatePrefab); }
