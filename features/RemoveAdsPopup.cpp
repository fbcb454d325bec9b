/*
 * Shows two advert offers, numbered 0 and 1, whose progress is kept in GameData under the names in
 * offerNameList. Init draws both, opens the second only inside its time window and brings in the
 * refuse button after a delay. A press goes through WatchOffer; its callback stores the progress,
 * redraws the offer and, when the second is complete, calls GrantOffer2. Refuse closes the popup
 * and then runs the action that the opener passed in.
 */
#include "features/RemoveAdsPopup.h"

#include "engine/ui/Image.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "features/LiveRewards.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/GameHelper.h"
#include "foundation/Utility.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <algorithm>

using KivFramework::UI::CanvasManager;

// Every reference made in CreatePrefab is listed, so that a clone works on its own widgets and not
// on the template's.
void RemoveAdsPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, Holder, ButtonNoThanks, TextNoThanks, localizeTextNoThanks, ButtonWatchOffer1, TextWatchOffer1,
                  ButtonActivated1, localParaTextWatchOffer1, OfferContainer2, TextTimeOffer2, ButtonWatchOffer2,
                  TextWatchOffer2, ButtonActivated2, localParaTextWatchOffer2);
}

void RemoveAdsPopup::Awake() {
    // The position in this list is the offer number used everywhere else, so the iteration order
    // of RemoveAdsOfferDict decides which name is offer 0 and which is offer 1.
    for (const auto& [name, battles] : GlobalInfo::RemoveAdsOfferDict) offerNameList.push_back(name);
    // Read once here; a later change of GameData::RemoveAdsOfferTime does not reach this popup.
    endTimeOffer2 = GameData::RemoveAdsOfferTime;
    engine::Ref<RemoveAdsPopup> self(this);
    if (ButtonNoThanks) ButtonNoThanks->onClick.AddListener(this, [self] { if (self) self->Refuse(); });
    if (ButtonWatchOffer1) ButtonWatchOffer1->onClick.AddListener(this, [self] { if (self) self->WatchOffer(0); });
    if (ButtonWatchOffer2) ButtonWatchOffer2->onClick.AddListener(this, [self] { if (self) self->WatchOffer(1); });
}

// With no game data or no name for the number, the widgets stay untouched. Otherwise the watch
// button and the activated mark swap places, and the progress vector supplies both counter values:
// x = 1 and y = 3 are passed on as 1 and 3.
void RemoveAdsPopup::UpdateOffer(int offer) {
    const GameData* data = GameData::I();
    if (!data || offer < 0 || static_cast<size_t>(offer) >= offerNameList.size()) return;
    const std::string& name = offerNameList[static_cast<size_t>(offer)];
    const bool active = data->IsRemoveAdsOfferActive(name);
    const engine::Vector2 progress = data->GetRemoveAdsOfferProgress(name);
    LiveUi::Show(offer == 0 ? ButtonWatchOffer1.get() : ButtonWatchOffer2.get(), !active);
    LiveUi::Show(offer == 0 ? ButtonActivated1.get() : ButtonActivated2.get(), active);
    LiveUi::SetParameter(offer == 0 ? localParaTextWatchOffer1.get() : localParaTextWatchOffer2.get(), "number",
                         LiveUi::Counter(static_cast<int>(progress.x), static_cast<int>(progress.y)));
}

void RemoveAdsPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    const auto* next = KivFramework::UI::GetParam<std::function<void()>>(initParams, 0);
    // Assigned even when no action is given, which clears one left by an earlier opening.
    mNextAction = next ? *next : nullptr;
    if (GlobalInfo::IsInstanceValid()) GlobalInfo::I()->AnimFadePopup(Holder.get(), false);
    UpdateOffer(0);
    UpdateOffer(1);
    using Seconds = std::chrono::duration<double>;
    // Seconds as a double, so it goes negative once the window is over: an end 5 s in the past
    // gives -5 and keeps the second offer hidden.
    remainingTimeOffer2 = Seconds(endTimeOffer2 - KivFramework::Utility::GetCurrentTime()).count();
    const GameData* data = GameData::I();
    const bool window = remainingTimeOffer2 > 0.0 && data && !data->IsBuyRemoveAdsOffer2();
    LiveUi::Show(OfferContainer2.get(), window);
    if (window) StartCoroutine(CRCountDownOffer2());
    LiveUi::Show(ButtonNoThanks.get(), false);
    if (localizeTextNoThanks && GameRemoteConfigSingleton::IsInstanceValid())
        localizeTextNoThanks->SetTerm(GameRemoteConfigSingleton::I()->GetTextConfig());
    // The label is made transparent along with hiding its button, so the delayed callback below
    // has to restore both.
    if (TextNoThanks) TextNoThanks->color.a = 0.f;
    engine::Ref<RemoveAdsPopup> self(this);
    StartCoroutine(KivFramework::Utility::CRDelayFunction(GlobalInfo::DelayShowNoThanks, [self] {
        if (!self) return;
        LiveUi::Show(self->ButtonNoThanks.get(), true);
        if (self->TextNoThanks) self->TextNoThanks->color.a = 1.f;
    }));
}

// Works the time out from the clock on each frame instead of subtracting frame times, so a slow or
// skipped frame adds no drift. When nothing is left the loop ends and the whole offer is hidden,
// even with the popup still open.
engine::Routine RemoveAdsPopup::CRCountDownOffer2() {
    using Seconds = std::chrono::duration<double>;
    for (;;) {
        const double left = Seconds(endTimeOffer2 - KivFramework::Utility::GetCurrentTime()).count();
        if (left <= 0.0) break;
        LiveUi::SetText(TextTimeOffer2.get(), KivFramework::Utility::TimeFormat(static_cast<float>(left)));
        co_await engine::NextFrame();
    }
    LiveUi::Show(OfferContainer2.get(), false);
}

void RemoveAdsPopup::WatchOffer(int offer) {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    engine::Ref<RemoveAdsPopup> self(this);
    GameAds::ShowRewardAds(this, offer == 0 ? "remove_ads" : "remove_ads_offer", [self, offer] {
        GameData* data = GameData::I();
        // The advert ends later, so the popup, the game data and the offer's name are all checked
        // again here.
        if (!self || !data || static_cast<size_t>(offer) >= self->offerNameList.size()) return;
        const std::string& name = self->offerNameList[static_cast<size_t>(offer)];
        // An advert that ends when the offer is already active adds no progress and gives no
        // second reward.
        if (data->IsRemoveAdsOfferActive(name)) return;
        // Has to come first, because both UpdateOffer and the check for the second offer read
        // GameData.
        data->SetRemoveAdsOfferProrgess(name);
        self->UpdateOffer(offer);
        if (offer == 1 && data->IsBuyRemoveAdsOffer2()) self->GrantOffer2();
    }, nullptr);
}

// Gives the cash and one skin. A player without the hero gets its skin 0; one who has the hero
// gets a random skin from the reward list, preferably one still locked.
void RemoveAdsPopup::GrantOffer2() {
    LiveUi::Show(OfferContainer2.get(), false);
    const int hero = GlobalInfo::RewardHeroIdRemoveAdsOffer;
    const GameData* data = GameData::I();
    std::string skin;
    if (data && data->IsUnlockedFighter(hero)) {
        // A copy, so the shuffle leaves the shared list in its order.
        std::vector<std::string> names = GlobalInfo::RewardSkinListRemoveAdsOffer;
        GameHelper::Shuffle(names);
        // The fallback when every skin is owned. If the shuffle gives B, C, A and only B is owned,
        // the loop replaces B with C; if all three are owned, B stays. An empty list leaves the
        // name empty.
        skin = names.empty() ? std::string() : names.front();
        for (const auto& n : names)
            if (!data->IsUnlockSkin(hero, GlobalInfo::GetIndexSkin(hero, n))) {
                skin = n;
                break;
            }
    } else {
        skin = GlobalInfo::GetNameSkin(hero, 0);
    }
    LiveRewards::Hand({{RewardType::ZENIE, GlobalInfo::RewardCashRemoveAdsOffer, ""}, {RewardType::CHARACTER, hero, skin}},
                      "remove_ads_offer", std::string(kIdentifier), nullptr, true);
}

void RemoveAdsPopup::Refuse() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    engine::Ref<RemoveAdsPopup> self(this);
    // The action is moved out and the member cleared before Pop, so it can run after the popup has
    // closed, and it cannot run twice if close is called again.
    auto close = [self] {
        if (!self) return;
        auto next = std::move(self->mNextAction);
        self->mNextAction = nullptr;
        self->Pop();
        if (next) next();
    };
    // The fade is given close as its callback; when there is no fade to play, close runs directly
    // so that the button still works.
    if (GlobalInfo::IsInstanceValid() && GlobalInfo::I()->valueAnimPopup) GlobalInfo::I()->AnimFadePopup(Holder.get(), true, close);
    else close();
}

void RemoveAdsPopup::HandleSafeChoice() {
    BaseUIMenu::HandleSafeChoice();
    // Goes through the button, so it does the same as a tap, and does nothing until the delay has
    // shown the button.
    if (engine::Button* refuse = ButtonNoThanks.get(); refuse && LiveUi::Shown(refuse)) refuse->Invoke();
}

std::unique_ptr<engine::GameObject> RemoveAdsPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<RemoveAdsPopup>(root, "RemoveAdsPopup");
    engine::CanvasGroup* holder = LiveUi::MakeHolder(root.get());
    popup->Holder = holder;
    engine::GameObject* h = holder->gameObject();
    popup->ButtonWatchOffer1 = LiveUi::MakeButton(h, "ButtonWatchOffer1", {-200.f, 0.f});
    engine::Localize* c1 = LiveUi::MakeLabel(popup->ButtonWatchOffer1->gameObject(), "TextWatchOffer1");
    // The text and its localisation sit on the same object, so the Text is fetched from the label
    // just made.
    popup->TextWatchOffer1 = c1->GetComponent<engine::Text>();
    popup->localParaTextWatchOffer1 = c1;
    popup->ButtonActivated1 = LiveUi::MakeObject(h, "ButtonActivated1", {-200.f, 0.f});
    popup->OfferContainer2 = LiveUi::MakeObject(h, "OfferContainer2", {200.f, 0.f});
    popup->TextTimeOffer2 = LiveUi::MakeText(popup->OfferContainer2.get(), "TextTimeOffer2", {0.f, 100.f});
    // Made under OfferContainer2, like the timer and the activated mark, so hiding the container
    // hides the whole second offer at once.
    popup->ButtonWatchOffer2 = LiveUi::MakeButton(popup->OfferContainer2.get(), "ButtonWatchOffer2", {});
    engine::Localize* c2 = LiveUi::MakeLabel(popup->ButtonWatchOffer2->gameObject(), "TextWatchOffer2");
    popup->TextWatchOffer2 = c2->GetComponent<engine::Text>();
    popup->localParaTextWatchOffer2 = c2;
    popup->ButtonActivated2 = LiveUi::MakeObject(popup->OfferContainer2.get(), "ButtonActivated2");
    popup->ButtonNoThanks = LiveUi::MakeButton(h, "ButtonNoThanks", {0.f, -400.f});
    engine::Localize* refuse = LiveUi::MakeLabel(popup->ButtonNoThanks->gameObject(), "TextNoThanks");
    popup->TextNoThanks = refuse->GetComponent<engine::Text>();
    popup->localizeTextNoThanks = refuse;
    return root;
}

void RemoveAdsPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &RemoveAdsPopup::CreatePrefab); }
