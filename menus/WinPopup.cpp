/*
 * Opening the popup fills the view from the saved progress, starts the progress bar and books the
 * win; a later button press pays the reward and leaves. BuildContents fixes cashShown_,
 * tokensEach_ and the token row, and Grant multiplies those amounts by 1 or 2. Both buttons pass
 * through the coin flight, a fade and an interstitial or rewarded advert before Grant pays, pops
 * and changes the scene. Two flags keep the reward to one take: isAnimRunning blocks presses while
 * the bar moves, and runMoveMoney blocks them from the first flight until the next Init. Delayed
 * callbacks hold a Ref and look the popup up again, since it may be gone when they run.
 */
#include "menus/WinPopup.h"

#include "data/AssetLookup.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEnemy.h"
#include "engine/core/Debug.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "combat/BattleManager.h"
#include "data/ConfigCustomBoss.h"
#include "foundation/CanvasManager.h"
#include "foundation/InforTerm.h"
#include "state/TopBar.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "services/GameAds.h"
#include "services/TrackingManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"
#include "state/MyProgress.h"

#include <cmath>
#include <utility>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

// Delay and run of the progress bar; their sum, 0.5 + 1 = 1.5 s, is also how long the claim and
// refuse buttons ignore presses after opening.
constexpr float kProgressDelay = 0.5f;
constexpr float kProgressTime = 1.f;
constexpr float kNoThanksFade = 0.5f;

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}
// The cast drops the fraction, so 2/3 reads 66% and 0.999 still reads 99%; 100% appears only once
// the share reaches 1.
std::string Percent(float share) { return std::to_string(static_cast<int>(share * 100.f)) + "%"; }

}  // namespace

// Clicks go through a member pointer and a Ref, so one helper serves all four buttons and a click
// that finds the popup gone does nothing. A button missing from the template is skipped.
void WinPopup::Awake() {
    configEnemy = ConfigDataManager::configEnemy;
    engine::Ref<WinPopup> self(this);
    auto bind = [this, self](engine::Button* b, void (WinPopup::*fn)()) {
        if (b) b->onClick.AddListener(this, [self, fn] {
                if (WinPopup* p = self.get()) (p->*fn)();
            });
    };
    bind(ButtonClaimCash.get(), &WinPopup::ClaimCash);
    bind(ButtonNoThanks.get(), &WinPopup::NoThanks);
    bind(ButtonClaimHero.get(), &WinPopup::ClaimHero);
    bind(ButtonClaimHeroAds.get(), &WinPopup::ClaimHeroAds);
    if (TopBar* bar = topBar.get()) bar->SetParentMenu(this);
}

// Each level between two save levels is one step of the bar, and the pair is the step just won.
// With prev 4, next 9 and level 6 the span is 5, so the bar runs from (6-4-1)/5 = 0.2 to (6-4)/5 =
// 0.4. The check on next also keeps the division away from zero.
std::pair<float, float> WinPopup::ProgressSpan(int level, int prev, int next) {
    if (next <= prev) return {1.f, 1.f};
    const float span = static_cast<float>(next - prev);
    return {static_cast<float>(level - prev - 1) / span, static_cast<float>(level - prev) / span};
}

void WinPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // ClaimCash and NoThanks hide this group, so an instance that is opened again has to show it
    // first.
    if (engine::GameObject* g = butttonGroupObject.get()) g->SetActive(true);
    BuildContents();
    runMoveMoney = false;
    if (auto* tracking = KivFramework::Analytics::TrackingManager::Find()) tracking->RequestATTracking(1.f);
    MatchScreenKit::Sound(MenuSoundIndex::MONEY_COMPLETE);
}

// Call this once per opening only: besides filling the view it books the win and may move the boss
// index, so using it as a refresh would count the battle twice.
void WinPopup::BuildContents() {
    MatchScreenKit::Fade(Holder.get(), false);
    rewardData.reset();
    rewardDataHero.reset();
    isButtonCash = false;
    skinSaveLevel.clear();
    GameData* data = GameData::I();
    const GameRemoteConfig* remote = MatchScreenKit::Remote();
    const int count = configEnemy ? static_cast<int>(configEnemy->records.size()) : 0;
    const int progress = data ? data->GetStoryModeProgress() : 0;
    // A player past the last record gets the last one: progress 12 with 10 records gives level 9.
    // The test for count comes first because clamp needs an upper bound that is not below the
    // lower one.
    const int level = count > 0 ? std::clamp(progress, 0, count - 1) : 0;
    const ConfigEnemyRecord* record = count > 0 ? &configEnemy->records[static_cast<size_t>(level)] : nullptr;
    // The level is a zero-based index, while the title counts from 1.
    if (engine::Localize* title = localParaTextLevel.get()) title->SetParameterValue("number", std::to_string(level + 1));

    // Progress toward the next save level's skin.
    const engine::Vector2 around = configEnemy ? configEnemy->GetSaveLevelProgress(level) : engine::Vector2(-1.f, -1.f);
    // x is the save level behind the player and y the one ahead. Without a config both are -1,
    // which ProgressSpan turns into a full bar.
    const int prev = static_cast<int>(around.x), next = static_cast<int>(around.y);
    // A next save level outside the table leaves skinSaveLevel empty and the avatar picture as it
    // was.
    if (next >= 0 && next < count) {
        skinSaveLevel = configEnemy->records[static_cast<size_t>(next)].NameSkin;
        if (engine::Image* avatar = ImgAvatar.get()) avatar->sprite = AssetLookup::Sprite(GlobalInfo::GetAvatarSkin(skinSaveLevel));
    }
    std::tie(progressFrom, progressTo) = ProgressSpan(level, prev, next);
    SetText(TextProgress.get(), Percent(progressFrom));
    if (MyProgress* bar = Progress.get()) bar->set_fillAmount(progressFrom);
    if (skinProgressObject.get()) {
        // Locks ClaimCash and NoThanks until the sequence below completes, so the coins cannot
        // start while the bar is still filling.
        isAnimRunning = true;
        engine::Ref<WinPopup> self(this);
        const float from = progressFrom, to = progressTo;
        engine::Tween s = engine::Tween::Sequence().SetTarget(this);
        s.AppendInterval(kProgressDelay);
        s.AppendCallback([] { MatchScreenKit::Sound(MenuSoundIndex::WIN_PROGRESS); });
        s.Append(engine::Tween::Value(from, to, kProgressTime, [self](float v) {
                     WinPopup* p = self.get();
                     // The tween can tick after the popup is gone, hence the lookup on each step.
                     if (!p) return;
                     SetText(p->TextProgress.get(), Percent(v));
                     if (MyProgress* bar = p->Progress.get()) bar->set_fillAmount(v);
                 }).SetEase(engine::Ease::Linear));
        s.OnComplete([self] {
            if (WinPopup* p = self.get()) p->isAnimRunning = false;
        });
    } else {
        // Without a progress object there is nothing to wait for: the sound plays at once and the
        // buttons work from the start.
        MatchScreenKit::Sound(MenuSoundIndex::WIN_PROGRESS);
        isAnimRunning = false;
    }

    // Cash, doubled by the cash booster; tokens from the battle-pass level on.
    if (engine::GameObject* o = ObjRewardCash.get()) o->SetActive(true);
    // One factor serves both rewards: with the booster on, a level worth 120 cash and 1 token
    // gives 240 cash and 2 tokens.
    const int factor = data && data->IsBoosterEnabled(BoosterType::COIN) ? 2 : 1;
    RewardData cash = record ? record->RewardLevel : RewardData(RewardType::ZENIE, 0);
    cash.amount *= factor;
    // The stored amount already includes the booster. Grant replaces it with a multiple of
    // cashShown_, so the booster must not be applied again later.
    rewardData = cash;
    cashShown_ = cash.amount;
    tokensEach_ = factor;
    SetText(TextCash.get(), std::to_string(cashShown_));
    // Tokens need the battle pass switched on remotely, a story level that has reached the pass
    // and a pass that still has tokens to claim. A missing config or save data counts as no.
    tokensShown_ = remote && remote->IsBattlePass() && data && data->GetStoryLevel() >= GlobalInfo::levelShowBattlePass &&
                   !data->HasClaimFullTokenForBattlePassNew();
    const GlobalInfo* info = GlobalInfo::IsInstanceValid() ? GlobalInfo::I() : nullptr;
    const SpriteHandle tokenArt = info ? (GameManager::isNoelEvent ? info->tokenNoel : info->token) : SpriteHandle();
    // This is more than display: Grant reads the active state of this object to decide whether to
    // pay tokens, so hiding it elsewhere would also cancel them.
    if (engine::GameObject* o = ObjRewardItemEvent.get()) o->SetActive(tokensShown_);
    if (engine::Image* i = imageRewardItemevent.get()) i->sprite = AssetLookup::Sprite(tokenArt);
    SetText(TextEvent.get(), std::to_string(factor));

    // The claim button.
    if (engine::GameObject* o = ObjRewardHero.get()) o->SetActive(false);
    if (engine::Button* b = ButtonClaimCash.get()) b->gameObject()->SetActive(true);
    // With the token amount hidden, the cash amount has the label to itself: the group shifts left
    // by 50 and the text below goes from 0.8 to full scale.
    if (engine::HorizontalLayoutGroup* g = H_GroupTextButton.get()) g->padding.left = tokensShown_ ? 0 : -50;
    if (engine::Text* t = TextCashValue.get()) {
        const float scale = tokensShown_ ? 0.8f : 1.f;
        t->transform()->localScale = engine::Vector3(scale, scale, 1.f);
        if (!tokensShown_)
            if (engine::RectTransform* r = engine::RectTransform::Of(t)) r->set_anchoredPosition({175.f, r->anchoredPosition().y});
    }
    // Level indices 0, 1 and 2 are free, shown to the player as levels 1 to 3.
    isButtonCashFree = level < kFreeLevels;
    if (engine::GameObject* o = cashObject.get()) o->SetActive(false);
    // Free and advert claims share this face of the button; IconAds and the label text are what
    // tell them apart.
    if (engine::GameObject* o = adsobject.get()) o->SetActive(true);
    if (engine::GameObject* o = IconAds.get()) o->SetActive(!isButtonCashFree);
    if (engine::Localize* l = localizeButtonClaimCash.get())
        l->SetTerm(isButtonCashFree ? InforTerm::termTextClaimReward : InforTerm::termTextWatchVideo);
    if (engine::Text* t = TextEventValue.get()) t->gameObject()->SetActive(tokensShown_);
    if (engine::Image* i = imageEventValue.get()) i->sprite = AssetLookup::Sprite(tokenArt);
    // The button shows what a press will pay. With the booster, 240 cash and 2 tokens become 480
    // and 4 for an advert and stay as they are when the claim is free. The same 1 or 2 must reach
    // Grant from ClaimCash.
    const int mult = isButtonCashFree ? 1 : 2;
    SetText(TextCashValue.get(), std::to_string(cashShown_ * mult));
    SetText(TextEventValue.get(), std::to_string(factor * mult));
    for (engine::Button* b : {ButtonClaimHero.get(), ButtonClaimHeroAds.get()})
        if (b) b->gameObject()->SetActive(false);

    // The refuse button comes in 2 s after opening when the claim costs an advert.
    revealNoThanksTask.Kill();
    if (engine::Button* no = ButtonNoThanks.get()) no->gameObject()->SetActive(false);
    if (!isButtonCashFree) {
        if (engine::Localize* l = localizeTextNoThanks.get()) l->SetTerm(remote ? remote->GetTextConfig() : "NO, THANKS");
        // The button object appears in one step and only its text fades, so the text must start
        // out transparent.
        if (engine::Text* t = TextNoThanks.get()) t->color.a = 0.f;
        engine::Ref<WinPopup> self(this);
        revealNoThanksTask = engine::Tween::DelayedCall(GlobalInfo::DelayShowNoThanks, [self] {
            WinPopup* p = self.get();
            if (!p) return;
            if (engine::Button* no = p->ButtonNoThanks.get()) no->gameObject()->SetActive(true);
            if (engine::Text* t = p->TextNoThanks.get()) engine::DOFade(t, 1.f, kNoThanksFade);
        }, false).SetTarget(this);
    }

    // The win is booked now, before anything is pressed.
    GlobalInfo::AddWinBattle();
    if (GameManager::isUseBossBig && data) {
        BattleManager* battle = MatchScreenKit::Battle();
        // Only a battle fought on a minimap boss level moves on to the next boss.
        if (battle && battle->isLevelBossOnMinimap) data->SetIndexLevelBoss(data->IndexLevelBoss() + 1);
        const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss;
        const int order = bosses ? static_cast<int>(bosses->sortShowBoss.size()) : 0;
        // Wraps past the end of the order: with 4 bosses, index 3 becomes 4 and then 0. An absent
        // boss config gives a length of 0, so the index goes back to 0 as well.
        if (data->IndexLevelBoss() >= order) data->SetIndexLevelBoss(0);
    }
}

// Only moves coins on screen; the money is booked later by Grant. Killing the delayed call keeps
// the refuse button from appearing mid-flight. runMoveMoney is not cleared on landing, so it holds
// off a second claim until the next Init.
void WinPopup::StartCoinFlight(int amount, std::function<void()> landed) {
    revealNoThanksTask.Kill();
    runMoveMoney = true;
    MatchScreenKit::FlyCoins(amount, cashStartPoint.get(), topBar.get(), std::move(landed));
}

// The two paths differ in order. A free claim flies the coins, shows the interstitial, fades and
// grants once; an advert claim shows the rewarded advert first, then flies the double amount,
// fades and grants twice.
void WinPopup::ClaimCash() {
    if (isAnimRunning || runMoveMoney) return;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    engine::Ref<WinPopup> self(this);
    // Grant waits for the end of the fade because it closes the popup and changes the scene. The
    // popup is looked up again there, as it may have gone during the fade.
    auto fadeThenGrant = [self](int factor) {
        if (WinPopup* p = self.get())
            MatchScreenKit::Fade(p->Holder.get(), true, [self, factor] {
                if (WinPopup* q = self.get()) q->Grant(factor);
            });
    };
    if (isButtonCashFree) {
        if (engine::GameObject* g = butttonGroupObject.get()) g->SetActive(false);
        StartCoinFlight(cashShown_, [self, fadeThenGrant] {
            WinPopup* p = self.get();
            if (!p) return;
            GameAds::ShowInterFollowRemoteShowAdsPreBattle([fadeThenGrant] { fadeThenGrant(1); }, p->UIIdentifier, true);
        });
        return;
    }
    // Nothing is hidden or locked before the reward callback runs, so if it never comes the claim
    // can be pressed again and the refuse button still appears on time.
    GameAds::ShowRewardAds(
        this, "level_win",
        [self, fadeThenGrant] {
            WinPopup* p = self.get();
            // The advert runs for a while after the check at the top of ClaimCash, so this repeats
            // the flight check: a reward already being taken must not be followed by a second one.
            if (!p || p->runMoveMoney) return;
            if (engine::GameObject* g = p->butttonGroupObject.get()) g->SetActive(false);
            p->StartCoinFlight(p->cashShown_ * 2, [fadeThenGrant] { fadeThenGrant(2); });
        },
        nullptr);
}

// Takes the single amount, tokens included, and hides both buttons at once, since no advert has to
// succeed first.
void WinPopup::NoThanks() {
    if (isAnimRunning || runMoveMoney) return;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    if (engine::GameObject* g = butttonGroupObject.get()) g->SetActive(false);
    engine::Ref<WinPopup> self(this);
    StartCoinFlight(cashShown_, [self] {
        if (WinPopup* p = self.get()) p->StartCoroutine(p->CRNoThanks());
    });
}

// Reached when the coins have landed. Unlike the free claim, it fades first and shows the
// interstitial afterwards, so Grant follows the advert directly.
engine::Routine WinPopup::CRNoThanks() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    engine::Ref<WinPopup> self(this);
    MatchScreenKit::Fade(Holder.get(), true, [self] {
        WinPopup* p = self.get();
        if (!p) return;
        GameAds::ShowInterFollowRemoteShowAdsPreBattle(
            [self] {
                if (WinPopup* q = self.get()) q->Grant(1);
            },
            p->UIIdentifier, true);
    });
}

// The last step of every path, with factor 1 or 2. Cash of 240 and factor 2 books 480. Pay before
// Pop and the scene change; those two run even when there is no save data, so the player is never
// left on a faded popup.
void WinPopup::Grant(int factor) {
    GameData* data = GameData::I();
    if (data && rewardData) {
        // The copy keeps the other fields of the level's reward and changes only the amount.
        RewardData cash = *rewardData;
        cash.amount = cashShown_ * factor;
        data->ClaimReward(cash, -1, "win", UIIdentifier);
        const GameRemoteConfig* remote = MatchScreenKit::Remote();
        const engine::GameObject* tokens = ObjRewardItemEvent.get();
        if (remote && remote->IsBattlePass() && tokens && tokens->activeSelf())
            data->ClaimReward(RewardType::EVENT, tokensEach_ * factor, -1, "battlePass", UIIdentifier, {}, true);
    }
    Pop();
    GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
}

void WinPopup::ClaimHero() {}
void WinPopup::ClaimHeroAds() {}

// Pays out cash left waiting by the booster popup when this one closes. The global is set back to
// 0 so that a second Pop adds nothing.
void WinPopup::Pop() {
    BaseUIMenu::Pop();
    if (GlobalInfo::RewardCashBoosterPopup > 0) {
        if (GameData* data = GameData::I()) data->AddSoftCurrency(GlobalInfo::RewardCashBoosterPopup, "booster_cash");
        GlobalInfo::RewardCashBoosterPopup = 0;
    }
}

// The references set in CreatePrefab point into the template, and here they are moved to the
// clone's own objects. A new Ref to a child needs a line here, or the clone would go on changing
// the template.
void WinPopup::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    TextLevel.Remap(map);
    localParaTextLevel.Remap(map);
    butttonGroupObject.Remap(map);
    topBar.Remap(map);
    cashStartPoint.Remap(map);
    skinProgressObject.Remap(map);
    ImgAvatar.Remap(map);
    TextProgress.Remap(map);
    Progress.Remap(map);
    ObjRewardCash.Remap(map);
    TextCash.Remap(map);
    ObjRewardItemEvent.Remap(map);
    imageRewardItemevent.Remap(map);
    TextEvent.Remap(map);
    ObjRewardHero.Remap(map);
    ButtonClaimCash.Remap(map);
    IconAds.Remap(map);
    H_GroupTextButton.Remap(map);
    TextCashValue.Remap(map);
    TextEventValue.Remap(map);
    imageEventValue.Remap(map);
    localizeButtonClaimCash.Remap(map);
    adsobject.Remap(map);
    cashObject.Remap(map);
    amountCashOfButtonCash.Remap(map);
    ButtonNoThanks.Remap(map);
    TextNoThanks.Remap(map);
    localizeTextNoThanks.Remap(map);
    ButtonClaimHero.Remap(map);
    ButtonClaimHeroAds.Remap(map);
}

// Builds the object tree and points the popup's references into it; the caller owns the root and
// with it everything below.
std::unique_ptr<engine::GameObject> WinPopup::CreatePrefab() {
    using T = MenuTemplate;
    auto root = T::PopupRoot("WinPopup");
    auto* popup = root->AddComponent<WinPopup>();
    popup->_UILayer = eUILayer::Popup;
    popup->Holder = T::Group("Holder", root.get());
    engine::GameObject* holder = popup->Holder->gameObject();
    popup->TextLevel = T::Text("TextLevel", holder);
    popup->localParaTextLevel = T::Localize(popup->TextLevel.get());
    engine::GameObject* bar = T::Object("TopBar", holder);
    auto* topBar = bar->AddComponent<TopBar>();
    topBar->ImgSoftCurrency = T::Image("ImgSoftCurrency", bar);
    popup->topBar = topBar;
    popup->cashStartPoint = engine::RectTransform::Of(T::Object("cashStartPoint", holder));
    engine::GameObject* skin = T::Object("skinProgressObject", holder);
    popup->skinProgressObject = skin;
    popup->ImgAvatar = T::Image("ImgAvatar", skin);
    popup->TextProgress = T::Text("TextProgress", skin);
    engine::GameObject* track = T::Object("ProgressTrack", skin);
    engine::GameObject* fill = T::Object("Progress", track);
    auto* progress = fill->AddComponent<MyProgress>();
    progress->imageProgress = fill->AddComponent<engine::Image>();
    // The bar is only a picture, so it must not catch touches.
    progress->imageProgress->raycastTarget = false;
    popup->Progress = progress;
    engine::GameObject* cash = T::Object("ObjRewardCash", holder);
    popup->ObjRewardCash = cash;
    popup->TextCash = T::Text("TextCash", cash);
    engine::GameObject* tokens = T::Object("ObjRewardItemEvent", holder, false);
    popup->ObjRewardItemEvent = tokens;
    popup->imageRewardItemevent = T::Image("imageRewardItemevent", tokens);
    popup->TextEvent = T::Text("TextEvent", tokens);
    popup->ObjRewardHero = T::Object("ObjRewardHero", holder, false);
    // The claim and refuse buttons share this parent, which lets the claim code take them off the
    // screen with one SetActive.
    engine::GameObject* group = T::Object("butttonGroupObject", holder);
    popup->butttonGroupObject = group;
    popup->ButtonClaimCash = T::Button("ButtonClaimCash", group);
    engine::GameObject* claim = popup->ButtonClaimCash->gameObject();
    popup->IconAds = T::Image("IconAds", claim)->gameObject();
    engine::GameObject* label = T::Object("H_GroupTextButton", claim);
    popup->H_GroupTextButton = label->AddComponent<engine::HorizontalLayoutGroup>();
    popup->TextCashValue = T::Text("TextCashValue", label);
    popup->TextEventValue = T::Text("TextEventValue", label);
    popup->imageEventValue = T::Image("imageEventValue", label);
    popup->localizeButtonClaimCash = T::Localize(T::Text("TextClaim", claim));
    popup->adsobject = T::Object("adsobject", claim);
    engine::GameObject* cashFace = T::Object("cashObject", claim, false);
    popup->cashObject = cashFace;
    popup->amountCashOfButtonCash = T::Text("amountCashOfButtonCash", cashFace);
    popup->ButtonNoThanks = T::Button("ButtonNoThanks", group, false);
    popup->TextNoThanks = T::Text("TextNoThanks", popup->ButtonNoThanks->gameObject());
    popup->localizeTextNoThanks = T::Localize(popup->TextNoThanks.get());
    popup->ButtonClaimHero = T::Button("ButtonClaimHero", group, false);
    popup->ButtonClaimHeroAds = T::Button("ButtonClaimHeroAds", group, false);
    // The refuse button sits 130 units below the claim button, and the hero buttons flank the
    // claim button 320 units to either side.
    T::At(popup->ButtonClaimCash.get(), {0.f, -200.f});
    T::At(popup->ButtonNoThanks.get(), {0.f, -330.f});
    T::At(popup->ButtonClaimHero.get(), {-320.f, -200.f});
    T::At(popup->ButtonClaimHeroAds.get(), {320.f, -200.f});
    return root;
}

// Hands over the builder function, not a built object. This has to run before the popup can be
// opened by its identifier.
void WinPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &WinPopup::CreatePrefab); }
