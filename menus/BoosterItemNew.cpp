/*
 * Drives one booster card whose state lives in the active flags of its child objects: free, from
 * stock, advert, cash or in use. SetData fills the card from a BoosterInfo and chooses the state,
 * and the click handlers all go through UseBooster, which marks the card as taken and records the
 * use in GameData. The use event then lets enabled cards that are not taken refresh their stock.
 * ShowEffect puts the highlight on top and needs the title that SetData stored, so SetData has to
 * run first.
 */
#include "menus/BoosterItemNew.h"

#include "combat/BattleManager.h"
#include "combat/NpcControl.h"
#include "data/AssetLookup.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/l10n/Localize.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CanvasManager.h"
#include "menus/BoosterPopup.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"
#include "services/GameAds.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <string>

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}
// A missing object counts as hidden, so a card without an in-use mark never reads as taken.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* g = go.get();
    return g && g->activeSelf();
}

}  // namespace

void BoosterItemNew::Awake() {
    engine::Ref<BoosterItemNew> self(this);
    // Binds a button to a member function through a Ref, so a late click on a destroyed card is
    // dropped; buttons that are not set are skipped.
    auto bind = [this, self](engine::Button* b, void (BoosterItemNew::*fn)()) {
        if (b) b->onClick.AddListener(this, [self, fn] {
                if (BoosterItemNew* p = self.get()) (p->*fn)();
            });
    };
    bind(buttonFree.get(), &BoosterItemNew::ClickFree);
    bind(buttonAds.get(), &BoosterItemNew::ClickAds);
    bind(buttonCash.get(), &BoosterItemNew::ClickCash);
}

void BoosterItemNew::OnEnable() {
    engine::Ref<BoosterItemNew> self(this);
    // The subscription lasts only while the card is enabled. The returned id is kept because
    // OnDisable needs it to remove this very listener.
    useBoosterSub_ = GameData::EventOnUseBooster.Add(this, [self] {
        if (BoosterItemNew* p = self.get()) p->Refresh();
    });
    for (const auto& snow : listSnowButton) Show(snow, GameManager::isNoelEvent);
}

void BoosterItemNew::OnDisable() {
    GameData::EventOnUseBooster.Remove(useBoosterSub_);
    useBoosterSub_ = 0;
}

// There is no separate taken flag: the visible in-use mark is the state. Hiding that object makes
// the card available again, which is what SetData relies on when it refills the card.
bool BoosterItemNew::IsTaken() const { return Shown(buttonInUseObject); }
bool BoosterItemNew::IsAdsShown() const { return Shown(ButtonAdsObject); }

void BoosterItemNew::SetNormalLook() {
    if (engine::Image* bg = imageBacground.get()) {
        if (GlobalInfo::IsInstanceValid()) bg->sprite = AssetLookup::Sprite(GlobalInfo::I()->spriteBackgroundBoosterNormal);
        bg->type = engine::Image::Type::Sliced;
    }
    // The same size the popup gives the card in its prefab; ShowEffect enlarges the background to
    // 397 by 401, and this brings it back.
    if (engine::RectTransform* r = rectTransformBackground.get()) r->set_sizeDelta({336.f, 350.f});
}

// Works in layers, each overriding the one before: free or advert first, then cash in place of the
// advert, then stock in place of all of them. Moving the stock check up would let the earlier
// layers show their buttons over it.
void BoosterItemNew::SetData(const BoosterInfo& info) {
    boosterInfo = info;
    type = info.boosterType;
    const GameData* data = GameData::I();
    const bool isFree = data && data->GetStoryModeProgress() == 1 && !data->HasShowFreeBooster();
    Show(ButtonFreeObject, isFree);
    Show(textFreeObject, isFree);
    Show(textUseObject, false);
    Show(ButtonAdsObject, !isFree);
    Show(buttonCashObject, false);
    BoosterPopup* popup = boosterPopup.get();
    const GameRemoteConfig* remote = MatchScreenKit::Remote();
    if (!isFree && popup && remote && remote->HasConvertOffer()) {
        const size_t slot = static_cast<size_t>(type);
        // The popup's counter list has three entries, so a type with a value of 3 or more is not
        // counted and keeps its advert button.
        if (slot < popup->listNumberShowBooster.size()) {
            // Counts how often this type was offered for an advert. The counter goes 0, 1, 2, 3
            // over the first four fills, each adding one; the fifth finds 4 and shows the cash
            // button instead. It then stays at 4, so cash is offered until a cash purchase sets it
            // back to 0.
            if (popup->listNumberShowBooster[slot] > 3) {
                Show(ButtonAdsObject, false);
                Show(buttonCashObject, true);
                amountCashOfButtonCash = remote->GetNumberBoosterChangeToCash();
                if (engine::Text* t = amountCashButtonCash.get()) t->text = std::to_string(amountCashOfButtonCash);
            } else {
                ++popup->listNumberShowBooster[slot];
            }
        }
    }
    Show(numberBoosterObject, false);
    Show(buttonInUseObject, false);
    currentTile = {};
    // Title i belongs to the booster type with value i, so exactly the matching one is shown. Its
    // object and term are remembered for ShowEffect, which hides this title and shows the same
    // term in the highlighted one.
    for (size_t i = 0; i < listTileObject.size() && static_cast<int>(i) < lenghtBooster; ++i) {
        const bool mine = static_cast<int>(i) == static_cast<int>(type);
        Show(listTileObject[i], mine);
        if (mine) {
            currentTile = listTileObject[i];
            if (engine::GameObject* tile = currentTile.get())
                if (const auto* l = tile->GetComponent<engine::Localize>()) currentTerm = l->Term();
        }
    }
    Show(tileEffectObject, false);
    if (engine::Image* icon = iconBooster.get()) {
        icon->sprite = AssetLookup::Sprite(info.GetSpriteBooster());
        icon->SetNativeSize();
    }
    if (engine::RectTransform* r = rectTransformIcon.get()) r->set_anchoredPosition(info.positionIconBooster);
    // The free button doubles as the use button: only its caption changes, and ClickFree handles
    // both cases.
    if (data && data->HasBooster(type)) {
        Show(ButtonFreeObject, true);
        Show(textFreeObject, false);
        Show(textUseObject, true);
        Show(ButtonAdsObject, false);
        Show(buttonCashObject, false);
        Show(numberBoosterObject, true);
        if (engine::Localize* l = localParaNumberBooster.get())
            l->SetParameterValue("FreeBooster", std::to_string(data->GetBoosterNum(type)));
    }
    cashValue = 0;
}

// Switching off restores the background, stops the button animators and hides the particles.
// Switching on does the reverse and also swaps the plain title for the highlighted one.
// hasPlayAnimationButton records which card carries the highlight, and UseBooster reads it to
// decide whether the highlight must move on.
void BoosterItemNew::ShowEffect(bool highlighted) {
    if (!highlighted) {
        SetNormalLook();
        for (const auto& a : listAnimatorButton)
            if (engine::Animator* p = a.get()) p->set_enabled(false);
        hasPlayAnimationButton = false;
        if (engine::ParticleSystem* fx = effectObject.get()) fx->gameObject()->SetActive(false);
        return;
    }
    if (engine::ParticleSystem* fx = effectObject.get()) {
        fx->gameObject()->SetActive(true);
        fx->Play();
    }
    if (engine::Image* bg = imageBacground.get()) {
        if (GlobalInfo::IsInstanceValid()) bg->sprite = AssetLookup::Sprite(GlobalInfo::I()->spriteBackgroundBoosterEffect);
        bg->type = engine::Image::Type::Simple;
    }
    if (engine::RectTransform* r = rectTransformBackground.get()) r->set_sizeDelta({397.f, 401.f});
    for (const auto& a : listAnimatorButton)
        if (engine::Animator* p = a.get()) {
            p->set_enabled(true);
            p->Play(GlobalInfo::AnimButtonScale, true);
        }
    hasPlayAnimationButton = true;
    if (engine::GameObject* tile = currentTile.get()) tile->SetActive(false);
    Show(tileEffectObject, true);
    if (engine::Localize* l = localizeTileEffect.get()) l->SetTerm(currentTerm);
}

// Serves the free offer and the player's stock alike; UseBooster grants a booster only if there is
// none in stock.
void BoosterItemNew::ClickFree() {
    if (IsTaken()) return;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    UseBooster(true);
    if (BoosterPopup* popup = boosterPopup.get()) {
        popup->UpdateButtonAnim(type);
        popup->ShowContinue();
    }
}

void BoosterItemNew::ClickAds() {
    if (IsTaken()) return;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    engine::Ref<BoosterItemNew> self(this);
    GameAds::ShowRewardAds(
        boosterPopup.get(), BoosterPopup::AdvertItem(type),
        [self] {
            BoosterItemNew* p = self.get();
            // The card may be gone or already taken by the time the reward comes, so both are
            // checked again; otherwise the booster could be used twice.
            if (!p || p->IsTaken()) return;
            p->UseBooster(false);
            GlobalInfo::RewardCashBoosterPopup = p->cashValue;
        },
        nullptr);
    // Runs without waiting for the advert, so Continue appears whether or not the reward is
    // granted.
    if (BoosterPopup* popup = boosterPopup.get()) popup->ShowContinue();
}

void BoosterItemNew::ClickCash() {
    if (IsTaken()) return;
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    GameData* data = GameData::I();
    // Checked before paying, so nothing is charged when there is no GameData to record the
    // booster.
    if (!data) return;
    const bool paid = data->UseSoftCurrency(amountCashOfButtonCash, "Use Cash For Booster", [] {
        KivFramework::UI::CanvasManager::Push(GlobalInfo::UINotEnoughCashPopup);
    });
    // A failed payment leaves the card as it was, still open to another try.
    if (!paid) return;
    UseBooster(false);
    GlobalInfo::RewardCashBoosterPopup = cashValue;
    if (BoosterPopup* popup = boosterPopup.get()) {
        popup->ShowContinue();
        const size_t slot = static_cast<size_t>(type);
        // Starts the advert count over: the next four counted fills offer the advert again before
        // cash returns.
        if (slot < popup->listNumberShowBooster.size()) popup->listNumberShowBooster[slot] = 0;
    }
}

// The common end of the free, stock, advert and cash paths. The in-use mark is shown before
// GameData is told, because Refresh and the popup's choice of a new highlight both skip cards for
// which IsTaken is true. With the order reversed, this card could get its buttons back or be
// highlighted again.
void BoosterItemNew::UseBooster(bool isFree) {
    Show(ButtonFreeObject, false);
    Show(ButtonAdsObject, false);
    Show(buttonCashObject, false);
    Show(numberBoosterObject, false);
    Show(buttonInUseObject, true);
    if (GameData* data = GameData::I()) {
        // With two in stock nothing is added and one of those is used; with none, one is granted
        // first so that there is something to use.
        if (!data->HasBooster(type)) data->GainBooster(type, 1);
        data->UseBooster(type, isFree);
    }
    const GameRemoteConfig* remote = MatchScreenKit::Remote();
    // Only taking the highlighted card moves the highlight; taking another leaves it where it is.
    if (remote && remote->Feature118() && hasPlayAnimationButton)
        if (BoosterPopup* popup = boosterPopup.get()) popup->UpdateAnimationButtonNew();
    // The stun booster also has to be made known to the opponent. The cast gives null if the enemy
    // is not an NpcControl, and then nothing is set.
    if (type == BoosterType::STUN)
        if (BattleManager* b = MatchScreenKit::Battle())
            if (auto* npc = dynamic_cast<NpcControl*>(b->EnemyCharacter())) npc->SetPlayerUseBoosterStun(true);
}

// Runs on each booster use while the card is enabled. A card with stock shows the new count. One
// without stock loses its free button and falls back to the advert, so a free offer on this card
// ends once the event reports a use elsewhere.
void BoosterItemNew::Refresh() {
    if (IsTaken()) return;
    const GameData* data = GameData::I();
    if (data && data->HasBooster(type)) {
        Show(ButtonFreeObject, true);
        Show(textFreeObject, false);
        Show(textUseObject, true);
        Show(numberBoosterObject, true);
        if (engine::Localize* l = localParaNumberBooster.get())
            l->SetParameterValue("FreeBooster", std::to_string(data->GetBoosterNum(type)));
        return;
    }
    Show(ButtonFreeObject, false);
    // A card that already offers cash keeps doing so; the advert button is not put beside it.
    if (!Shown(buttonCashObject)) Show(ButtonAdsObject, true);
    Show(numberBoosterObject, false);
}

void BoosterItemNew::DoAnimScale(bool enableAnimator) {
    // Puts the advert button back to full size before the card pops in, whatever scale it was left
    // at.
    if (engine::GameObject* ads = ButtonAdsObject.get()) ads->transform()->localScale = engine::Vector3(1.f);
    engine::Ref<BoosterItemNew> self(this);
    MatchScreenKit::PopIn(transform(), scaleDefault, [self, enableAnimator] {
        if (BoosterItemNew* p = self.get())
            if (engine::Animator* a = p->animatorButton.get()) a->set_enabled(enableAnimator);
    });
}

// Redirects the references from the source to the clone's own objects, list entries included. A
// Ref left out would still refer to the source's object, so a new field belongs here too.
void BoosterItemNew::OnCloned(const engine::CloneMap& map) {
    boosterPopup.Remap(map);
    ButtonFreeObject.Remap(map);
    buttonFree.Remap(map);
    textFreeObject.Remap(map);
    textUseObject.Remap(map);
    ButtonAdsObject.Remap(map);
    buttonAds.Remap(map);
    buttonCashObject.Remap(map);
    buttonCash.Remap(map);
    amountCashButtonCash.Remap(map);
    numberBoosterObject.Remap(map);
    localParaNumberBooster.Remap(map);
    buttonInUseObject.Remap(map);
    iconBooster.Remap(map);
    rectTransformIcon.Remap(map);
    for (auto& t : listTileObject) t.Remap(map);
    currentTile.Remap(map);
    tileEffectObject.Remap(map);
    localizeTileEffect.Remap(map);
    effectObject.Remap(map);
    imageBacground.Remap(map);
    rectTransformBackground.Remap(map);
    for (auto& a : listAnimatorButton) a.Remap(map);
    animatorButton.Remap(map);
    for (auto& s : listSnowButton) s.Remap(map);
}

BoosterItemNew* BoosterItemNew::CreateTemplate(const std::string& name, engine::GameObject* parent) {
    using T = MenuTemplate;
    engine::GameObject* root = T::Object(name, parent);
    auto* card = root->AddComponent<BoosterItemNew>();
    card->imageBacground = T::Image("imageBacground", root);
    card->rectTransformBackground = engine::RectTransform::Of(card->imageBacground.get());
    card->iconBooster = T::Image("iconBooster", root);
    card->rectTransformIcon = engine::RectTransform::Of(card->iconBooster.get());
    // The order must follow the values of BoosterType, since SetData compares the index with the
    // type. Raising lenghtBooster without adding a title would leave a null pointer in the table.
    static constexpr const char* kTitles[lenghtBooster] = {"HP BOOSTER", "DMG BOOSTER", "X2 CASH", "STUN",
                                                           "MISS", "DEFENSE", "CASH DROP"};
    for (int i = 0; i < lenghtBooster; ++i) {
        engine::Text* title = T::Text("Tile" + std::to_string(i), root, false);
        if (engine::Localize* l = T::Localize(title)) l->SetTerm(kTitles[i]);
        card->listTileObject.emplace_back(title->gameObject());
    }
    engine::Text* effectTitle = T::Text("tileEffectObject", root, false);
    card->tileEffectObject = effectTitle->gameObject();
    card->localizeTileEffect = T::Localize(effectTitle);
    card->effectObject = T::Particles("effectObject", root);
    card->effectObject->gameObject()->SetActive(false);
    card->buttonFree = T::Button("buttonFree", root, false);
    engine::GameObject* free = card->buttonFree->gameObject();
    card->ButtonFreeObject = free;
    card->textFreeObject = T::Text("textFree", free)->gameObject();
    card->textUseObject = T::Text("textUse", free, false)->gameObject();
    card->listAnimatorButton.emplace_back(T::Animator(free, {{GlobalInfo::AnimButtonScale, 1.f}}));
    card->buttonAds = T::Button("buttonAds", root, false);
    card->ButtonAdsObject = card->buttonAds->gameObject();
    card->listAnimatorButton.emplace_back(T::Animator(card->buttonAds->gameObject(), {{GlobalInfo::AnimButtonScale, 1.f}}));
    // Takes the last animator added so far, the advert button's; adding another to the list before
    // this line would change which one DoAnimScale switches.
    card->animatorButton = card->listAnimatorButton.back();
    card->buttonCash = T::Button("buttonCash", root, false);
    card->buttonCashObject = card->buttonCash->gameObject();
    card->amountCashButtonCash = T::Text("amountCashButtonCash", card->buttonCash->gameObject());
    engine::Text* count = T::Text("numberBoosterObject", root, false);
    card->numberBoosterObject = count->gameObject();
    card->localParaNumberBooster = T::Localize(count);
    card->buttonInUseObject = T::Object("buttonInUseObject", root, false);
    card->listSnowButton.emplace_back(T::Object("snow", root, false));
    return card;
}
