/*
 * Answers two questions about the story table: which milestones surround a level, and which hero
 * skins to hand out as rewards. Both only read the table; the skin draw also asks TableHooks what
 * is unlocked.
 */
#include "data/ConfigEnemy.h"

#include "data/TableHooks.h"
#include "data/TableRandom.h"

#include <algorithm>

engine::Vector2 ConfigEnemy::GetSaveLevelProgress(int level) const {
    const int count = static_cast<int>(records.size());
    if (count == 0) return {-1.f, -1.f};
    // A level outside the table is clamped to its first or last record.
    const int i = level < 0 ? 0 : std::min(level, count - 1);
    int prev = -1;
    if (i > 0) {
        int j = i - 1;
        while (j > 0 && !records[static_cast<size_t>(j)].IsMilestone()) --j;
        prev = j > 0 ? j : -1;
    }
    int next = count - 1;
    // The search starts at the level itself: with milestones at 4 and 9, level 4 gives (-1, 4) and
    // level 5 gives (4, 9). With none ahead, the last level stands in.
    for (int k = i; k < count; ++k)
        if (records[static_cast<size_t>(k)].IsMilestone()) {
            next = k;
            break;
        }
    return {static_cast<float>(prev), static_cast<float>(next)};
}

std::vector<std::string> ConfigEnemy::GetRandomSkinHeroReward(int numLimitReward, bool,
                                                              bool isForceEnoughReward) const {
    std::vector<std::string> pool = NameSkinHeroReward;
    TableRandom::Shuffle(pool);
    std::vector<std::string> out;
    auto enough = [&] { return numLimitReward != -1 && static_cast<int>(out.size()) >= numLimitReward; };
    for (const auto& skin : pool) {
        if (enough()) break;
        int fighterId = 0;
        const int index = TableHooks::GetCharIdAndIndexSkin ? TableHooks::GetCharIdAndIndexSkin(skin, fighterId) : 0;
        // Without the unlock hook, every skin counts as locked.
        const bool unlocked = TableHooks::IsUnlockSkin && TableHooks::IsUnlockSkin(fighterId, index);
        if (!unlocked) out.push_back(skin);
    }
    // A limit of -1 never enters here; the first pass has then already taken every locked skin.
    if (isForceEnoughReward && static_cast<int>(out.size()) < numLimitReward) {
        TableRandom::Shuffle(pool);
        for (const auto& skin : pool) {
            if (enough()) break;
            if (std::find(out.begin(), out.end(), skin) == out.end()) out.push_back(skin);
        }
    }
    return out;
}

const engine::FieldTable<ConfigEnemy>& ConfigEnemy::Fields() {
    static const engine::FieldTable<ConfigEnemy> t{
        DX_FIELD(ConfigEnemy, primaryKeyName),
        DX_FIELD(ConfigEnemy, records),
        DX_FIELD(ConfigEnemy, NameSkinHeroReward),
    };
    return t;
}
