// The remote attribution rules are outside input: any text builds a table or nothing, and every
// rule in it evaluates any parameters without trouble.
#include "services/TrackingManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using KivFramework::Analytics::ParameterMap;
using KivFramework::Analytics::TrackingManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t dropped = 0;
    const auto table = TrackingManager::ParseCustomRules(text, &dropped);
    // Refusing the whole text is an accepted outcome; the checks below apply only to a table that
    // was built.
    if (!table) return 0;
    // The samples cover missing parameters, numbers given as text, the lowest 32-bit integer, a
    // value too wide for 32 bits, and the raw input itself as a parameter.
    const ParameterMap samples[] = {
        {},
        {{"level", 5}, {"result", "win"}, {"day", 1}},
        {{"level", "-2147483648"}, {"p", 2.5f}, {"q", true}, {"r", 1LL << 40}},
        {{"level", text}},
    };
    for (const auto& [name, rules] : *table) {
        // A name may appear in the table only with at least one rule.
        if (rules.empty()) std::abort();
        for (const auto& rule : rules) {
            if (rule.eventName != name || rule.appsflyerEventName.empty()) std::abort();
            // Range comparisons read two bounds, lower first, so a list such as {5, 2} or {5} must
            // not get through parsing.
            if ((rule.compareType == CustomRuleEvent::eCompareType::Inside ||
                 rule.compareType == CustomRuleEvent::eCompareType::Outside) &&
                (rule.intValueList.size() != 2 || rule.intValueList[0] > rule.intValueList[1]))
                std::abort();
            for (const auto& params : samples) {
                const auto fired = rule.ProcessEvent(params);
                // A rule may stay silent, but when it fires it must give its own target event
                // name.
                if (fired && *fired != rule.appsflyerEventName) std::abort();
            }
        }
    }
    return 0;
}
