#pragma once
// The HUD panels of a battle, as templates "UI/HUD/AreaP1" (the player's, with the special-move
// and ultimate buttons) and "UI/HUD/AreaP2" (the enemy's): avatar, name, the three-layer HP bar
// and its percentage, three energy segments, and the side's hit-counter area and combo-banner
// area that the battle menu hands to the opposite panel (see BattleInfo).
//
//   BattleHudTemplate::Register();
//   auto* p1 = engine::Instantiate(engine::Resources::Load<BattleInfo>(BattleHudTemplate::kAreaP1), canvas);
//   auto* p2 = ...kAreaP2...;
//   BattleHudTemplate::Cross(p1, p2);   // counters and banner crossed as the battle menu does
#include "engine/core/GameObject.h"

#include <memory>

class BattleInfo;

class BattleHudTemplate {
public:
    static constexpr const char* kAreaP1 = "UI/HUD/AreaP1";
    static constexpr const char* kAreaP2 = "UI/HUD/AreaP2";

    // Registers both templates (again after a resources reset).
    static void Register();
    // A detached panel tree; `playerSide` adds the skill buttons and the banner area.
    static std::unique_ptr<engine::GameObject> Build(bool playerSide);
    // The same panel built on `root` (given a UI rectangle when it has none).
    static BattleInfo* BuildInto(engine::GameObject* root, bool playerSide);
    // The enemy's panel writes its counter beside the player and owns the player's banner; the
    // player's panel writes beside the enemy and has no banner.
    static void Cross(BattleInfo* p1, BattleInfo* p2);
};
