#pragma once
// Skill templates as JSON files under "SkillNormal/" and "SkillUlti/": a root object with the skill
// class, its tag, components (colliders, particle systems, bodies) and children, and the class's
// authored fields. Enums are integers, vectors {"x":..}, templates are resource paths and child
// parts are child names (the root for ""). A file that does not fit (unknown class or field,
// wrong types, zero or negative divisors and speeds, indexes out of range, template cycles) is not
// a template: one error names the file and the problem.
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class BaseSkill;
class CharacterInfo;
class ConfigFighterRecord;
class CustomNormalSkillBoss;

class SkillTemplateLoader {
public:
    static constexpr const char* kNormalRoot = "SkillNormal/";
    static constexpr const char* kUltiRoot = "SkillUlti/";
    static constexpr const char* kBossMovesRoot = "ConfigCustomNormalSkillBoss/";

    // The template at `path` is being built now (a reference to it from inside is a cycle).
    static bool IsLoading(const std::string& path);
    // Registers the provider for both roots (again after a resources reset is fine).
    static void Register();

    // A template tree from its JSON; nullptr with `error` set when it does not fit.
    static std::unique_ptr<engine::GameObject> Build(const engine::Json& j, const std::string& path, std::string& error);

    // What a template (and the templates it spawns) needs of its owner: hit indexes and pool ids.
    struct Needs {
        std::set<int> hitIndexes;
        std::set<int> poolIds;
    };
    static void CollectNeeds(const BaseSkill* tmpl, Needs& needs);

    // Loads the fighter's normal-move projectiles, a boss's extra moves (`extraMoves`) and the
    // ultimate into the assets' per-battle fields. A move whose template is missing, broken, or
    // needs a hit record or pooled object the fighter lacks stays unloaded (disabled), with one
    // error line each; returns the lines. A non-empty `ultimatePath` (under "SkillUlti/") stands
    // for the asset's own ultimate path.
    static std::vector<std::string> LoadFighterSkills(CharacterInfo& info, const std::string& assetName,
                                                      const std::string& ultimatePath = {},
                                                      CustomNormalSkillBoss* extraMoves = nullptr);
    // Clears what LoadFighterSkills filled.
    static void UnloadFighterSkills(CharacterInfo& info, CustomNormalSkillBoss* extraMoves = nullptr);
    // A boss's extra moves ("ConfigCustomNormalSkillBoss/" + level data); null for anyone else.
    static CustomNormalSkillBoss* ExtraMovesOf(const ConfigFighterRecord& fighter);
    // The problems LoadFighterSkills would report for every fighter of the fighter table.
    static std::vector<std::string> CheckAllFighters();
};
