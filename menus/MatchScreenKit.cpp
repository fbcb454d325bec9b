/*
 * Wraps the services used around a match behind null checks, so a screen can call them without
 * testing first. Fade and FlyCoins hand the done action to the service when it is there and
 * otherwise run it at once, so a flow chained on done still moves on. Nothing is kept between
 * calls: the live instance is looked up anew, and Battle and Remote pass its absence on as null.
 */
#include "menus/MatchScreenKit.h"

#include "combat/BattleManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "state/CollectMoneyEffect.h"
#include "state/TopBar.h"
#include "state/AudioManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

#include <utility>

void MatchScreenKit::Sound(MenuSoundIndex index, bool loop) {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(index, loop);
}

void MatchScreenKit::StopSound(MenuSoundIndex index) {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->StopSound(index);
}

void MatchScreenKit::Fade(engine::CanvasGroup* group, bool hide, std::function<void()> done) {
    if (GlobalInfo::IsInstanceValid() && group) {
        GlobalInfo::I()->AnimFadePopup(group, hide, std::move(done));
        return;
    }
    // The move above happens only in the branch that returns, so done is still whole here.
    if (done) done();
}

void MatchScreenKit::FlyCoins(int amount, const engine::Transform* from, TopBar* bar, std::function<void()> done) {
    CollectMoneyEffect* effect = CollectMoneyEffect::I();
    if (!effect) {
        if (done) done();
        return;
    }
    const engine::Vector3 start = from ? from->position() : engine::Vector3(0.f);
    const engine::Image* icon = bar ? bar->ImgSoftCurrency.get() : nullptr;
    // Without a bar or its icon the end equals the start, so the effect still has a defined target
    // and still receives done.
    const engine::Vector3 end = icon ? icon->transform()->position() : start;
    effect->StartEffect(amount, start, end, std::move(done), bar);
}

void MatchScreenKit::PopIn(engine::Transform* card, engine::Vector3 rest, std::function<void()> done) {
    if (!card) return;
    card->localScale = engine::Vector3(0.f);
    auto scaleTo = [card](engine::Vector3 end, float seconds, engine::Ease ease) {
        return engine::Tween::To([card] { return card->localScale; }, [card](engine::Vector3 v) { card->localScale = v; },
                                 end, seconds)
            .SetEase(ease);
    };
    // Two steps in order: for a rest scale of 1 the card grows from 0 to 1.2 and settles at 1, 0.5
    // s in all. The 0.2 is added, not multiplied, so a small card overshoots by a larger share of
    // its size.
    engine::Tween s = engine::Tween::Sequence().SetTarget(card);
    s.Append(scaleTo(rest + engine::Vector3(0.2f), 0.3f, engine::Ease::OutSine));
    s.Append(scaleTo(rest, 0.2f, engine::Ease::InSine));
    s.OnComplete([done = std::move(done)] {
        if (done) done();
    });
}

BattleManager* MatchScreenKit::Battle() { return BattleManager::IsInstanceValid() ? BattleManager::I() : nullptr; }

const GameRemoteConfig* MatchScreenKit::Remote() {
    return GameRemoteConfigSingleton::IsInstanceValid() ? GameRemoteConfigSingleton::I() : nullptr;
}
