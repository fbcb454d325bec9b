#pragma once
// One fighter's saved state: owned or not, owned for free, the trial flag, how often the hub showed
// it, the selected skin and one unlocked flag per skin. Stored under the keys "_Id", "_IsUnlock",
// "_numberShowInMain", "_isTry", "_CurrentSkin", "_StatusSkin", "_IsFree".
#include "engine/core/JsonFwd.h"

#include <vector>

class CharacterSaveInfo {
public:
    bool IsUnlock = false;
    // How often the fighter was presented in the hub.
    int NumberShowInMain = 0;
    bool IsTry = false;
    // The selected skin index, -1 until one is selected.
    int CurrentSkin = -1;
    // Unlocked because the fighter table (or the remote price override) makes it free.
    bool IsFree = false;

    // An entry read from the save keeps what was stored.
    CharacterSaveInfo() = default;
    // A new entry with one locked flag per skin of the fighter's record in the working fighter table
    // (none when the table has no such fighter).
    explicit CharacterSaveInfo(int id);

    int Id() const { return id_; }
    int LevelHp() const { return 1; }
    int LevelDmg() const { return 1; }
    const std::vector<bool>& StatusSkin() const { return statusSkin_; }

    // Makes the skin flags exactly `length` long: existing flags stay, new ones are false, surplus
    // ones go from the end.
    void AddStatusSkin(int length);
    // The skin's flag; false outside the list.
    bool IsUnlockSkin(int index) const;
    // Sets the skin's flag and, with hasChangeSkin, selects it. An index outside the list changes
    // nothing and returns false.
    bool UnlockSkin(int index, bool hasChangeSkin);

    bool operator==(const CharacterSaveInfo&) const = default;

    static const engine::FieldTable<CharacterSaveInfo>& Fields();

private:
    int id_ = 0;
    std::vector<bool> statusSkin_;
};
