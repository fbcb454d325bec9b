/*
 * Runs one booster card that can be taken for free, for an advert or from stock. SetData picks the
 * active buttons from the story progress and the stock held by GameData. A successful click
 * records the use in GameData and calls Taken, which replaces the buttons with the check mark. The
 * handlers also tell the owning BoosterPopup to bring up its Continue button, so the popup has to
 * set boosterPopup first; while it is null the calls on it are skipped.
 */
#include "menus/BoosterItem.h"

#include "engine/anim/Animator.h"
#include "engine/l10n/Localize.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/BoosterPopup.h"
#include "menus/MatchScreenKit.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

#include <string>

void BoosterItem::Awake() {
    gameData = GameData::I();
    audioManager = AudioManager::IsInstanceValid() ? AudioManager::I() : nullptr;
    engine::Ref<BoosterItem> self(this);
    // The listener keeps a Ref and resolves it at click time, so a click that arrives after the
    // card is gone does nothing.
    auto bind = [this, self](engine::Button* b, void (BoosterItem::*fn)()) {
        if (b) b->onClick.AddListener(this, [self, fn] {
                if (BoosterItem* p = self.get()) (p->*fn)();
            });
    };
    bind(ButtonFree.get(), &BoosterItem::ClickFree);
    bind(ButtonAds.get(), &BoosterItem::ClickAds);
    bind(ButtonUse.get(), &BoosterItem::ClickUse);
}

void BoosterItem::SetData(int stat) {
    gameData = GameData::I();
    if (engine::GameObject* o = textObject.get()) o->SetActive(!GameManager::useMerge);
    if (engine::GameObject* o = textMergeObject.get()) o->SetActive(GameManager::useMerge);
    if (engine::Text* t = TextStat.get(); t && !GameManager::useMerge) t->text = std::to_string(stat);
    // Free only at progress 1 exactly and while the flag is unset; without GameData the advert
    // button is shown instead.
    const bool isFree = gameData && gameData->GetStoryModeProgress() == 1 && !gameData->HasShowFreeBooster();
    if (engine::Button* b = ButtonFree.get()) b->gameObject()->SetActive(isFree);
    if (engine::Button* b = ButtonAds.get()) b->gameObject()->SetActive(!isFree);
    if (engine::GameObject* o = groupButtonUseObject.get()) o->SetActive(false);
    if (engine::GameObject* o = ObjCheck.get()) o->SetActive(false);
    // Has to follow the reset above, which hides the use group on each refill.
    if (gameData && gameData->HasBooster(type)) {
        if (engine::GameObject* o = groupButtonUseObject.get()) o->SetActive(true);
        if (engine::Localize* l = localParaNumberBooster.get())
            l->SetParameterValue("FreeBooster", std::to_string(gameData->GetBoosterNum(type)));
    }
    cashValue = 0;
}

void BoosterItem::Taken() {
    for (engine::Button* b : {ButtonFree.get(), ButtonAds.get()})
        if (b) b->gameObject()->SetActive(false);
    if (engine::GameObject* o = groupButtonUseObject.get()) o->SetActive(false);
    if (engine::GameObject* o = ObjCheck.get()) o->SetActive(true);
}

void BoosterItem::ClickFree() {
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    // The booster is granted before it is used, so that the use finds one in stock.
    if (GameData* data = GameData::I()) {
        data->GainBooster(type, 1);
        data->UseBooster(type, true);
    }
    Taken();
    if (BoosterPopup* popup = boosterPopup.get()) {
        popup->UpdateButtonAnim(type);
        popup->ShowContinue();
    }
}

void BoosterItem::ClickAds() {
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    engine::Ref<BoosterItem> self(this);
    GameAds::ShowRewardAds(
        boosterPopup.get(), BoosterPopup::AdvertItem(type),
        [self] {
            // The reward arrives later, when the card may no longer exist, so the Ref is resolved
            // again and the type is read from the live card.
            BoosterItem* p = self.get();
            if (!p) return;
            if (GameData* data = GameData::I()) {
                data->GainBooster(p->type, 1);
                data->UseBooster(p->type, false);
            }
            p->Taken();
            GlobalInfo::RewardCashBoosterPopup = p->cashValue;
        },
        nullptr);
    // Sits outside the reward callback, so the player can go on even if no reward is granted.
    if (BoosterPopup* popup = boosterPopup.get()) popup->ShowContinue();
}

void BoosterItem::ClickUse() {
    MatchScreenKit::Sound(MenuSoundIndex::CLICK);
    if (BoosterPopup* popup = boosterPopup.get()) {
        popup->UpdateButtonAnim(type);
        popup->ShowContinue();
    }
    Taken();
    // Nothing is granted here: the use button lies in a group that SetData activates only while
    // this type is in stock.
    if (GameData* data = GameData::I()) data->UseBooster(type, true);
}

void BoosterItem::DoAnimScale(bool enableAnimator) {
    engine::Ref<BoosterItem> self(this);
    // The flag is captured by value because the animator is switched in PopIn's callback, not
    // during this call.
    MatchScreenKit::PopIn(transform(), scaleDefault, [self, enableAnimator] {
        if (BoosterItem* p = self.get())
            if (engine::Animator* a = p->Anim.get()) a->set_enabled(enableAnimator);
    });
}

// Points the references copied from the source at the clone's own objects; a new Ref field that is
// set on the template needs a line here.
void BoosterItem::OnCloned(const engine::CloneMap& map) {
    Anim.Remap(map);
    TextStat.Remap(map);
    ButtonFree.Remap(map);
    ButtonAds.Remap(map);
    ButtonUse.Remap(map);
    groupButtonUseObject.Remap(map);
    numberBooster.Remap(map);
    localParaNumberBooster.Remap(map);
    ObjCheck.Remap(map);
    textObject.Remap(map);
    textMergeObject.Remap(map);
    TextCashValue.Remap(map);
    snowButtonObject.Remap(map);
    boosterPopup.Remap(map);
}
