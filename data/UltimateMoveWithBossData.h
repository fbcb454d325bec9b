#pragma once
// An ultimate used against bosses instead of the fighter's own: a boss id (negative: any boss) and
// the path of the ultimate under "SkillUlti/".
#include "data/DataField.h"

#include <string>

class UltimateMoveWithBossData {
public:
    int idCharacterBoss = 0;
    std::string ultimateMoveWithBossDataPath;

    static const engine::FieldTable<UltimateMoveWithBossData>& Fields() {
        static const engine::FieldTable<UltimateMoveWithBossData> t{
            DX_FIELD(UltimateMoveWithBossData, idCharacterBoss),
            DX_FIELD(UltimateMoveWithBossData, ultimateMoveWithBossDataPath)};
        return t;
    }
};
