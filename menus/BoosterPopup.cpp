/*
 * Shows the booster offer before a battle and then hands over to the next step. Init resets the
 * state of the previous opening and lays out either the new cards or the older ones, depending on
 * the remote config. Continue appears when a card asks for it or a timer runs out; pressing it
 * fades the popup out, runs the action passed by the opener or pushes the battle menu, and pops
 * the popup. Awake has to come before Init, because it links the cards to the popup and loads the
 * configs the layouts read.
 */
#include "menus/BoosterPopup.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "data/BoosterConfig.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigUpgradeLevel.h"
#include "engine/anim/Animator.h"
#include "engine/l10n/Localize.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CanvasManager.h"
#include "foundation/GameHelper.h"
#include "state/TopBar.h"
#include "menus/BoosterItem.h"
#include "menus/BoosterItemNew.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;
using KivFramework::UI::InitParams;

namespace {

// The coin booster is left out of survival and tournament. Without GameData the mode counts as
// versus, so it is offered.
bool CoinHidden() {
    const GameData* data = GameData::I();
    const GameMode mode = data ? data->CurrentGameMode() : GameMode::VERSUS;
    return mode == GameMode::SURVIVAL || mode == GameMode::TOURNAMENT;
}

}  // namespace

// Maps a booster type to the item name passed along with its rewarded advert. A further type that
// can be had for an advert needs its own case.
std::string BoosterPopup::AdvertItem(BoosterType type) {
    switch (type) {
        case BoosterType::HP:
            return "booster_hp";
        case BoosterType::POWER:
            return "booster_dam";
        case BoosterType::COIN:
            return "booster_x2";
        default:
            return "";
    }
}

void BoosterPopup::Awake() {
    configUpgradeLevel = ConfigDataManager::configUpgradeLevel;
    boosterConfig = ConfigDataManager::configBooster;
    audioManager = AudioManager::IsInstanceValid() ? AudioManager::I() : nullptr;
    globalInfo = GlobalInfo::IsInstanceValid() ? GlobalInfo::I() : nullptr;
    gameData = GameData::I();
    gameRemoteConfig = MatchScreenKit::Remote();
    engine::Ref<BoosterPopup> self(this);
    if (engine::Button* b = ButtonContinue.get())
        b->onClick.AddListener(this, [self] {
            if (BoosterPopup* p = self.get()) p->Continue();
        });
    // The prefab does not set this link, and without it the cards could neither bring up Continue
    // nor move the highlight.
    for (const auto& card : boosterItemNewList)
        if (BoosterItemNew* c = card.get()) c->boosterPopup = this;
    for (const auto& card : BoosterItemList)
        if (BoosterItem* c = card.get()) c->boosterPopup = this;
    // Filled here and not in Init, so the advert counts carry over when the same popup is opened
    // again.
    listNumberShowBooster.assign(3, 0);
    if (TopBar* bar = topBar.get()) bar->SetParentMenu(this);
}

void BoosterPopup::OnEnable() {
    if (engine::CanvasGroup* h = Holder.get()) h->set_alpha(1.f);
    // Kept off until CREnableAnimator turns it on a frame after the new layout is built.
    if (engine::Animator* a = animatorPopup.get()) a->set_enabled(false);
}

void BoosterPopup::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    const auto* action = KivFramework::UI::GetParam<std::function<void()>>(initParams, 0);
    // Without this parameter the action is empty, and Continue goes to the battle menu instead.
    actionWhenContinue = action ? *action : nullptr;
    gameData = GameData::I();
    level = gameData ? gameData->GetStoryModeProgress() : 0;
    // A timer left from the previous opening would otherwise bring up Continue too early in this
    // one.
    tweenContinue.Kill();
    tweenContinue = {};
    isContinuing = false;
    if (engine::Button* b = ButtonContinue.get()) b->gameObject()->SetActive(false);
    finishShowButtonContinue = false;
    const GameRemoteConfig* remote = MatchScreenKit::Remote();
    // A missing remote config means the new layout. The template pushed has to fit this choice:
    // CreatePrefab fills only one of the two card lists, and the layout for the other would find
    // no cards.
    if (!remote || remote->UseFeatureNew())
        NewLayout();
    else
        OlderLayout();
}

void BoosterPopup::NewLayout() {
    MatchScreenKit::Fade(Holder.get(), false);
    // True from progress 2 on: 1 + 1 is not above 2, but 2 + 1 is. It has to be set before the
    // cards are filled, since SetData reads the flag to decide on the free offer, and
    // StartContinueTimer reads it as well.
    if (gameData && level + 1 > 2) gameData->SetHasShowFreeBooster(true);
    // Only the first three config entries are offered, each on one card. With the order shuffled
    // to 2, 0, 1, the first card shows entry 2, the second entry 0 and the third entry 1.
    std::vector<int> order{0, 1, 2};
    GameHelper::Shuffle(order);
    std::vector<BoosterItemNew*> advertCards, shownCards;
    for (size_t i = 0; i < boosterItemNewList.size() && i < order.size(); ++i) {
        BoosterItemNew* card = boosterItemNewList[i].get();
        if (!card) continue;
        card->SetNormalLook();
        const size_t entry = static_cast<size_t>(order[i]);
        // A card without a config entry is hidden, so a short or missing config gives fewer cards
        // and no out-of-range read.
        if (!boosterConfig || entry >= boosterConfig->boosterInfos.size()) {
            card->gameObject()->SetActive(false);
            continue;
        }
        const BoosterInfo& info = boosterConfig->boosterInfos[entry];
        if (info.boosterType == BoosterType::COIN && CoinHidden()) {
            card->gameObject()->SetActive(false);
            continue;
        }
        // Undoes the hiding from an earlier opening, when this card may have drawn the coin
        // booster in a mode without it.
        card->gameObject()->SetActive(true);
        card->SetData(info);
        shownCards.push_back(card);
        if (card->IsAdsShown()) advertCards.push_back(card);
    }
    const GameRemoteConfig* remote = MatchScreenKit::Remote();
    if (remote && remote->Feature118() && !shownCards.empty()) {
        // Cards that need an advert are preferred for the highlight; only if there are none does
        // the choice fall on all visible cards. The index relies on Range leaving out its upper
        // bound.
        const auto& pool = advertCards.empty() ? shownCards : advertCards;
        BoosterItemNew* chosen = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
        // Called for all visible cards, so a highlight left from the previous opening is cleared
        // in the same pass.
        for (BoosterItemNew* card : shownCards) card->ShowEffect(card == chosen);
    }
    StartContinueTimer();
    StartCoroutine(CREnableAnimator());
}

void BoosterPopup::StartContinueTimer() {
    const engine::Button* b = ButtonContinue.get();
    const bool shown = b && b->gameObject()->activeSelf();
    // While the free offer is still open no timer starts, and Continue comes up only through a
    // card. The same holds at progress 0. A button that is already visible needs no timer.
    if (level <= 0 || !gameData || !gameData->HasShowFreeBooster() || shown) return;
    engine::Ref<BoosterPopup> self(this);
    tweenContinue = engine::Tween::DelayedCall(kContinueAfter, [self] {
        if (BoosterPopup* p = self.get()) p->ShowContinue();
    }, true).SetTarget(this);
}

// Waits a frame so that the cards are filled and placed before the popup's animation starts.
engine::Routine BoosterPopup::CREnableAnimator() {
    co_await engine::NextFrame();
    if (engine::Animator* a = animatorPopup.get()) a->set_enabled(true);
}

void BoosterPopup::ShowContinue() {
    engine::Button* b = ButtonContinue.get();
    // The timer and the cards can all call this, so only the first call has an effect and the fade
    // is not restarted.
    if (!b || b->gameObject()->activeSelf()) return;
    tweenContinue.Kill();
    b->gameObject()->SetActive(true);
    engine::Ref<BoosterPopup> self(this);
    if (engine::Text* t = TextContinue.get()) {
        t->color.a = 0.f;
        // The flag is set only when the caption has fully faded in, or at once when there is no
        // caption to fade.
        engine::DOFade(t, 1.f, kContinueFade).OnComplete([self] {
            if (BoosterPopup* p = self.get()) p->finishShowButtonContinue = true;
        });
    } else {
        finishShowButtonContinue = true;
    }
}

// The safe choice takes the same way out as the button, even while the button is still hidden.
void BoosterPopup::HandleSafeChoice() {
    BaseUIMenu::HandleSafeChoice();
    Continue();
}

void BoosterPopup::Continue() {
    // The popup stays up during the fade, so a second press would otherwise run the action twice.
    // Init clears the flag for the next opening.
    if (isContinuing) return;
    isContinuing = true;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    tweenContinue.Kill();
    engine::Ref<BoosterPopup> self(this);
    MatchScreenKit::Fade(Holder.get(), true, [self] {
        BoosterPopup* p = self.get();
        if (!p) return;
        // The action is moved out and the member cleared before the call, so it runs once at most
        // and the popup no longer holds on to what it captured.
        std::function<void()> action = std::move(p->actionWhenContinue);
        p->actionWhenContinue = nullptr;
        if (action) {
            action();
        } else {
            // Without an action the popup leads into the battle itself: the player's HP is updated
            // first, so that a booster just taken can count before the battle menu opens.
            if (BattleManager* b = MatchScreenKit::Battle())
                if (BaseCharacter* player = b->PlayerCharacter()) player->UpdateHPStat();
            CanvasManager::Push(GlobalInfo::UIBattleMenu);
        }
        p->Pop();
    });
}

// Moves the highlight to a random card that is still open. The second loop also clears taken
// cards, so the one just used loses its effect; when none is open, all stay normal.
void BoosterPopup::UpdateAnimationButtonNew() {
    std::vector<BoosterItemNew*> open;
    for (const auto& card : boosterItemNewList)
        if (BoosterItemNew* c = card.get(); c && c->gameObject()->activeSelf() && !c->IsTaken()) open.push_back(c);
    for (const auto& card : boosterItemNewList)
        if (BoosterItemNew* c = card.get(); c && c->gameObject()->activeSelf()) c->ShowEffect(false);
    if (open.empty()) return;
    open[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(open.size())))]->ShowEffect(true);
}

// Starts the attention animation on one of the two other older cards: after HP is taken, it is
// POWER or COIN at random. In the new layout the list is empty, so the call has no effect.
void BoosterPopup::UpdateButtonAnim(BoosterType taken) {
    std::vector<BoosterType> types;
    for (BoosterType t : {BoosterType::HP, BoosterType::POWER, BoosterType::COIN})
        if (t != taken) types.push_back(t);
    GameHelper::Shuffle(types);
    if (types.empty()) return;
    for (const auto& card : BoosterItemList)
        if (BoosterItem* c = card.get(); c && c->type == types.front()) {
            if (engine::Animator* a = c->Anim.get()) a->set_enabled(true);
            break;
        }
}

void BoosterPopup::OlderLayout() {
    MatchScreenKit::Fade(Holder.get(), false);
    if (gameData && level + 1 > 2) gameData->SetHasShowFreeBooster(true);
    GameHelper::Shuffle(BoosterItemList);
    // The shuffle changed only the list; this makes the order in the hierarchy match it.
    for (size_t i = 0; i < BoosterItemList.size(); ++i)
        if (BoosterItem* c = BoosterItemList[i].get()) c->transform()->SetSiblingIndex(static_cast<int>(i));
    const ConfigFighter* fighters = ConfigDataManager::configFighter;
    // The stats are those of the first fighter of player one, or of fighter 0 when none is chosen.
    const int id = GameManager::P1FighterID.empty() ? 0 : GameManager::P1FighterID[0];
    const ConfigFighterRecord* record = fighters ? fighters->GetRecord(id) : nullptr;
    const ConfigUpgradeLevelRecord* upgrade = configUpgradeLevel ? configUpgradeLevel->GetRecord(id) : nullptr;
    for (const auto& card : BoosterItemList) {
        BoosterItem* c = card.get();
        if (!c) continue;
        int stat = 0;
        if (c->type == BoosterType::HP && record) {
            // Index 0 asks for the HP upgrade level and index 1, further down, for the damage
            // level. Without upgrade data the base value is shown.
            const float pct = upgrade && gameData ? upgrade->GetPercentHP(gameData->GetLevelFighter(id, 0)) : 0.f;
            // The percentage is a fraction added to the base. With 0.25 and a base of 90 the
            // result is 112.5, which nearbyint takes to the even 112 in the default rounding mode.
            stat = static_cast<int>(std::nearbyint((1.f + pct) * static_cast<float>(record->ConfigHp)));
        } else if (c->type == BoosterType::POWER && record) {
            const float pct = upgrade && gameData ? upgrade->GetPercentDMG(gameData->GetLevelFighter(id, 1)) : 0.f;
            stat = static_cast<int>(std::nearbyint((1.f + pct) * static_cast<float>(record->ConfigDmg)));
        } else if (CoinHidden()) {
            c->gameObject()->SetActive(false);
            continue;
        }
        c->gameObject()->SetActive(true);
        c->SetData(stat);
    }
    StartContinueTimer();
}

// Covers both card lists, of which one is empty depending on the template, so one function serves
// both.
void BoosterPopup::OnCloned(const engine::CloneMap& map) {
    Holder.Remap(map);
    topBar.Remap(map);
    animatorPopup.Remap(map);
    for (auto& c : BoosterItemList) c.Remap(map);
    for (auto& c : boosterItemNewList) c.Remap(map);
    ButtonContinue.Remap(map);
    TextContinue.Remap(map);
    canvasGroupButtonContinue.Remap(map);
}

// Builds either template from the same class; the flag decides only which kind of cards is made.
// The caller owns the returned root, and the component pointers used here are valid only as long
// as it lives.
std::unique_ptr<engine::GameObject> BoosterPopup::CreatePrefab(bool older) {
    using T = MenuTemplate;
    auto root = T::PopupRoot("BoosterPopup");
    auto* popup = root->AddComponent<BoosterPopup>();
    popup->_UILayer = eUILayer::Popup;
    popup->Holder = T::Group("Holder", root.get());
    engine::GameObject* holder = popup->Holder->gameObject();
    popup->animatorPopup = T::Animator(holder, {{"BoosterPopup_In", 0.3f}});
    engine::GameObject* bar = T::Object("TopBar", holder);
    auto* topBar = bar->AddComponent<TopBar>();
    topBar->ImgSoftCurrency = T::Image("ImgSoftCurrency", bar);
    popup->topBar = topBar;
    engine::GameObject* cards = T::Object("Cards", holder);
    if (older) {
        for (BoosterType type : {BoosterType::HP, BoosterType::POWER, BoosterType::COIN}) {
            engine::GameObject* go = T::Object("BoosterItem" + std::to_string(static_cast<int>(type)), cards);
            auto* card = go->AddComponent<BoosterItem>();
            card->type = type;
            card->Anim = T::Animator(go, {{"Attention", 1.f}});
            card->TextStat = T::Text("TextStat", go);
            card->ButtonFree = T::Button("ButtonFree", go, false);
            card->ButtonAds = T::Button("ButtonAds", go, false);
            engine::GameObject* use = T::Object("groupButtonUseObject", go, false);
            card->groupButtonUseObject = use;
            card->ButtonUse = T::Button("ButtonUse", use);
            card->numberBooster = T::Text("numberBooster", use);
            card->localParaNumberBooster = T::Localize(card->numberBooster.get());
            card->ObjCheck = T::Object("ObjCheck", go, false);
            card->textObject = T::Object("textObject", go);
            card->textMergeObject = T::Object("textMergeObject", go, false);
            card->TextCashValue = T::Text("TextCashValue", go);
            card->snowButtonObject = T::Object("snowButtonObject", go, false);
            // The position comes from the number of cards added so far, giving x values of -360, 0
            // and 360, so the card must be placed before it joins the list.
            T::At(go, {360.f * static_cast<float>(popup->BoosterItemList.size()) - 360.f, 0.f}, {336.f, 350.f});
            popup->BoosterItemList.emplace_back(card);
        }
    } else {
        for (int i = 0; i < 3; ++i)
            popup->boosterItemNewList.emplace_back(BoosterItemNew::CreateTemplate("boosterItemNew" + std::to_string(i), cards));
        for (int i = 0; i < 3; ++i) T::At(popup->boosterItemNewList[static_cast<size_t>(i)].get(), {360.f * static_cast<float>(i - 1), 0.f}, {336.f, 350.f});
    }
    popup->canvasGroupButtonContinue = T::Group("ContinueGroup", holder);
    popup->ButtonContinue = T::Button("ButtonContinue", popup->canvasGroupButtonContinue->gameObject(), false);
    popup->TextContinue = T::Text("TextContinue", popup->ButtonContinue->gameObject());
    T::At(popup->ButtonContinue.get(), {0.f, -420.f});
    return root;
}

// Has to run before either identifier is pushed. Both lead to a BoosterPopup and differ only in
// the cards they carry.
void BoosterPopup::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, [] { return CreatePrefab(false); });
    CanvasManager::RegisterTemplate(kOlderIdentifier, [] { return CreatePrefab(true); });
}
