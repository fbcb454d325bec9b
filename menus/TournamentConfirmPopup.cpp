/*
 * Asks the player to confirm resetting or quitting the tournament and runs the caller's action on
 * yes. Init reads the reset flag and the action, picks the matching texts and fades the popup in.
 * Both buttons go through FadeOutThen, which fades out, pops the popup and then runs the action,
 * if there is one. The closing flag, cleared by Init, lets only one answer through per opening.
 */
#include "menus/TournamentConfirmPopup.h"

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

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::GetParam;
using KivFramework::UI::InitParams;

void TournamentConfirmPopup::Awake() {
    // The listeners hold a Ref and test it on each click instead of relying on a raw pointer to
    // the popup.
    engine::Ref<TournamentConfirmPopup> self(this);
    if (engine::Button* yes = ButtonYes.get())
        yes->onClick.AddListener(this, [self] {
            if (TournamentConfirmPopup* p = self.get()) p->OnClickYes();
        });
    if (engine::Button* no = ButtonNo.get())
        no->onClick.AddListener(this, [self] {
            if (TournamentConfirmPopup* p = self.get()) p->OnClickNo();
        });
}

// Parameter 0 is the bool that selects reset (true) or quit (false), and parameter 1 is a
// std::function<void()> to run on yes. If either is missing, the popup logs an error and pops
// itself without fading in.
void TournamentConfirmPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    closing = false;
    const bool* reset = GetParam<bool>(initParams, 0);
    const auto* action = GetParam<std::function<void()>>(initParams, 1);
    if (!reset || !action) {
        engine::Debug::LogError("TournamentConfirmPopup: the reset flag and the action on yes are both required");
        mNextAction = nullptr;
        Pop();
        return;
    }
    isResetTournament = *reset;
    mNextAction = *action;
    // The flag picks both terms together: true gives TitleResetTournament with
    // ContentResetTournament, false gives the two Quit terms.
    if (engine::Localize* l = localizeTileText.get()) l->SetTerm(isResetTournament ? "TitleResetTournament" : "TitleQuitTournament");
    if (engine::Localize* l = localizeContentText.get())
        l->SetTerm(isResetTournament ? "ContentResetTournament" : "ContentQuitTournament");
    if (GlobalInfo* info = GlobalInfo::I()) info->AnimFadePopup(Holder.get(), false);
}

void TournamentConfirmPopup::FadeOutThen(std::function<void()> then) {
    // A second click during the fade stops here, so the popup is popped once and the action cannot
    // run twice. The click sound has already played by then.
    if (closing) return;
    closing = true;
    engine::Ref<TournamentConfirmPopup> self(this);
    // The popup is popped before the action runs, so the action starts with this popup already
    // closed. The action is captured by copy and still runs if the popup object is gone when the
    // fade ends.
    auto finish = [self, then] {
        if (TournamentConfirmPopup* p = self.get()) p->Pop();
        if (then) then();
    };
    GlobalInfo* info = GlobalInfo::I();
    // With no GlobalInfo or no valueAnimPopup there is no fade to wait for, so the popup closes
    // and the action runs within the click itself.
    if (!info || !info->valueAnimPopup) {
        finish();
        return;
    }
    info->AnimFadePopup(Holder.get(), true, finish);
}

void TournamentConfirmPopup::OnClickYes() {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::CLICK);
    auto action = mNextAction;
    FadeOutThen(action);
}

void TournamentConfirmPopup::OnClickNo() {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::BACK);
    // The empty action means that no only closes the popup; mNextAction is left uncalled.
    FadeOutThen(nullptr);
}

void TournamentConfirmPopup::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    TitleText.Remap(map);
    ContentText.Remap(map);
    ButtonYes.Remap(map);
    ButtonNo.Remap(map);
    localizeTileText.Remap(map);
    localizeContentText.Remap(map);
}

std::unique_ptr<engine::GameObject> TournamentConfirmPopup::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("TournamentConfirmPopup");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* popup = root->AddComponent<TournamentConfirmPopup>();
    popup->_UILayer = eUILayer::Popup;
    engine::GameObject* holder = engine::ui::CreateObject("Holder", root.get());
    engine::RectTransform::Of(holder)->StretchToParent();
    popup->Holder = holder->AddComponent<engine::CanvasGroup>();
    holder->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.75f);
    // The references are passed by reference so that one helper can fill both the text and the
    // localizer fields of the popup.
    auto text = [holder](const char* name, float y, engine::Ref<engine::Text>& t, engine::Ref<engine::Localize>& l) {
        engine::GameObject* go = engine::ui::CreateObject(name, holder);
        engine::RectTransform::Of(go)->set_anchoredPosition(engine::Vector2(0.f, y));
        t = go->AddComponent<engine::Text>();
        t->raycastTarget = false;
        l = go->AddComponent<engine::Localize>();
    };
    text("TitleText", 200.f, popup->TitleText, popup->localizeTileText);
    text("ContentText", 20.f, popup->ContentText, popup->localizeContentText);
    // The buttons are 280 wide with centres at -180 and 180, which leaves a gap of 360 - 280 = 80
    // between them.
    auto button = [holder](const char* name, float x) {
        engine::GameObject* go = engine::ui::CreateObject(name, holder);
        engine::RectTransform::Of(go)->set_sizeDelta(engine::Vector2(280.f, 110.f));
        engine::RectTransform::Of(go)->set_anchoredPosition(engine::Vector2(x, -220.f));
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    };
    popup->ButtonYes = button("ButtonYes", -180.f);
    popup->ButtonNo = button("ButtonNo", 180.f);
    return root;
}

void TournamentConfirmPopup::RegisterPrefab() {
    // Registers the builder function itself, not a finished popup, under the identifier used to
    // open it.
    CanvasManager::RegisterTemplate(kIdentifier, &TournamentConfirmPopup::CreatePrefab);
}
