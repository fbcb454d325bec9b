#pragma once
// `fuseclash list fighters|maps|levels|ai`: what a battle can be given, with ids and names, read
// from the packaged tables (the data folder is not touched). The battle command finds fighters and
// maps by name through the same lookups.
#include "app/ListOptions.h"

#include <optional>
#include <ostream>
#include <string>

class ConfigFighter;
class ConfigMap;

class ChoiceList {
public:
    // 0 after printing; 4 when the content folder or the table is missing.
    static int Print(const ListOptions& options, std::ostream& out, std::ostream& err);
    // The id of the fighter or map of that name, matched without regard to case.
    static std::optional<int> FighterId(const ConfigFighter& table, const std::string& name);
    static std::optional<int> MapId(const ConfigMap& table, const std::string& name);
};
