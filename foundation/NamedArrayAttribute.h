#pragma once
// Editor attribute: names the entries of an array field after an enumeration's members. No effect
// on the running game.
#include <string>
#include <utility>
#include <vector>

struct NamedArrayAttribute {
    explicit NamedArrayAttribute(std::vector<std::string> enumNames) : names(std::move(enumNames)) {}
    std::vector<std::string> names;
};
