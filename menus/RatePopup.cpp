/*
 * Asks the player for a star rating and turns the answer into a link that the platform opens.
 * Awake looks up the shared managers and wires the buttons, and Init resets the rating and fades
 * the popup in. A star press goes through Rate, which picks the link, records the rating request
 * and starts the fade out; the close button joins that path at the fade, and both end in Pop.
 * Listeners and fade callbacks hold a Ref and test it, because the popup may be gone by the time
 * they run.
 */
#include "menus/RatePopup.h"

#include "engine/core/Settings.h"
#include "engine/net/Url.h"
#include "engine/os/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;

namespace {

// Form-style escaping with every "+" then written as "%20": spaces come out as %20.
std::string Escape(std::string_view text) {
    // Works one byte at a time in two passes: "a b" becomes "a+b" and then "a%20b". A mailto link
    // needs the second pass, since mail programs show a plus there as a plus, not as a space.
    std::string form;
    for (const char c : text) {
        if (c == ' ') form += '+';
        else form += engine::Url::PercentEncode(std::string_view(&c, 1));
    }
    std::string out;
    for (const char c : form) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

}  // namespace

// Covers the references that CreatePrefab sets, so that a copy drives its own buttons and animator
// and not the template's. The three manager references are left out because Awake fills them.
void RatePopup::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    ButtonClose.Remap(map);
    for (auto& b : ButtonStarList) b.Remap(map);
    AnimStar.Remap(map);
}

void RatePopup::Awake() {
    audioManager = AudioManager::I();
    globalInfo = GlobalInfo::I();
    gameData = GameData::I();
    engine::Ref<RatePopup> self(this);
    if (engine::Button* close = ButtonClose.get())
        close->onClick.AddListener(this, [self] {
            if (RatePopup* p = self.get()) p->Close();
        });
    for (size_t i = 0; i < ButtonStarList.size(); ++i)
        if (engine::Button* star = ButtonStarList[i].get()) {
            // Each listener captures its own copy of the index, so it still knows its star after
            // the loop has ended.
            const int index = static_cast<int>(i);
            star->onClick.AddListener(this, [self, index] {
                if (RatePopup* p = self.get()) p->Rate(index);
            });
        }
}

void RatePopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // The star animation is held back until the fade in has finished; startStars turns it on.
    if (engine::Animator* anim = AnimStar.get()) anim->set_enabled(false);
    starNum = 0;
    engine::Ref<RatePopup> self(this);
    auto startStars = [self] {
        if (RatePopup* p = self.get())
            if (engine::Animator* anim = p->AnimStar.get()) anim->set_enabled(true);
    };
    GlobalInfo* info = globalInfo.get();
    // Without GlobalInfo, or with popup animation switched off, no fade would call startStars, so
    // it has to run directly or the animator would stay disabled.
    if (info && info->valueAnimPopup) info->AnimFadePopup(Holder.get(), false, startStars, false);
    else startStars();
}

void RatePopup::Rate(int starIndex) {
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(MenuSoundIndex::CLICK);
    // Index 2 gives three stars and the mail; index 3 gives four stars and the store.
    starNum = starIndex + 1;
    if (starNum < 4) OpenMailFeedback();
    else OpenStore();
    // Recorded whether or not a link could be opened, so an empty setting doesn't hold it back.
    if (GameData* data = gameData.get()) data->SetShowRate(true);
    FadeOutAndPop();
}

void RatePopup::Close() {
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(MenuSoundIndex::BACK);
    FadeOutAndPop();
}

// Pops at once when there is no animation to wait for; otherwise Pop has to wait for the fade
// callback, or the popup would vanish before the fade was seen.
void RatePopup::FadeOutAndPop() {
    GlobalInfo* info = globalInfo.get();
    if (!info || !info->valueAnimPopup) {
        Pop();
        return;
    }
    engine::Ref<RatePopup> self(this);
    info->AnimFadePopup(Holder.get(), true, [self] {
        if (RatePopup* p = self.get()) p->Pop();
    });
}

// Goes through the button instead of calling Close, so that it runs whatever is listening to the
// button, and does nothing when the button is missing.
void RatePopup::HandleSafeChoice() {
    if (engine::Button* close = ButtonClose.get()) close->Invoke();
}

std::string RatePopup::StoreUrl() {
    const std::string page = engine::Settings::Get(kStoreSetting);
    if (page.empty()) return {};
    // The query starts here, so the setting must hold a page address without a query of its own.
    return page + "?id=" + engine::Url::PercentEncode(engine::Platform::Facts().packageId);
}

std::string RatePopup::FeedbackMailUrl() {
    const std::string address = engine::Settings::Get(kMailSetting);
    if (address.empty()) return {};
    const auto& facts = engine::Platform::Facts();
    // The line breaks are plain here and become part of the link through Escape. Only the first
    // six characters of the device identifier are sent; substr also accepts a shorter or empty
    // one.
    const std::string body = "Feedback Version " + facts.appVersion + "...\n\n\n\n" + "-------------------------------\n" +
                             "We'd love to know how we make " + facts.productName + " better.\n\n" +
                             "-------------------------------\n" + "Sent from " + facts.deviceModel + "\n" + "Id: " +
                             facts.deviceUniqueIdentifier.substr(0, 6);
    return "mailto:" + Escape(address) + "?subject=" + Escape(kSubject) + "&body=" + Escape(body);
}

void RatePopup::OpenStore() {
    const std::string url = StoreUrl();
    if (!url.empty()) engine::Platform::OpenURL(url);
}

void RatePopup::OpenMailFeedback() {
    const std::string url = FeedbackMailUrl();
    if (!url.empty()) engine::Platform::OpenURL(url);
}

std::unique_ptr<engine::GameObject> RatePopup::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("RatePopup");
    engine::RectTransform::Of(root.get())->StretchToParent();
    auto* popup = root->AddComponent<RatePopup>();
    popup->_UILayer = eUILayer::Popup;
    popup->_canDestroy = true;

    engine::GameObject* holder = engine::ui::CreateObject("Holder", root.get());
    engine::RectTransform::Of(holder)->StretchToParent();
    popup->Holder = holder->AddComponent<engine::CanvasGroup>();
    holder->AddComponent<engine::Image>()->color = engine::Color(0.f, 0.f, 0.f, 0.75f);
    engine::GameObject* board = engine::ui::CreateObject("Board", holder);
    engine::RectTransform::Of(board)->set_sizeDelta(engine::Vector2(900.f, 600.f));
    board->AddComponent<engine::Image>();

    engine::GameObject* stars = engine::ui::CreateObject("Stars", board);
    popup->AnimStar = stars->AddComponent<engine::Animator>();
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* star = engine::ui::CreateObject("Star" + std::to_string(i + 1), stars);
        // The x positions run -320, -160, 0, 160, 320, centred on the middle star; at 140 wide,
        // neighbours are 20 apart.
        engine::RectTransform::Of(star)->set_anchoredPosition(engine::Vector2(-320.f + 160.f * static_cast<float>(i), 40.f));
        engine::RectTransform::Of(star)->set_sizeDelta(engine::Vector2(140.f, 140.f));
        star->AddComponent<engine::Image>();
        // The order of this list is the rating: Awake passes the position in it to Rate, so stars
        // must be added from lowest to highest.
        popup->ButtonStarList.emplace_back(star->AddComponent<engine::Button>());
    }
    engine::GameObject* close = engine::ui::CreateObject("ButtonClose", board);
    engine::RectTransform::Of(close)->set_anchoredPosition(engine::Vector2(380.f, 240.f));
    engine::RectTransform::Of(close)->set_sizeDelta(engine::Vector2(100.f, 100.f));
    close->AddComponent<engine::Image>();
    popup->ButtonClose = close->AddComponent<engine::Button>();
    return root;
}

void RatePopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &RatePopup::CreatePrefab); }
