#pragma once
// The skill template classes of the scripted, melee, charge, spawn and cut-scene skills, as the
// skill template loader reads them: each class's authored fields (values, child parts by name,
// the cut-scene's timeline by resource path), with the checks a template must pass.
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

#include <set>
#include <string>

class BaseSkill;

class ScriptedSkillClasses {
public:
    static bool Knows(const std::string& cls);
    // Tells the ultimate state, the battle manager and the skills about cut-scene ultimates and
    // activation ids (where unset).
    static void InstallHooks();
    // A new skill of class `cls` on `root` with its fields read; nullptr (and `error`) when the
    // fields do not fit. Every field name read goes into `known`.
    static BaseSkill* Make(const std::string& cls, engine::GameObject& root, const engine::Json& fields, std::string& error,
                           std::set<std::string>& known);
    // The hit indexes and pooled object ids a template of these classes needs of its owner.
    static void CollectNeeds(const BaseSkill* tmpl, std::set<int>& hitIndexes, std::set<int>& poolIds);
};
