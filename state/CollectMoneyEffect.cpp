/*
 * Flies a batch of pooled coins from one point to another through a chain of tweens. StartEffect
 * gives each coin a random start, bend and landing point, then lets it pop up, fly and shrink back
 * into the pool. The callbacks share one Run on the heap, which outlives the call and holds the
 * counts, the top bar and the end callback. CacheMoneyObject creates the pool that IsRunning asks,
 * so IsRunning answers false until then.
 */
#include "state/CollectMoneyEffect.h"

#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Screen.h"
#include "foundation/GameHelper.h"
#include "foundation/MoneyItem.h"
#include "state/AudioManager.h"
#include "state/TopBar.h"

#include <glm/glm.hpp>

using KivFramework::ObjectPool;
using KivFramework::PooledObject;

namespace {

// One run's counts, shared by its coins' callbacks.
struct Run {
    int moving = 0;
    // Coins not yet back in the pool; the end callback runs when this reaches 0.
    int visible = 0;
    bool reached = false;
    bool soundPlayed = false;
    // Out-of-range starting values, so the first coin's arrival replaces both earliest and latest.
    float earliest = 999999.f;
    float latest = -1.f;
    engine::Ref<TopBar> bar;
    int amount = 0;
    std::function<void()> end;
};

}  // namespace

void CollectMoneyEffect::OnCloned(const engine::CloneMap& map) {
    moneyTemplate.Remap(map);
    poolHolder.Remap(map);
}

void CollectMoneyEffect::CacheMoneyObject() {
    PooledObject* tmpl = moneyTemplate.get();
    if (!tmpl) return;
    ObjectPool* pool = gameObject()->AddComponent<ObjectPool>();
    poolHolder = pool;
    ObjectPool::UseCustomPool(tmpl, pool);
    ObjectPool::CachePool(tmpl, MAX_MONEY);
}

bool CollectMoneyEffect::IsRunning() const {
    const ObjectPool* pool = poolHolder.get();
    return pool && pool->IsPoolUsed();
}

void CollectMoneyEffect::StartEffect(int amount, engine::Vector3 startPos, engine::Vector3 endPos,
                                     std::function<void()> endCallBack, TopBar* topBar) {
    if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::MONEY_CLICK);
    transform()->SetAsLastSibling();
    PooledObject* tmpl = moneyTemplate.get();
    // An amount of 20 still gives 10 coins; 21 gives 13.
    const int coins = amount > 20 ? MAX_MONEY : 10;
    auto run = std::make_shared<Run>();
    // The full count is set before the loop, so coins that fail early cannot end the run while
    // others are still to be launched. With no template all 10 or 13 fail, and the callback runs
    // inside this call.
    run->moving = run->visible = coins;
    run->bar = topBar;
    run->amount = amount;
    run->end = std::move(endCallBack);
    // Distances are tuned for a screen 1080 high: at 2160 the factor is 2 and the path radius 50.
    const float s = static_cast<float>(engine::Screen::height()) / 1080.f;
    const float pathRadius = 25.f * s;
    const engine::Vector2 d(endPos.x - startPos.x, endPos.y - startPos.y);
    const float len = glm::length(d);
    // When start and end coincide there is no direction to normalise; a zero vector avoids the
    // division and leaves the path without a sideways bend.
    const engine::Vector2 dir = len > 0.00001f ? d / len : engine::Vector2(0.f);
    const engine::Vector2 bendRight = GameHelper::Rotate(dir, -90.f);
    const engine::Vector2 bendLeft = GameHelper::Rotate(dir, 90.f);
    for (int i = 0; i < coins; ++i) {
        PooledObject* coin = tmpl ? tmpl->GetPooledInstance<PooledObject>() : nullptr;
        if (!coin) {
            // Without a coin the run still ends, so its callback is never lost.
            --run->moving;
            if (--run->visible == 0 && run->end) {
                // Moved out before the call, so the run no longer holds the callback while it
                // executes.
                auto end = std::move(run->end);
                run->end = nullptr;
                end();
            }
            continue;
        }
        const engine::Vector2 u = engine::Random::insideUnitCircle();
        // The coin bends towards the side its random start offset is nearer to, so the paths fan
        // out instead of crossing the middle line.
        const engine::Vector2 bend = glm::length(u - bendRight) < glm::length(u - bendLeft) ? bendRight : bendLeft;
        const engine::Vector2 m = engine::Vector2(startPos.x, startPos.y) + u * (RADIUS * s);
        const float rx = static_cast<float>(engine::Random::Range(-30, 130));
        const float ry = static_cast<float>(engine::Random::Range(-25, 25));
        const engine::Vector2 t(endPos.x + rx, endPos.y + ry * s);
        const float speed = MOVE_SPEED_TARGET * s;
        // Duration follows the straight distance, not the bent path: 900 pixels at speed 1500 take
        // 0.6 seconds. A speed of 0 gives 0 instead of a division by zero.
        const float travel = speed > 0.f ? glm::length(m - t) / speed : 0.f;
        // The pop-up time and the wait are left out because they are equal for all coins and
        // cancel in latest minus earliest. If coins 0 and 9 both travel 0.6 seconds, they count as
        // 0.6 and 1.14, a spread of 0.54.
        const float arrival = static_cast<float>(i) * 0.06f + travel;
        run->earliest = std::min(run->earliest, arrival);
        run->latest = std::max(run->latest, arrival);

        engine::Transform* ct = coin->transform();
        coin->gameObject()->SetActive(true);
        ct->set_position(engine::Vector3(m.x, m.y, 0.f));
        // Zero scale hides the coin until its staggered pop-up begins.
        ct->localScale = engine::Vector3(0.f);
        const float flip = engine::Random::Range(0, 2) == 0 ? -1.f : 1.f;
        engine::Ref<PooledObject> ref(coin);
        // A local copy keeps the callback from needing the effect object itself.
        const float wait = WAIT_TIME_RADIUS;
        engine::DOScale(ct, engine::Vector3(1.f, flip, 1.f), 0.2f)
            .SetDelay(static_cast<float>(i) * 0.06f)
            .OnComplete([ref, run, m, t, bend, pathRadius, travel, wait] {
                PooledObject* c = ref.get();
                if (!c) return;
                const float r = engine::Random::Range(5.f, 100.f);
                const engine::Vector2 u2 = engine::Random::insideUnitCircle();
                // The waypoint sits 40% of the way along and is pushed sideways by 5 to 100. From
                // (0,0) to (1000,0) it starts from (400,0) before the bend and jitter are added.
                const engine::Vector2 w = m + (t - m) * 0.4f + bend * r + u2 * pathRadius;
                engine::DOPath(c->transform(), {engine::Vector3(w, 0.f), engine::Vector3(t, 0.f)}, travel)
                    .SetDelay(wait)
                    .SetEase(engine::Ease::InQuad)
                    .OnStart([run] {
                        // Coins start their flights one by one, but the run plays the flying sound
                        // just once.
                        if (run->soundPlayed) return;
                        run->soundPlayed = true;
                        if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::MONEY_FLY, false, 0.5f);
                    })
                    .OnComplete([run] {
                        TopBar* bar = run->bar.get();
                        // Random distances mean coin 0 need not land first, so a flag marks the
                        // first arrival instead of the index.
                        if (!run->reached) {
                            run->reached = true;
                            if (bar) bar->RunCounter(run->amount, run->latest - run->earliest);
                        }
                        --run->moving;
                        if (bar) bar->ScaleSoftCurrency();
                    });
                // Multiplying the current scale keeps a mirrored coin mirrored: (1,-1,1) shrinks
                // to (0.6,-0.6,0.6). The delay makes the shrink end together with the flight: with
                // travel 0.6 and wait 0.5 it starts at 0.95 and ends at 1.1.
                engine::DOScale(c->transform(), c->transform()->localScale * 0.6f, 0.15f)
                    .SetDelay(travel + wait - 0.15f)
                    .OnComplete([ref, run] {
                        if (PooledObject* back = ref.get()) back->ReturnToPool();
                        if (--run->visible == 0 && run->end) {
                            auto end = std::move(run->end);
                            run->end = nullptr;
                            end();
                        }
                    });
            });
    }
}

CollectMoneyEffect* CollectMoneyEffect::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("CollectMoneyEffect", parent);
    // The root stays off during assembly, so the effect becomes active with its speed, radius and
    // template already set.
    root->SetActive(false);
    auto* effect = root->AddComponent<CollectMoneyEffect>();
    // The canvas places its elements in pixels: coins cross the screen in well under a second.
    effect->MOVE_SPEED_TARGET = 1500.f;
    effect->RADIUS = 60.f;
    // The coin template lives under the effect, switched off.
    engine::GameObject* coin = engine::GameObject::Create("Money", root);
    coin->SetActive(false);
    effect->moneyTemplate = coin->AddComponent<MoneyItem>();
    root->SetActive(true);
    return effect;
}
