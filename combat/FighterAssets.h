#pragma once
// What a fighter needs from the resources, registered in one place: the loaders of the clip
// tables and model files, the model prefabs under "Prefabs/Characters/Vexo/", the rigs
// "Characters/PLAYER", "Characters/NPC" and "Characters/BOSS", the pooled effect templates and the
// combat layers ("PLAYER", "NPC", "PLAYER-SKILL", "NPC-SKILL", "MAP", "WALL").
#include <string>

class FighterAssets {
public:
    // Cheap to call again (after a resources or engine reset). Needs DataAssets::RegisterLoaders
    // for the fighter data and catalogues.
    static void Register();

    static constexpr int kLayerPlayer = 8;
    static constexpr int kLayerNpc = 9;
    static constexpr int kLayerPlayerSkill = 10;
    static constexpr int kLayerNpcSkill = 11;
    static constexpr int kLayerMap = 12;
    static constexpr int kLayerWall = 13;

    static constexpr float kGravityPerStep = -4.9f;

    static constexpr const char* kPlayerRig = "Characters/PLAYER";
    static constexpr const char* kNpcRig = "Characters/NPC";
    static constexpr const char* kBossRig = "Characters/BOSS";
};
