#include "state/GlobalInfo.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"

std::string GlobalInfo::GetNameFighter(int id) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    const ConfigFighterRecord* r = table ? table->GetRecord(id) : nullptr;
    return r ? r->name : std::string();
}

int GlobalInfo::GetCharIdAndIndexSkin(const std::string& skinName, int& fighterId) {
    fighterId = 0;
    const ConfigFighter* table = ConfigDataManager::configFighter;
    if (!table || skinName.empty() || skinName == "None") return 0;
    for (const auto& r : table->records) {
        if (skinName.compare(0, r.name.size(), r.name) != 0) continue;
        fighterId = r.id;
        for (size_t i = 0; i < r.skinItems.size(); ++i)
            if (r.skinItems[i].Name == skinName) return static_cast<int>(i);
        return 0;
    }
    return 0;
}
