/*
 * Derives a fighter's stats and sort value, and picks among its skins. UpdateStat takes the first
 * item of GetLevelData as the asset name and copies animation names and stats from the loaded
 * assets into the record, while UpdateUIInfo needs only the price fields. GetMaxHPFighter reads
 * the power asset directly, so it does not depend on UpdateStat having run.
 */
#include "data/ConfigFighterRecord.h"

#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

#include <climits>

std::vector<std::string> ConfigFighterRecord::GetLevelData() const {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = level_data.find(',', start);
        if (end == std::string::npos) {
            // The text after the last comma is added even when empty, so the result has at least
            // one item and UpdateStat can call front() on it. "a,b," gives "a", "b" and "".
            parts.push_back(level_data.substr(start));
            break;
        }
        parts.push_back(level_data.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

void ConfigFighterRecord::UpdateStat() {
    const std::string asset = GetLevelData().front();
    if (auto* info = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + asset)) {
        AnimatorController = info->animatorController;
        IdleAnim = info->idleAnim;
    }
    auto* power = engine::Resources::Load<CharacterPower>("CharacterPower/" + asset);
    // The animation names set above stay when the power asset is missing, so a record can be
    // partly updated.
    if (!power) return;
    ConfigHp = power->MaxHP;
    ConfigDmg = power->TotalDamage();
    ConfigMP = power->MaxMP;
    ConfigSex = power->IsFemale;
}

// Multiplies price, numeric currency value and 1000: a price of 500 with currency value 2 gives
// 1,000,000. The 64-bit product lets the clamp see the true value, such as 4,000,000,000 for a
// price of 2,000,000, which is stored as INT_MAX.
void ConfigFighterRecord::UpdateUIInfo(int) {
    // Authored prices are small; the product is kept inside int all the same.
    long long p = static_cast<long long>(unlock_price) * static_cast<int>(price_type) * 1000;
    SortPriority = static_cast<int>(p > INT_MAX ? INT_MAX : (p < INT_MIN ? INT_MIN : p));
}

SkinItem* ConfigFighterRecord::GetDataSkin(int indexSkin) {
    if (indexSkin < 0 || indexSkin >= static_cast<int>(skinItems.size())) return nullptr;
    return &skinItems[static_cast<size_t>(indexSkin)];
}

const SkinItem* ConfigFighterRecord::GetDataSkin(int indexSkin) const {
    // Dropping const changes nothing here, since the other overload only reads the list and the
    // result becomes const again on return.
    return const_cast<ConfigFighterRecord*>(this)->GetDataSkin(indexSkin);
}

int ConfigFighterRecord::GetRandomIndexSkinNotNoel() const {
    std::vector<int> candidates;
    // Collects positions in skinItems: if only skin 1 of three is an event skin, the candidates
    // are 0 and 2.
    for (size_t i = 0; i < skinItems.size(); ++i)
        if (!skinItems[i].IsEventSkin) candidates.push_back(static_cast<int>(i));
    // An empty skin list also gives 0, for which GetDataSkin returns nullptr.
    if (candidates.empty()) return 0;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

int ConfigFighterRecord::GetMaxHPFighter() const {
    auto* power = engine::Resources::Load<CharacterPower>("CharacterPower/" + level_data);
    return power ? power->MaxHP : 0;
}

const engine::FieldTable<ConfigFighterRecord>& ConfigFighterRecord::Fields() {
    using R = ConfigFighterRecord;
    static const engine::FieldTable<R> t{
        DX_FIELD(R, name),
        DX_FIELD(R, id),
        DX_FIELD(R, level_data),
        DX_FIELD(R, unlock_price),
        DX_FIELD(R, price_type),
        DX_FIELD(R, fieldOfView),
        DX_FIELD(R, flagOffset),
        DX_FIELD(R, skinItems),
        DX_FIELD(R, materialWeapon),
        DX_FIELD(R, isCharacterMerge),
        DX_FIELD(R, isBigCharacter),
        DX_FIELD(R, hasMerge),
        DX_FIELD(R, isBoss),
        DX_FIELD(R, AnimatorController),
        DX_FIELD(R, IdleAnim),
        DX_FIELD(R, SortPriority),
        DX_FIELD(R, ConfigHp),
        DX_FIELD(R, ConfigMP),
        DX_FIELD(R, ConfigDmg),
        DX_FIELD(R, ConfigSex),
    };
    return t;
}
