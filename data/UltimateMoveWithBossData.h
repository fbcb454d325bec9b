#pragma once
// An ultimate used against bosses instead of the fighter's own: a boss id (negative: any boss) and
// the path of the ultimate under "SkillUlti/".
#include "engine/core/JsonFwd.h"

#include <string>

class UltimateMoveWithBossData {
public:
    int idCharacterBoss = 0;
    std::string ultimateMoveWithBossDataPath;

    static const engine::FieldTable<UltimateMoveWithBossData>& Fields();
};
