/*
 * Keeps the cash number on screen in step with GameData and lets the player earn more through the
 * plus button. Awake caches the shared objects and shows the current cash; after that, a change
 * event or a re-enable leads to UpdateUI, which animates towards the new amount. The counting
 * tweens target the text object, so starting a count first kills the one already running there.
 * While a count runs, isAnimRunning blocks the plus button.
 */
#include "state/TopBar.h"

#include "data/RewardData.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/BaseUIMenu.h"
#include "state/AdvertHooks.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

#include <charconv>
#include <string>

void TopBar::OnCloned(const engine::CloneMap& map) {
    TextSoftCurrency.Remap(map);
    ButtonPlus.Remap(map);
    ImgSoftCurrency.Remap(map);
    parentMenu.Remap(map);
}

void TopBar::Show(int value) {
    if (engine::Text* t = TextSoftCurrency.get()) t->text = std::to_string(value);
}

int TopBar::Shown() const {
    const engine::Text* t = TextSoftCurrency.get();
    int value = 0;
    // Text that doesn't start with a number leaves the value at 0, and parsing stops at the first
    // character that isn't a digit.
    if (t) std::from_chars(t->text.data(), t->text.data() + t->text.size(), value);
    return value;
}

void TopBar::Awake() {
    gameData = GameData::I();
    globalInfo = GlobalInfo::I();
    audioManager = AudioManager::I();
    if (engine::Button* plus = ButtonPlus.get()) {
        engine::Ref<TopBar> self(this);
        plus->onClick.AddListener(this, [self] {
            if (TopBar* bar = self.get()) bar->Plus();
        });
    }
    const int cash = gameData ? gameData->GetSoftCurrency() : 0;
    // Seeds the shared starting point with the current cash, so the next UpdateUI doesn't count up
    // from an older amount.
    if (GlobalInfo* info = globalInfo.get(); info && info->valueTopBar) info->valueTopBar->IntEnd = cash;
    Show(cash);
    // UpdateUI does nothing until this is cleared, because it needs the references and the
    // starting value set above.
    isAwake = false;
}

void TopBar::OnEnable() {
    if (updateCurrencyWhenAddCurrency) {
        engine::Ref<TopBar> self(this);
        // The returned id is kept because OnDisable needs it to remove this listener; a disabled
        // bar then no longer reacts to cash changes.
        subscription_ = GameData::EventOnSoftCurrencyChanged.Add(this, [self] {
            if (TopBar* bar = self.get()) bar->UpdateUI();
        });
    }
    I = this;
    if (updateCurrencyWhenEnable) UpdateUI();
    if (engine::Button* plus = ButtonPlus.get()) plus->gameObject()->SetActive(!GlobalInfo::IsInTutorialBattle);
}

void TopBar::OnDisable() {
    GameData::EventOnSoftCurrencyChanged.Remove(subscription_);
    subscription_ = 0;
}

void TopBar::SetParentMenu(KivFramework::UI::BaseUIMenu* menu) { parentMenu = menu; }

void TopBar::UpdateCurrency() {
    if (const GameData* data = gameData.get()) Show(data->GetSoftCurrency());
}

void TopBar::UpdateUI() {
    if (isAwake) return;
    const GameData* data = gameData.get();
    GlobalInfo* info = globalInfo.get();
    engine::Text* text = TextSoftCurrency.get();
    if (!data || !text) return;
    const int value = data->GetSoftCurrency();
    // Must come before the new tween is created, since both share this target and the kill would
    // otherwise hit the new one too.
    engine::Tween::KillTarget(text);
    if (!info || !info->valueTopBar) {
        Show(value);
        return;
    }
    const ValueTween& preset = *info->valueTopBar;
    engine::Ref<TopBar> self(this);
    engine::Ref<GlobalInfo> shared(info);
    // Counting starts from the shared value, not from this bar's own text. If IntEnd is 100 and
    // the cash is now 150, the bar runs from 100 to 150 even if it was showing something else.
    const int from = preset.IntEnd;
    preset
        .Apply(engine::Tween::Value(from, value, preset.Duration,
                                    [self](int v) {
                                        if (TopBar* bar = self.get()) bar->Show(v);
                                    })
                   .SetTarget(text))
        .OnStart([self] {
            if (TopBar* bar = self.get()) bar->isAnimRunning = true;
        })
        .OnComplete([self, shared, value] {
            // IntEnd moves on only when the count completes. It is written through its own
            // reference to GlobalInfo, so it is recorded even if this bar has been destroyed by
            // then.
            if (GlobalInfo* g = shared.get(); g && g->valueTopBar) g->valueTopBar->IntEnd = value;
            if (TopBar* bar = self.get()) bar->isAnimRunning = false;
        });
}

void TopBar::RunCounter(int valueAdd, float durationCounter) {
    engine::Text* text = TextSoftCurrency.get();
    if (!text) return;
    // Starts from the number on screen, so a call in the middle of another count carries on from
    // there: showing 120 with valueAdd 30 ends at 150. Only the display changes; the player's cash
    // and IntEnd are left alone.
    const int from = Shown();
    engine::Tween::KillTarget(text);
    engine::Ref<TopBar> self(this);
    engine::Tween t = engine::Tween::Value(from, from + valueAdd, durationCounter, [self](int v) {
                          if (TopBar* bar = self.get()) bar->Show(v);
                      }).SetTarget(text);
    if (const GlobalInfo* info = globalInfo.get(); info && info->valueTopBar) {
        const ValueTween& p = *info->valueTopBar;
        // The preset's settings are applied one by one here because the duration comes from the
        // caller, not from the preset.
        t.SetEase(p.ease).SetDelay(p.Delay).SetSpeedBased(p.IsSpeedBased).SetRelative(p.IsRelative).SetLoops(p.Loops(), p.loopType);
    }
    t.OnStart([self] {
         if (TopBar* bar = self.get()) bar->isAnimRunning = true;
     }).OnComplete([self] {
        // Once the coins have counted in, the plus button works again.
        if (TopBar* bar = self.get()) bar->isAnimRunning = false;
    });
}

void TopBar::ScaleSoftCurrency() {
    auto pulse = [](engine::Transform* t) {
        if (!t) return;
        engine::Ref<engine::Transform> ref(t);
        // The shrink back to scale 1 is started only once the growth to 1.2 has finished; the
        // reference covers an object destroyed in between.
        engine::DOScale(t, engine::Vector3(1.2f, 1.2f, 1.f), 0.05f).OnComplete([ref] {
            if (engine::Transform* back = ref.get()) engine::DOScale(back, engine::Vector3(1.f), 0.05f);
        });
    };
    if (engine::Image* icon = ImgSoftCurrency.get()) pulse(icon->transform());
    if (engine::Text* text = TextSoftCurrency.get()) pulse(text->transform());
}

void TopBar::Plus() {
    // A press during a count is dropped before the click sound plays or an advert is requested.
    if (isAnimRunning) return;
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(MenuSoundIndex::CLICK);
    if (!AdvertHooks::ShowRewardAds) return;
    engine::Ref<TopBar> self(this);
    AdvertHooks::ShowRewardAds(parentMenu.get(), kPlusItem,
                               [self] {
                                   TopBar* bar = self.get();
                                   // The bar may be gone by the time the advert ends. The reward
                                   // is then paid through the global GameData, with an empty menu
                                   // identifier, so the player still receives the cash.
                                   GameData* data = bar ? bar->gameData.get() : GameData::I();
                                   if (!data) return;
                                   const KivFramework::UI::BaseUIMenu* menu = bar ? bar->parentMenu.get() : nullptr;
                                   data->ClaimReward(RewardData(RewardType::ZENIE, kPlusCash), -1, kPlusItem,
                                                     menu ? menu->UIIdentifier : std::string());
                               },
                               nullptr);
}
