/*
 * Prints the ids and names a battle accepts and turns a typed name into an id, both from the
 * packaged data tables. Print sets the content root, registers the loaders and only then loads a
 * table, because a load depends on both. The fighter table is loaded first and handed to the level
 * listing, which looks up enemy names in it. The printing helpers only read their table and write
 * to the stream they get; a table that does not load ends the run with one message and code 4.
 */
#include "app/ChoiceList.h"

#include "data/ConfigAI.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMap.h"
#include "data/DataAssets.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace {

// The sizes are compared first because std::equal with three iterators reads as many characters of
// b as a has. The casts to unsigned char matter: std::tolower is undefined for negative values
// other than EOF.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

const char* LevelKind(EnemyLevelType t) {
    switch (t) {
        case EnemyLevelType::Boss: return "boss";
        case EnemyLevelType::Saved: return "milestone";
        case EnemyLevelType::Saved_Cash: return "milestone, cash";
        case EnemyLevelType::Cash: return "cash";
        case EnemyLevelType::Normal: break;
    }
    return "normal";
}

// A missing record becomes a text instead of an error, so one level that names an unknown fighter
// does not stop the listing.
std::string FighterName(const ConfigFighter& fighters, int id) {
    const ConfigFighterRecord* r = fighters.GetRecord(id);
    return r ? r->name : "not in the fighter table";
}

void Fighters(const ConfigFighter& t, std::ostream& out) {
    out << "fighters (--p1, --p2: id or name):\n";
    for (const ConfigFighterRecord& r : t.records)
        out << "  " << r.id << "  " << r.name << (r.isBoss ? "  (boss)" : "") << ", " << r.skinItems.size()
            << (r.skinItems.size() == 1 ? " skin" : " skins") << "\n";
}

void Maps(const ConfigMap& t, std::ostream& out) {
    out << "maps (--map: id or name):\n";
    for (const ConfigMapItem& r : t.records) out << "  " << r.id << "  " << r.nameMap << "\n";
}

void Levels(const ConfigEnemy& t, const ConfigFighter& fighters, std::ostream& out) {
    out << "story levels (--level):\n";
    for (size_t i = 0; i < t.records.size(); ++i) {
        const ConfigEnemyRecord& r = t.records[i];
        const bool boss = r.TypeLevel == EnemyLevelType::Boss;
        // A boss level uses EnemyBoss when it is above 0 and falls back to EnemyId otherwise:
        // EnemyBoss 0 with EnemyId 7 lists fighter 7. If the chosen id is 0 or less, the line says
        // the enemy is drawn at random.
        const int enemy = boss && r.EnemyBoss > 0 ? r.EnemyBoss : r.EnemyId;
        // Levels are counted from 1 as --level counts them, so record 0 prints as level 1.
        out << "  " << i + 1 << "  " << LevelKind(r.TypeLevel) << ", enemy "
            << (enemy > 0 ? std::to_string(enemy) + " " + FighterName(fighters, enemy)
                          : std::string(boss ? "a boss drawn at random" : "drawn at random"))
            << ", AI profile " << r.indexConfigAI << "\n";
    }
}

void Profiles(const ConfigAI& t, std::ostream& out) {
    out << "AI profiles (--ai):\n";
    for (const ConfigAIRecord& r : t.records) {
        out << "  " << r.id << "  difficulty " << r.diffcult << ", attacks " << r.melee_rate << "%, defends "
            << r.defend_rate << "%, special " << r.normal_skill_rate << "%, ultimate " << r.ultimate_skill_rate
            << "%, thinks every " << Fixed(r.think_delay) << " s\n";
    }
}

}  // namespace

// The first match in table order wins, so of two names that differ only in case the later one
// cannot be reached by name.
std::optional<int> ChoiceList::FighterId(const ConfigFighter& table, const std::string& name) {
    for (const ConfigFighterRecord& r : table.records)
        if (SameName(r.name, name)) return r.id;
    return std::nullopt;
}

std::optional<int> ChoiceList::MapId(const ConfigMap& table, const std::string& name) {
    for (const ConfigMapItem& r : table.records)
        if (SameName(r.nameMap, name)) return r.id;
    return std::nullopt;
}

int ChoiceList::Print(const ListOptions& options, std::ostream& out, std::ostream& err) {
    // Has to come before the first Load; an empty option leaves the current root in place.
    if (!options.resourcesDir.empty()) engine::Resources::SetRoot(options.resourcesDir);
    DataAssets::RegisterLoaders();
    // The loader has logged why.
    auto missing = [&](const char* table) {
        err << "fuseclash list: the table " << table << " cannot be read from " << engine::Resources::Root().string()
            << "\n";
        return 4;
    };
    // Loaded whatever is listed, so without the fighter table even the maps and AI listings end
    // with code 4.
    const ConfigFighter* fighters = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
    if (!fighters) return missing("DataTable/ConfigFighter");
    if (options.what == "fighters") {
        Fighters(*fighters, out);
    } else if (options.what == "maps") {
        const ConfigMap* maps = DataAssets::Load<ConfigMap>("DataTable/ConfigMap");
        if (!maps) return missing("DataTable/ConfigMap");
        Maps(*maps, out);
    } else if (options.what == "levels") {
        const ConfigEnemy* levels = DataAssets::Load<ConfigEnemy>("DataTable/ConfigEnemy");
        if (!levels) return missing("DataTable/ConfigEnemy");
        Levels(*levels, *fighters, out);
    } else {
        // This branch takes whatever word is left; the command line's own check lets only "ai" get
        // this far.
        const ConfigAI* ai = DataAssets::Load<ConfigAI>("DataTable/ConfigAI");
        if (!ai) return missing("DataTable/ConfigAI");
        Profiles(*ai, out);
    }
    return 0;
}
