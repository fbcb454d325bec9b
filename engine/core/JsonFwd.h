#pragma once
// The names of the JSON types without the JSON library, for headers that only declare functions
// taking or returning JSON values or a record's field table; also the enumeration traits and the
// nesting check. engine/core/Json.h has the rest.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

struct ReadErrors;
template <typename T>
class FieldTable;

// Whether the array/object nesting of JSON text, counted outside strings, stays within maxDepth.
// Checked before parsing, since deep input would exhaust the stack of recursive readers.
bool JsonNestingWithin(std::string_view text, size_t maxDepth);

// Enumerations are stored as integers. Specialise to refuse unknown values (they keep the default).
template <typename E>
struct EnumTraits {
    static bool IsValid(long long) { return true; }
};

}  // namespace engine
