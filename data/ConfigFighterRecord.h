#pragma once
// A fighter of the fighter table: identity, the asset name its animation, hit-power and skill assets
// are found by, unlock price, skins and flags, plus the stats derived from its assets at load.
#include "data/AssetHandle.h"
#include "data/CurrencyType.h"
#include "data/SkinItem.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class ConfigFighterRecord {
public:
    std::string name;
    int id = 0;
    // One asset name; read as a ","-separated list of which the first item names the assets.
    std::string level_data;
    int unlock_price = 0;
    CurrencyType price_type = CurrencyType::Invalid;
    float fieldOfView = 60.f;
    float flagOffset = 2.2f;
    std::vector<SkinItem> skinItems;
    MaterialHandle materialWeapon;
    bool isCharacterMerge = false;
    bool isBigCharacter = false;
    bool hasMerge = false;
    bool isBoss = false;
    // Derived from the fighter's assets (UpdateStat) and price (UpdateUIInfo).
    std::string AnimatorController;
    std::string IdleAnim;
    int SortPriority = 0;
    int ConfigHp = 0;
    int ConfigMP = 0;
    int ConfigDmg = 0;
    bool ConfigSex = false;

    std::vector<std::string> GetLevelData() const;
    // Fills the derived stats from "CharacterInfo/<asset>" and "CharacterPower/<asset>"; a missing
    // asset leaves its stats as they are.
    void UpdateStat();
    void UpdateUIInfo(int ignored = 0);
    // The skin at `indexSkin`, or nullptr outside the list.
    SkinItem* GetDataSkin(int indexSkin);
    const SkinItem* GetDataSkin(int indexSkin) const;
    // A skin chosen uniformly among the non-event skins (0 when every skin is an event skin).
    int GetRandomIndexSkinNotNoel() const;
    // MaxHP of "CharacterPower/" + level_data; 0 when that asset is missing.
    int GetMaxHPFighter() const;

    static const engine::FieldTable<ConfigFighterRecord>& Fields();
};
