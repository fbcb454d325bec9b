/*
 * Keeps one fighter's skin flags and ties the entry to its save keys; the length of the flag list
 * decides which skin indexes are accepted, and unlocking never grows it.
 */
#include "state/CharacterSaveInfo.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"

CharacterSaveInfo::CharacterSaveInfo(int id) : id_(id) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    const ConfigFighterRecord* r = table ? table->GetRecord(id) : nullptr;
    if (r) statusSkin_.assign(r->skinItems.size(), false);
}

// A negative length counts as 0 and empties the list.
void CharacterSaveInfo::AddStatusSkin(int length) { statusSkin_.resize(length > 0 ? static_cast<size_t>(length) : 0, false); }

// The sign test comes before the cast, because -1 as size_t would turn into a huge index.
bool CharacterSaveInfo::IsUnlockSkin(int index) const {
    return index >= 0 && static_cast<size_t>(index) < statusSkin_.size() && statusSkin_[static_cast<size_t>(index)];
}

bool CharacterSaveInfo::UnlockSkin(int index, bool hasChangeSkin) {
    if (index < 0 || static_cast<size_t>(index) >= statusSkin_.size()) return false;
    statusSkin_[static_cast<size_t>(index)] = true;
    if (hasChangeSkin) CurrentSkin = index;
    return true;
}

const engine::FieldTable<CharacterSaveInfo>& CharacterSaveInfo::Fields() {
    using C = CharacterSaveInfo;
    // Entries already saved are found by these strings, so a renamed key would lose its stored
    // value.
    static const engine::FieldTable<C> t{
        engine::F("_Id", &C::id_),
        engine::F("_IsUnlock", &C::IsUnlock),
        engine::F("_numberShowInMain", &C::NumberShowInMain),
        engine::F("_isTry", &C::IsTry),
        engine::F("_CurrentSkin", &C::CurrentSkin),
        engine::F("_StatusSkin", &C::statusSkin_),
        engine::F("_IsFree", &C::IsFree),
    };
    return t;
}
