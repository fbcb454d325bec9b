#pragma once
// The trial heroes ("DataTable/ConfigTryHeroNew"), keyed by id, with the story levels at which the
// trial popup is due.
#include "data/DxDataTable.h"
#include "data/TryHeroNewRecord.h"

#include <vector>

class ConfigTryHeroNew : public DxDataTable<TryHeroNewRecord> {
public:
    std::vector<int> listLevelShow;
    int levelBeginShowLoop = 0;
    int stepLevelShowAgain = 0;
    std::vector<int> listTryHeroNew;  // current candidates, rebuilt by HasHeroTryNew; not stored

    ConfigTryHeroNew() : DxDataTable("id") {}

    // Whether the trial popup is due at the player's story level; marks the level as shown when it is.
    bool IsShowPopupTryHeroNew() const;
    // Rebuilds the candidates (trial records whose fused hero the player lacks) and tells whether
    // there are any.
    bool HasHeroTryNew();
    // A candidate drawn uniformly, or -1 when there is none.
    int GetRandomHeroTry() const;

    static const engine::FieldTable<ConfigTryHeroNew>& Fields();
};
