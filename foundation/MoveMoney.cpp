/*
 * Start fills listMoney with inactive copies of the template, each numbered by its place.
 * SpawnMoney chooses between the normal and the ads settings, puts the coins at the start point
 * and hands over to CRSpawn, which shows and launches them one time step apart. A coin's number
 * decides which callback its landing fires. The coins are reused from run to run, so Start has to
 * come first: with an empty list nothing flies and neither callback is called.
 */
#include "foundation/MoveMoney.h"

#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>

void MoveMoney::OnCloned(const engine::CloneMap& map) {
    transformStart.Remap(map);
    transformStartWhenUseAds.Remap(map);
    transformTarget.Remap(map);
    templateMoney.Remap(map);
    for (auto& t : listTransformWayPoint) t.Remap(map);
    for (auto& t : listTransformWayPointWhenUseAds) t.Remap(map);
    for (auto& m : listMoney) m.Remap(map);
}

// Returns null when there is no template or the copy carries no MoneyItem. The copy is switched
// off here and stays hidden until CRSpawn launches it.
MoneyItem* MoveMoney::NewCoin(int index) {
    const MoneyItem* tmpl = templateMoney.get();
    if (!tmpl) return nullptr;
    engine::GameObject* copy = engine::Instantiate(tmpl->gameObject(), gameObject(), false);
    copy->SetActive(false);
    auto* coin = copy->GetComponent<MoneyItem>();
    if (coin) coin->SetIndexItem(index);
    return coin;
}

void MoveMoney::Start() {
    // One list serves both modes: with 10 and 20 the list gets 20 coins, and a normal run uses the
    // first 10.
    const int n = std::max(numberMoneySpawn, numberMoneySpawnWhenUseAds);
    for (int i = 0; i < n; ++i)
        if (MoneyItem* coin = NewCoin(i)) listMoney.emplace_back(coin);
    lenghtListMoney = static_cast<int>(listMoney.size());
    lenghtListTransformWayPoint = static_cast<int>(listTransformWayPoint.size());
    lenghtListTransformWayPointWhenUseAds = static_cast<int>(listTransformWayPointWhenUseAds.size());
}

void MoveMoney::SetNumberMoneySpawn(int numberMoney) {
    if (numberMoney < 0) numberMoney = 0;
    if (numberMoney < numberMoneySpawn) {
        while (static_cast<int>(listMoney.size()) > numberMoney) listMoney.pop_back();
    } else if (numberMoney > numberMoneySpawn) {
        // New coins continue the numbering from the end of the list, so number and place stay
        // equal. A failed copy ends the loop, which could not finish otherwise.
        while (static_cast<int>(listMoney.size()) < numberMoney) {
            MoneyItem* coin = NewCoin(static_cast<int>(listMoney.size()));
            if (!coin) break;
            listMoney.emplace_back(coin);
        }
    }
    lenghtListMoney = static_cast<int>(listMoney.size());
}

void MoveMoney::SpawnMoney(std::function<void()> callBackFirstItem, std::function<void()> callBackFinalItem, bool useAds) {
    isUseAds = useAds;
    // Capped by the coins that exist: 20 wanted with 12 in the list gives 12.
    const int count = std::min(useAds ? numberMoneySpawnWhenUseAds : numberMoneySpawn, static_cast<int>(listMoney.size()));
    const engine::Transform* start = (useAds ? transformStartWhenUseAds : transformStart).get();
    const engine::Vector3 origin = start ? start->position() : transform()->position();
    for (int i = 0; i < count; ++i) {
        MoneyItem* coin = listMoney[static_cast<size_t>(i)].get();
        if (!coin) continue;
        engine::Vector2 offset{0.f};
        if (hasRandomOffsetSpawn)
            offset = engine::Vector2(engine::Random::Range(offsetSpawnXmin, offsetSpawnXMax),
                                     engine::Random::Range(offsetSpawnYMin, offsetSpawnYMax));
        // The first three coins get z -100, -150 and -200, so no two share a depth.
        coin->transform()->set_position(
            engine::Vector3(origin.x + offset.x, origin.y + offset.y, -100.f - 50.f * static_cast<float>(i)));
    }
    StartCoroutine(CRSpawn(count, std::move(callBackFirstItem), std::move(callBackFinalItem)));
}

engine::Routine MoveMoney::CRSpawn(int count, std::function<void()> first, std::function<void()> last) {
    // Both choices are made once per run, so a later SpawnMoney in the other mode does not change
    // a run already under way.
    const auto& points = isUseAds ? listTransformWayPointWhenUseAds : listTransformWayPoint;
    const float step = isUseAds ? timeStepSpawnMoneWhenUseAds : timeStepSpawnMoney;
    // The size is checked again on each pass because SetNumberMoneySpawn may shrink the list
    // during a wait.
    for (int i = 0; i < count && i < static_cast<int>(listMoney.size()); ++i) {
        MoneyItem* coin = listMoney[static_cast<size_t>(i)].get();
        const engine::Transform* target = transformTarget.get();
        if (coin && target) {
            coin->gameObject()->SetActive(true);
            // The coin keeps its own depth for the whole flight; only x and y head for the target.
            const float z = coin->transform()->position().z;
            engine::Vector3 end = target->position();
            end.z = z;
            engine::Tween move;
            if (isBezierPath && !points.empty()) {
                const engine::Transform* way = points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))].get();
                // A way point that no longer exists is replaced by the end point.
                engine::Vector3 mid = way ? way->position() : end;
                mid.z = z;
                move = engine::DOPath(coin->transform(), {mid, end}, timeMove);
            } else {
                move = engine::DOMove(coin->transform(), end, timeMove);
            }
            // A weak handle, so a coin destroyed in flight is noticed on completion instead of
            // being dereferenced.
            engine::Ref<MoneyItem> ref(coin);
            // The callbacks are captured by value because this routine can finish before the last
            // coins land. With a count of 10, coin 0 calls first and coin 9 calls last; with a
            // count of 1, the same coin calls both.
            move.SetDelay(timeDelayBeforeMove).SetEase(engine::Ease::InQuart).OnComplete([ref, count, first, last] {
                MoneyItem* c = ref.get();
                if (!c) return;
                c->gameObject()->SetActive(false);
                if (c->GetIndexItem() == 0 && first) first();
                if (c->GetIndexItem() >= count - 1 && last) last();
            });
        }
        co_await engine::WaitForSeconds(step);
    }
}
