#pragma once
// One event kept in the offline buffer while the installation id is not known: its name, whether
// it is an ordinary event or an attribution event, and its parameters as parallel arrays of names,
// value kinds and value texts (numbers in invariant shortest round-trip form).
#include "engine/core/Json.h"
#include "services/ParameterMap.h"

#include <string>
#include <vector>

namespace KivFramework::Analytics {

class OfflineEvent {
public:
    enum class eValueType { STRING = 0, FLOAT = 1, DOUBLE = 2, DECIMAL = 3, INT = 4, LONG = 5 };

    bool normal = true;
    std::string eName;
    std::vector<std::string> pName;
    std::vector<eValueType> types;
    std::vector<std::string> values;

    OfflineEvent() = default;
    // An event without parameters, or with an empty map, keeps empty arrays.
    OfflineEvent(bool isNormal, std::string name, const ParameterMap* params);

    // The stored parameters as a map: numbers parsed back as their kind, a text that no longer
    // parses (and every STRING) as the text itself.
    ParameterMap GetParameters() const;
    // The three arrays have one entry per parameter.
    bool IsConsistent() const { return pName.size() == types.size() && pName.size() == values.size(); }

    static const engine::FieldTable<OfflineEvent>& Fields();
};

}  // namespace KivFramework::Analytics

template <>
struct engine::EnumTraits<KivFramework::Analytics::OfflineEvent::eValueType> {
    static bool IsValid(long long v) { return v >= 0 && v <= 5; }
};
