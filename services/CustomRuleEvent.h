#pragma once
// One remotely configured attribution rule: when the game event "eventName" is sent and its
// parameters meet the rule's condition, the attribution event "appsflyerEventName" is sent too.
// The condition is none (every occurrence), the presence of "paramName", or a comparison of that
// parameter's value with "paramValue" (";"-separated) by "comparisonMethod".
#include "engine/core/Json.h"
#include "services/ParameterMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CustomRuleEvent {
public:
    enum class eCompareType { None = 0, Equal = 1, More = 2, Less = 3, Equal_More = 4, Equal_Less = 5, Inside = 6, Outside = 7 };
    // The attribution event name when the rule matches the map, else none.
    using process_event_method = std::optional<std::string> (CustomRuleEvent::*)(const KivFramework::Analytics::ParameterMap&) const;

    std::string eventName;
    std::string paramName;
    std::string paramValue;
    std::string comparisonMethod;
    std::string appsflyerEventName;

    eCompareType compareType = eCompareType::None;
    std::vector<std::string> stringValueList;
    std::vector<int32_t> intValueList;

    // True when the rule is valid; chooses the evaluation.
    bool Build();
    // Never matches an unbuilt or invalid rule.
    std::optional<std::string> ProcessEvent(const KivFramework::Analytics::ParameterMap& params) const;

    static const engine::FieldTable<CustomRuleEvent>& Fields();

private:
    std::optional<std::string> ProcessEventNameOnly(const KivFramework::Analytics::ParameterMap& params) const;
    std::optional<std::string> ProcessEventNameAndParamName(const KivFramework::Analytics::ParameterMap& params) const;
    std::optional<std::string> ProcessEventNameAndParamNameAndValue(
        const KivFramework::Analytics::ParameterMap& params) const;

    process_event_method callbackMethod = nullptr;
};
