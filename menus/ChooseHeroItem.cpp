/*
 * Runs one card of the merge hub: it shows a hero with its lock and chosen look, and turns a tap
 * into a choice or an unlock. A card works in two modes: UpdateUIUnlockGroup prices the hero
 * itself, while UpdateUIGroupForMergeNew prices its fusion with the hub's first hero. Both leave
 * their result in the overlay objects, and OnClickItem reads those to decide what a tap does, so
 * the overlays are state and not just pictures. Unlocks lead to ChooseAfterUnlock, which announces
 * the card through GlobalInfo::actionChooseHero and reads the hub's answer. Init has to come
 * before the first mode is used, because a card without a record counts as open.
 */
#include "menus/ChooseHeroItem.h"

#include "data/AssetLookup.h"
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFighterRecord.h"
#include "data/ConfigMergeHeroes.h"
#include "data/CharacterForMergeRecord.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/l10n/Localize.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "menus/ChooseFighterMenu_Merge.h"
#include "services/GameAds.h"
#include "services/GameTracking.h"
#include "state/AudioManager.h"
#include "state/FighterShowcase.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <algorithm>

using KivFramework::UI::CanvasManager;

namespace {

// Set as an absolute x and y scale, not multiplied by the card's default scale.
constexpr float kChosenScale = 1.18f;
constexpr float kGreyScale = 0.97f;
constexpr float kGreyScaleSeconds = 0.3f;

// Takes a pointer to a GlobalInfo member so that callers can name the material they want. Without
// a GlobalInfo the result is null, which on the images means the same as ResetMaterial: no special
// material.
engine::Material* Grey(MaterialHandle GlobalInfo::*which) {
    GlobalInfo* info = GlobalInfo::I();
    return info ? AssetLookup::Material(info->*which) : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* g = go.get()) g->SetActive(show);
}

// Looks at the object's own flag, not its parents'. An overlay variant can therefore read as shown
// while the whole lock group is hidden, which is why OnClickItem tests IsUsable first.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void Click() {
    if (AudioManager* a = AudioManager::I()) a->PlaySound(MenuSoundIndex::CLICK);
}

// The card's own table wins if it has one; otherwise the shared configuration is used. Null means
// that there is no table at all or that the lookup gave nothing.
const ConfigFighterRecord* FighterRecord(const ConfigFighter* table, int id) {
    if (!table) table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(id) : nullptr;
}

}  // namespace

// Records the state that later resets return to: sibling place, container scale and hero texture.
// It has to run before anything moves or scales the card, or the changed values would become the
// defaults.
void ChooseHeroItem::Awake() {
    if (engine::RawImage* raw = rawImageHero.get()) renderTextureItem = raw->texture;
    indexSibling = gameObject()->GetSiblingIndex();
    if (engine::RectTransform* c = recttransformContain.get()) scaleDefaultItem = c->localScale;
    if (engine::Button* b = buttonItem.get()) {
        // The listener holds a checked reference, so a tap delivered after the card is gone does
        // nothing.
        engine::Ref<ChooseHeroItem> self(this);
        b->onClick.AddListener(this, [self] {
            if (ChooseHeroItem* c = self.get()) c->OnClickItem();
        });
    }
}

// The list is shared between cards: the ad callback in UnlockHeroMerge uses it without capturing a
// card. Disabling one card thus empties it for the others too.
void ChooseHeroItem::OnDisable() { newHeroList.clear(); }

// Points the references that Create made at the copy's own objects. A new reference field needs a
// line here, while values such as indexItem do not.
void ChooseHeroItem::OnCloned(const engine::CloneMap& map) {
    for (auto* r : {&imageHero, &imageBackground}) r->Remap(map);
    rawImageHero.Remap(map);
    for (auto* r : {&backgroundNormal, &backgroundChoose, &newIconObject, &unlockGroupObject, &unlockByCashObject,
                    &unlockByAdsObject, &tryObject, &christmasObject, &battlePassObject, &adsFreeObject,
                    &adsAmountObject})
        r->Remap(map);
    recttransformItem.Remap(map);
    recttransformContain.Remap(map);
    buttonItem.Remap(map);
    audioSource.Remap(map);
    localizeBattlePass.Remap(map);
    localParaAmountAds.Remap(map);
    amountCashUnlock.Remap(map);
}

// Lets a caller find a control by name. Only the tap button is offered, and an index of 0 or more,
// which would ask for a list entry, gives null.
engine::Component* ChooseHeroItem::UiField(std::string_view name, int index) {
    if (index >= 0) return nullptr;
    if (name == "buttonItem") return buttonItem.get();
    return nullptr;
}

// Keeps the record's address and not a copy, so the record must outlive the card's use of it. The
// sound is loaded here but first played when the card is chosen.
void ChooseHeroItem::Init(const CharacterForMergeRecord& record) {
    configHero = &record;
    indexHero = record.indexHero;
    if (engine::AudioSource* a = audioSource.get()) a->clip = AssetLookup::AudioClip(record.soundInMainMenu);
}

engine::Texture* ChooseHeroItem::GetRenderTexture() const { return renderTextureItem.get(); }

// There is no separate flag: a card is usable exactly when its lock group is not active. A card
// without a lock group therefore counts as usable.
bool ChooseHeroItem::IsUsable() const { return !Shown(unlockGroupObject); }

void ChooseHeroItem::SetAudioVolume(float volume) {
    if (engine::AudioSource* a = audioSource.get()) a->set_volume(volume);
}

void ChooseHeroItem::PlaySoundChoose() {
    if (engine::AudioSource* a = audioSource.get(); a && a->clip) a->Play();
}

void ChooseHeroItem::ChangeColorWhenChooseHero() {
    if (engine::Image* i = imageBackground.get()) i->color = colorGrey;
}

void ChooseHeroItem::ResetColor() {
    if (engine::Image* i = imageBackground.get()) i->color = engine::Color::white();
}

void ChooseHeroItem::ResetMaterial() {
    if (engine::Image* i = imageBackground.get()) i->material = nullptr;
    if (engine::Image* i = imageHero.get()) i->material = nullptr;
    if (engine::RawImage* r = rawImageHero.get()) r->material = nullptr;
}

// The backdrop gets the soft grey and the hero pictures the dark one. ResetMaterial undoes both.
void ChooseHeroItem::ChangeMaterialWhenChooseHero() {
    if (engine::Image* i = imageBackground.get()) i->material = Grey(&GlobalInfo::GreySoft_SoftMaskMaterial);
    engine::Material* dark = Grey(&GlobalInfo::GreyDark_SoftMaskMaterial);
    if (engine::Image* i = imageHero.get()) i->material = dark;
    if (engine::RawImage* r = rawImageHero.get()) r->material = dark;
}

void ChooseHeroItem::SetToDefaultScale() {
    if (engine::RectTransform* c = recttransformContain.get()) {
        // A shrink started by GreyOut may still be running. Without stopping it, its next step
        // would overwrite the scale set below.
        engine::DOKill(c);
        c->localScale = scaleDefaultItem;
    }
}

void ChooseHeroItem::SetSiblingOld() { gameObject()->SetSiblingIndex(indexSibling); }

// Brings the card in front of its row neighbours until SetSiblingOld puts it back in the place
// recorded by Awake.
void ChooseHeroItem::SetLastSibling() { gameObject()->transform()->SetAsLastSibling(); }

// Returns the card to the first mode, unchosen and at its old place. Materials are cleared here in
// full because UpdateUIUnlockGroup clears them on the hero pictures only and would leave a grey
// backdrop.
void ChooseHeroItem::ResetItem() {
    ResetMaterial();
    if (FighterShowcase* s = ChooseFighterMenu_Merge::Showcase()) s->ChangeIdle(indexItem);
    chooseCharacter = false;
    isCharacterA = false;
    SetSiblingOld();
    Show(backgroundNormal, true);
    Show(backgroundChoose, false);
    SetToDefaultScale();
    UpdateUIUnlockGroup();
    // Has to follow UpdateUIUnlockGroup, which may have just shown the lock. Hiding it makes the
    // card usable in the tutorial battle without recording an unlock.
    if (GlobalInfo::IsInTutorialBattle) Show(unlockGroupObject, false);
    CheckNewIcon();
}

// Hides the five variants first, so none is left over from an earlier pair; OnClickItem acts on
// the first active one it finds. A null variant leaves the bare lock.
void ChooseHeroItem::ShowOverlayVariant(engine::GameObject* variant) {
    for (auto* v : {&unlockByCashObject, &unlockByAdsObject, &tryObject, &christmasObject, &battlePassObject}) Show(*v, false);
    Show(unlockGroupObject, true);
    if (variant) variant->SetActive(true);
}

// First mode: the lock depends on the hero's own record, and the saved progress is looked up by
// card position, not by hero index.
void ChooseHeroItem::UpdateUIUnlockGroup() {
    unlockForItem = true;
    unlockForMerge = false;
    if (engine::Button* b = buttonItem.get()) b->interactable = true;
    if (engine::Image* i = imageHero.get()) i->material = nullptr;
    if (engine::RawImage* r = rawImageHero.get()) r->material = nullptr;
    GameData* data = GameData::I();
    // Missing save data or a missing record opens the card instead of locking it.
    if (!data || !configHero || data->IsUnlockHeroForMerge(indexItem)) {
        Show(unlockGroupObject, false);
        return;
    }
    Show(unlockGroupObject, true);
    Show(unlockByCashObject, false);
    Show(unlockByAdsObject, false);
    if (configHero->priceType == CurrencyType::ADS) {
        Show(unlockByAdsObject, true);
        // A price of one ad shows the free label in place of a counter. With amountUnlock 3 and a
        // stored progress of 1, the counter reads "1/3".
        const bool free = configHero->amountUnlock < 2;
        Show(adsFreeObject, free);
        Show(adsAmountObject, !free);
        if (engine::Localize* l = localParaAmountAds.get())
            l->SetParameterValue("number", std::to_string(data->GetPriceSpendUnlockHeroForMerge(indexItem)) + "/" +
                                               std::to_string(configHero->amountUnlock));
    } else if (configHero->priceType == CurrencyType::ZENIE) {
        Show(unlockByCashObject, true);
        if (engine::Text* t = amountCashUnlock.get()) t->text = std::to_string(configHero->amountUnlock);
    }
}

// Marks a card that cannot join the current pair. With the lock hidden IsUsable returns true, so
// switching off the button is what really stops the tap.
void ChooseHeroItem::GreyOut() {
    Show(unlockGroupObject, false);
    if (engine::Button* b = buttonItem.get()) b->interactable = false;
    engine::Material* grey = Grey(&GlobalInfo::GreyMainMenu_SoftMaskMaterial);
    if (engine::Image* i = imageBackground.get()) i->material = grey;
    if (engine::Image* i = imageHero.get()) i->material = grey;
    if (engine::RawImage* r = rawImageHero.get()) r->material = grey;
    if (engine::RectTransform* c = recttransformContain.get()) {
        engine::DOKill(c);
        engine::DOScale(c, kGreyScale, kGreyScaleSeconds);
    }
}

// Second mode: judges the fusion of the hub's first hero with this card's hero. The result is a
// greyed card, an open one, or one with the overlay that fits the fused fighter's price. hasChoose
// false greys the card even if the pair exists; isFree lifts cash and ad prices.
void ChooseHeroItem::UpdateUIGroupForMergeNew(bool hasChoose, bool isFree) {
    unlockForItem = false;
    unlockForMerge = true;
    ChooseFighterMenu_Merge* hub = ChooseFighterMenu_Merge::I;
    indexFirstHero = hub ? hub->indexHeroA : -1;
    // The first hero's own card keeps its look, but the mode flags above have already switched.
    if (indexHero == indexFirstHero) return;
    const ConfigMergeHeroes* merges = ConfigDataManager::configMergeHeroes;
    // With no table or no matching pair the index is -1, the record stays null and the card is
    // greyed.
    const int pair = merges ? merges->GetIndexConfigCharacterAfterMerge(indexFirstHero, indexHero) : -1;
    const MergeHeroesRecord* record = pair >= 0 && merges ? merges->GetRecord(pair) : nullptr;
    if (!record) {
        GreyOut();
        return;
    }
    indexHeroMerge = record->indexHeroMerge;
    // Cleared here and set again further down only if the fusion still has to be unlocked.
    // UnlockHeroMerge does nothing while it is null, so an open fusion cannot be charged for.
    configHeroMerge = nullptr;
    const ConfigFighterRecord* fused = FighterRecord(configFighter, indexHeroMerge);
    // hasMerge marks a fighter that can go into a fusion: this card's hero, not the fused one.
    const ConfigFighterRecord* partner = FighterRecord(configFighter, indexHero);
    if (!fused || !partner || !partner->hasMerge || !hasChoose) {
        GreyOut();
        return;
    }
    if (engine::Button* b = buttonItem.get()) b->interactable = true;
    if (engine::Image* i = imageHero.get()) i->material = nullptr;
    if (engine::RawImage* r = rawImageHero.get()) r->material = nullptr;
    // An earlier pair may have greyed and shrunk this card, so its scale has to be restored along
    // with its button and materials.
    SetToDefaultScale();
    // Event and battle pass fusions are left out on purpose of the test: even when isFree is set
    // they go on to the checks below and can keep their overlays.
    if (isFree && (fused->price_type == CurrencyType::ZENIE || fused->price_type == CurrencyType::ADS)) {
        Show(unlockGroupObject, false);
        return;
    }
    GameData* data = GameData::I();
    // Missing save data, the unlock-all switch, the fusion pack or an earlier unlock each open the
    // card. For the switch and the pack the unlock is not stored here but on the tap, in
    // OnClickItem.
    if (!data || data->UseUnlockAllCharacter() || data->HasUnlockAllFighterFusion() ||
        data->IsUnlockedFighter(indexHeroMerge)) {
        Show(unlockGroupObject, false);
        return;
    }
    configHeroMerge = fused;
    switch (fused->price_type) {
        case CurrencyType::ZENIE:
            ShowOverlayVariant(unlockByCashObject.get());
            if (engine::Text* t = amountCashUnlock.get()) t->text = std::to_string(fused->unlock_price);
            break;
        case CurrencyType::ADS: {
            ShowOverlayVariant(unlockByAdsObject.get());
            // Same rule as in the first mode: a price of 1 shows the free label, while a price of
            // 3 with one ad watched shows "1/3".
            const bool free = fused->unlock_price < 2;
            Show(adsFreeObject, free);
            Show(adsAmountObject, !free);
            if (engine::Localize* l = localParaAmountAds.get())
                l->SetParameterValue("number", std::to_string(data->GetAdsUnlockFighterProgress(indexHeroMerge)) + "/" +
                                                   std::to_string(fused->unlock_price));
            break;
        }
        case CurrencyType::EVENT_NOEL:
            ShowOverlayVariant(christmasObject.get());
            break;
        case CurrencyType::BATTLE_PASS:
            ShowOverlayVariant(battlePassObject.get());
            // For battle pass fighters unlock_price selects the label instead of an amount: below
            // 2 reads "Free Pass", 2 and above "Vip Pass".
            if (engine::Localize* l = localizeBattlePass.get()) l->SetTerm(fused->unlock_price < 2 ? "Free Pass" : "Vip Pass");
            break;
        default:
            // Other price types get the bare lock. A tap then ends in UnlockHeroMerge, which
            // handles just ads and cash, so nothing is unlocked.
            ShowOverlayVariant(nullptr);
            break;
    }
}

// Shows the badge once per hero: the flag is stored in the same call, so the next ResetItem hides
// the badge again. The id also joins newHeroList, which is sent with the unlock tracking.
void ChooseHeroItem::CheckNewIcon() {
    GameData* data = GameData::I();
    const int id = configHero ? configHero->id : -1;
    const bool show = data && configHero && !data->CharacterHasShowNewIcon(id);
    Show(newIconObject, show);
    if (show) {
        newHeroList.push_back(id);
        data->SetCharacterHasShowNewIcon(id, true);
    }
}

// Changes the look and sound only; chooseCharacter is kept by the caller. The chosen scale
// replaces x and y and leaves z at its default.
void ChooseHeroItem::ChooseHero(bool choose) {
    Show(backgroundChoose, choose);
    Show(backgroundNormal, !choose);
    if (choose) {
        if (engine::RectTransform* c = recttransformContain.get())
            c->localScale = engine::Vector3(kChosenScale, kChosenScale, scaleDefaultItem.z);
        PlaySoundChoose();
    } else {
        SetToDefaultScale();
        if (engine::AudioSource* a = audioSource.get()) a->Stop();
    }
}

// Common last step of a choice, whether the card was open or has just been unlocked. It toggles,
// so a second accepted tap takes the choice back.
void ChooseHeroItem::ChooseAfterUnlock() {
    Show(unlockGroupObject, false);
    bool taken = true;
    GlobalInfo::actionChooseHero.Invoke(this);
    // Must be read after Invoke, as it is the hub's answer to this very choice. If the choice was
    // refused, the card keeps its old state, yet the lock stays hidden. Without a hub the choice
    // counts as taken.
    if (ChooseFighterMenu_Merge* hub = ChooseFighterMenu_Merge::I) taken = hub->lastChoiceTaken;
    if (!taken) return;
    chooseCharacter = !chooseCharacter;
    ChooseHero(chooseCharacter);
}

void ChooseHeroItem::OnClickItem() {
    ChooseFighterMenu_Merge* hub = ChooseFighterMenu_Merge::I;
    // While the merge button is up, only cards already chosen react, so a tap can undo a choice
    // but not add one.
    if (hub && hub->HasShowMergeButton() && !chooseCharacter) return;
    Click();
    Show(newIconObject, false);
    if (IsUsable()) {
        // Stores the unlock that the switch or the pack merely implied when the card was drawn. A
        // fusion that is open just because of isFree matches neither branch and stays locked in
        // the save data.
        if (GameData* data = GameData::I(); data && indexHeroMerge >= 0 && !data->IsUnlockedFighter(indexHeroMerge)) {
            if (data->UseUnlockAllCharacter()) data->UnlockFighter(indexHeroMerge, 0, "Use Cheat", false);
            else if (data->HasUnlockAllFighterFusion())
                data->UnlockFighter(indexHeroMerge, 0, "Use Ultimate Fusion Pack", false);
        }
        ChooseAfterUnlock();
        return;
    }
    // The mode is tested before the variants, because the variants checked below belong to
    // fusions.
    if (unlockForItem) {
        UnlockHero();
        return;
    }
    if (Shown(tryObject)) TryHeroNew();
    else if (Shown(christmasObject)) ShowChristmasEndless();
    else if (Shown(battlePassObject)) ShowBattlePassNew();
    else UnlockHeroMerge();
}

// Pays for the hero itself. Cash settles within this call; an ad reports back later, so its
// callback looks up the card and the save data again and gives up if either is gone.
void ChooseHeroItem::UnlockHero() {
    GameData* data = GameData::I();
    if (!data || !configHero) return;
    engine::Ref<ChooseHeroItem> self(this);
    if (configHero->priceType == CurrencyType::ADS) {
        GameAds::ShowRewardAds(ChooseFighterMenu_Merge::I, "Unlock Hero For Merge",
                               [self] {
                                   ChooseHeroItem* c = self.get();
                                   GameData* d = GameData::I();
                                   if (!c || !d) return;
                                   // One ad adds 1 to the progress, and choosing the card is left
                                   // to the callback passed along.
                                   d->SetPriceSpendUnlockHeroForMerge(c->indexItem, 1, [self] {
                                       if (ChooseHeroItem* card = self.get()) card->ChooseAfterUnlock();
                                   });
                                   // More ads are needed, so the overlay is redrawn with the new
                                   // count, for example from "1/3" to "2/3".
                                   if (!d->IsUnlockHeroForMerge(c->indexItem)) c->UpdateUIUnlockGroup();
                               },
                               nullptr);
    } else if (configHero->priceType == CurrencyType::ZENIE) {
        const bool paid = data->UseSoftCurrency(configHero->amountUnlock, "unlock Hero For Merge",
                                                [] { CanvasManager::Push(GlobalInfo::UINotEnoughCashPopup); });
        // Too little cash: the popup is handled by the callback above, and leaving here means that
        // no unlock is recorded.
        if (!paid) return;
        // Cash pays the full amount at once, so progress jumps to amountUnlock. The callback is
        // empty because the card is chosen directly on the next line.
        data->SetPriceSpendUnlockHeroForMerge(indexItem, configHero->amountUnlock, {});
        ChooseAfterUnlock();
    }
}

// Pays for the fused fighter. It relies on configHeroMerge from the last UpdateUIGroupForMergeNew
// and returns at once if nothing is owed.
void ChooseHeroItem::UnlockHeroMerge() {
    GameData* data = GameData::I();
    const ConfigFighterRecord* fused = configHeroMerge;
    if (!data || !fused) return;
    engine::Ref<ChooseHeroItem> self(this);
    if (fused->price_type == CurrencyType::ADS) {
        // Copied for the callback, since configHeroMerge can be reset while the ad is playing.
        const int price = fused->unlock_price;
        GameAds::ShowRewardAds(ChooseFighterMenu_Merge::I, "Unlock_Hero_Merge",
                               [self, price] {
                                   ChooseHeroItem* c = self.get();
                                   GameData* d = GameData::I();
                                   if (!c || !d) return;
                                   const bool unlocked = d->AddAdsUnlockFighterProgress(
                                       c->indexHeroMerge, 0, "ChooseFighterMenu_Merge", true, {});
                                   // True for the ad that completes the price. Only then come the
                                   // skin, the choice and the tracking; earlier ads just move the
                                   // counter.
                                   if (unlocked) {
                                       d->UnlockSkin(c->indexHeroMerge, 0, "ads", true);
                                       c->ChooseAfterUnlock();
                                       GameTracking::TrackUnlockHeroes(c->indexFirstHero, c->indexHero, c->indexHeroMerge,
                                                                       "ads", price, newHeroList);
                                   }
                                   // Runs whether or not the fighter was unlocked: with a price of
                                   // 3, the second ad turns "1/3" into "2/3".
                                   if (engine::Localize* l = c->localParaAmountAds.get())
                                       l->SetParameterValue("number", std::to_string(d->GetAdsUnlockFighterProgress(
                                                                          c->indexHeroMerge)) +
                                                                          "/" + std::to_string(price));
                               },
                               nullptr);
    } else if (fused->price_type == CurrencyType::ZENIE) {
        const bool paid = data->UseSoftCurrency(fused->unlock_price, "unlock Hero B For Merge",
                                                [] { CanvasManager::Push(GlobalInfo::UINotEnoughCashPopup); });
        // The order matters: the cash must be taken before the unlock is stored, and a failed
        // payment ends here with nothing changed but the popup.
        if (!paid) return;
        data->UnlockFighter(indexHeroMerge, 0, "Use Cash", false);
        ChooseAfterUnlock();
        GameTracking::TrackUnlockHeroes(indexFirstHero, indexHero, indexHeroMerge, "cash", fused->unlock_price, newHeroList);
    }
}

// Chooses the fusion for a trial after an ad. Just the try flag is stored, with no call that
// unlocks the fighter.
void ChooseHeroItem::TryHeroNew() {
    engine::Ref<ChooseHeroItem> self(this);
    GameAds::ShowRewardAds(ChooseFighterMenu_Merge::I, "Try Hero Merge",
                           [self] {
                               ChooseHeroItem* c = self.get();
                               if (!c) return;
                               c->ChooseAfterUnlock();
                               if (GameData* d = GameData::I()) d->SetIsTryHeroNew(c->indexHeroMerge, true);
                           },
                           nullptr);
}

void ChooseHeroItem::ShowChristmasEndless() {
    const GameManager* gm = GameManager::Live();
    // A negative result of the lookup becomes 0, as does a missing game manager, so the popup
    // always receives a valid lower bound. The tap opens the popup and leaves the choice as it
    // was.
    const int index = gm ? std::max(0, gm->GetIndexHeroRewardChristmasEndless(indexHeroMerge)) : 0;
    CanvasManager::Push(GlobalInfo::UIEventChristmasEndlessPopup, {index, nullptr});
}

void ChooseHeroItem::ShowBattlePassNew() {
    const GameData* data = GameData::I();
    const GameRemoteConfig* rc = ChooseFighterMenu_Merge::RemoteConfig();
    // Without the remote switch, or below the required story level, the tap opens nothing.
    if (!data || !rc || !rc->IsBattlePass() || data->GetStoryLevel() < GlobalInfo::levelShowBattlePass) return;
    const ConfigBattlePassNew* pass = ConfigDataManager::configBattlePassNew;
    // The second value tells the popup which reward belongs to this fighter; without the pass
    // table it is 0.
    CanvasManager::Push(GlobalInfo::UIEventSeasonPopup_New,
                        {nullptr, pass ? pass->GetIndexRewardByIndexCharacter(indexHeroMerge) : 0});
}

// Builds the card below the given parent, whose tree it joins; the returned pointer is for access.
// Children are created from back to front, so changing their order changes what covers what.
ChooseHeroItem* ChooseHeroItem::Create(engine::GameObject* parent, int position, const std::string& name) {
    using engine::ui::CreateObject;
    engine::GameObject* root = CreateObject(name, parent);
    engine::RectTransform::Of(root)->set_sizeDelta({180.f, 260.f});
    auto* card = root->AddComponent<ChooseHeroItem>();
    card->indexItem = position;
    card->recttransformItem = engine::RectTransform::Of(root);
    auto stretched = [](const char* n, engine::GameObject* under) {
        engine::GameObject* go = CreateObject(n, under);
        engine::RectTransform::Of(go)->StretchToParent();
        return go;
    };
    // The whole card is the button; everything drawn over it lets the tap through.
    engine::GameObject* hit = stretched("buttonItem", root);
    // Invisible but still a tap target, because only the alpha is zero and raycastTarget stays on.
    hit->AddComponent<engine::Image>()->color.a = 0.f;
    card->buttonItem = hit->AddComponent<engine::Button>();
    // Returns both the object and its Image, since some fields switch the object on and off and
    // others change the picture.
    auto picture = [&stretched](const char* n, engine::GameObject* under) {
        engine::GameObject* go = stretched(n, under);
        auto* image = go->AddComponent<engine::Image>();
        image->raycastTarget = false;
        return std::pair(go, image);
    };
    card->backgroundNormal = picture("backgroundNormal", root).first;
    auto [chosen, chosenImage] = picture("backgroundChoose", root);
    card->backgroundChoose = chosen;
    chosen->SetActive(false);
    // Only the backdrop and the hero pictures go in here. Scaling this container for a chosen or
    // greyed card therefore leaves the frames, the badge and the lock at their size.
    engine::GameObject* contain = stretched("Contain", root);
    card->recttransformContain = engine::RectTransform::Of(contain);
    card->imageBackground = picture("imageBackground", contain).second;
    engine::GameObject* raw = stretched("rawImageHero", contain);
    card->rawImageHero = raw->AddComponent<engine::RawImage>();
    card->rawImageHero->raycastTarget = false;
    card->imageHero = picture("imageHero", contain).second;
    card->audioSource = root->AddComponent<engine::AudioSource>();
    // Otherwise the hero's voice could start as soon as the card appears, not when it is chosen.
    card->audioSource->playOnAwake = false;
    card->newIconObject = picture("newIconObject", root).first;
    // Created after the container so that it covers the hero. The variants are its children, so
    // hiding this one object hides whichever of them is active.
    engine::GameObject* lock = picture("unlockGroupObject", root).first;
    card->unlockGroupObject = lock;
    card->unlockByCashObject = picture("unlockByCashObject", lock).first;
    engine::GameObject* cashText = stretched("amountCashUnlock", card->unlockByCashObject.get());
    card->amountCashUnlock = cashText->AddComponent<engine::Text>();
    card->amountCashUnlock->raycastTarget = false;
    card->unlockByAdsObject = picture("unlockByAdsObject", lock).first;
    card->adsFreeObject = picture("adsFreeObject", card->unlockByAdsObject.get()).first;
    // Text and Localize share this object, so the counter set through the "number" parameter and
    // its label are switched together, in turn with adsFreeObject.
    engine::GameObject* adsAmount = stretched("adsAmountObject", card->unlockByAdsObject.get());
    auto* adsText = adsAmount->AddComponent<engine::Text>();
    adsText->raycastTarget = false;
    card->adsAmountObject = adsAmount;
    card->localParaAmountAds = adsAmount->AddComponent<engine::Localize>();
    card->tryObject = picture("tryObject", lock).first;
    card->christmasObject = picture("christmasObject", lock).first;
    engine::GameObject* pass = stretched("battlePassObject", lock);
    auto* passText = pass->AddComponent<engine::Text>();
    passText->raycastTarget = false;
    card->battlePassObject = pass;
    card->localizeBattlePass = pass->AddComponent<engine::Localize>();
    // With the variants and the lock hidden, a new card reads as usable until one of the update
    // methods has run.
    for (auto* v : {&card->unlockByCashObject, &card->unlockByAdsObject, &card->tryObject, &card->christmasObject,
                    &card->battlePassObject})
        (*v)->SetActive(false);
    lock->SetActive(false);
    return card;
}
