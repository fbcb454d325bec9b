/*
 * Checks whether the parameters of an event meet a configured rule and, if so, yields the name of
 * the attribution event. Build validates the text fields once, parses the comparison values and
 * selects one of three evaluation methods; ProcessEvent then just calls the selected one. Build
 * has to run again whenever the fields are filled or changed, since ProcessEvent relies on what it
 * derived.
 */
#include "services/CustomRuleEvent.h"

#include <charconv>

using KivFramework::Analytics::ParameterMap;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A 32-bit decimal integer with optional surrounding white space and sign.
bool ParseInt32(std::string_view t, int32_t& out) {
    while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so a plus is removed by hand. +-5 is refused
    // here, as the remainder would otherwise parse as -5.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') return false;
    }
    if (t.empty()) return false;
    auto res = std::from_chars(t.data(), t.data() + t.size(), out);
    // Both checks are needed: 2147483648 sets a range error, while 12abc parses as 12 and stops
    // before the end.
    return res.ec == std::errc() && res.ptr == t.data() + t.size();
}

std::optional<CustomRuleEvent::eCompareType> Operator(const std::string& text) {
    using C = CustomRuleEvent::eCompareType;
    if (text == "=") return C::Equal;
    if (text == ">") return C::More;
    if (text == "<") return C::Less;
    if (text == ">=") return C::Equal_More;
    if (text == "<=") return C::Equal_Less;
    // These last two describe a range, between two bounds or outside them, so the second does not
    // mean unequal.
    if (text == "><") return C::Inside;
    if (text == "<>") return C::Outside;
    return std::nullopt;
}

}  // namespace

// Everything derived is reset first, so a failed rebuild leaves no method selected and
// ProcessEvent matches nothing. The operator is checked only when both a parameter name and a
// value are set.
bool CustomRuleEvent::Build() {
    callbackMethod = nullptr;
    compareType = eCompareType::None;
    stringValueList.clear();
    intValueList.clear();
    if (eventName.empty() || appsflyerEventName.empty()) return false;
    if (paramName.empty()) {
        callbackMethod = &CustomRuleEvent::ProcessEventNameOnly;
        return true;
    }
    if (paramValue.empty()) {
        callbackMethod = &CustomRuleEvent::ProcessEventNameAndParamName;
        return true;
    }
    const auto op = Operator(comparisonMethod);
    if (!op) return false;
    size_t start = 0;
    for (;;) {
        // Empty pieces are kept: 5;;7 gives three. Equal can then match an empty text, while for
        // the numeric operators an empty piece makes the whole rule invalid.
        const size_t end = paramValue.find(';', start);
        stringValueList.push_back(paramValue.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (*op != eCompareType::Equal) {
        for (const auto& piece : stringValueList) {
            int32_t n = 0;
            if (!ParseInt32(piece, n)) {
                stringValueList.clear();
                intValueList.clear();
                return false;
            }
            intValueList.push_back(n);
        }
        if (*op == eCompareType::Inside || *op == eCompareType::Outside) {
            if (intValueList.size() != 2) {
                stringValueList.clear();
                intValueList.clear();
                return false;
            }
            // The bounds may come in either order: 10;5 is stored as 5, 10, which the range tests
            // rely on.
            if (intValueList[1] < intValueList[0]) std::swap(intValueList[0], intValueList[1]);
        }
    }
    compareType = *op;
    callbackMethod = &CustomRuleEvent::ProcessEventNameAndParamNameAndValue;
    return true;
}

// Looks at the parameters only; the caller has to match eventName beforehand.
std::optional<std::string> CustomRuleEvent::ProcessEvent(const ParameterMap& params) const {
    if (!callbackMethod) return std::nullopt;
    return (this->*callbackMethod)(params);
}

std::optional<std::string> CustomRuleEvent::ProcessEventNameOnly(const ParameterMap&) const {
    return appsflyerEventName;
}

std::optional<std::string> CustomRuleEvent::ProcessEventNameAndParamName(const ParameterMap& params) const {
    if (params.Contains(paramName)) return appsflyerEventName;
    return std::nullopt;
}

std::optional<std::string> CustomRuleEvent::ProcessEventNameAndParamNameAndValue(const ParameterMap& params) const {
    const auto* value = params.Find(paramName);
    if (!value) return std::nullopt;
    const std::string text = value->Text();
    // Equal compares text, so 05 does not match 5.
    if (compareType == eCompareType::Equal) {
        for (const auto& piece : stringValueList)
            if (piece == text) return appsflyerEventName;
        return std::nullopt;
    }
    int32_t v = 0;
    if (!ParseInt32(text, v)) return std::nullopt;
    bool match = false;
    // With several numbers one hit is enough: for 10;20, More matches 11 and Less matches 15.
    // Range limits are exclusive: for 5;10, Inside takes 6 to 9 and Outside takes values below 5
    // or above 10, so 5 and 10 meet neither.
    switch (compareType) {
        case eCompareType::More:
            for (int32_t n : intValueList) match = match || v > n;
            break;
        case eCompareType::Less:
            for (int32_t n : intValueList) match = match || v < n;
            break;
        case eCompareType::Equal_More:
            for (int32_t n : intValueList) match = match || v >= n;
            break;
        case eCompareType::Equal_Less:
            for (int32_t n : intValueList) match = match || v <= n;
            break;
        case eCompareType::Inside: match = intValueList[0] < v && v < intValueList[1]; break;
        case eCompareType::Outside: match = v < intValueList[0] || v > intValueList[1]; break;
        case eCompareType::Equal:
        case eCompareType::None: break;
    }
    if (match) return appsflyerEventName;
    return std::nullopt;
}

// compareType and the value lists are left out because Build derives them.
const engine::FieldTable<CustomRuleEvent>& CustomRuleEvent::Fields() {
    static const engine::FieldTable<CustomRuleEvent> t{engine::F("eventName", &CustomRuleEvent::eventName),
                                                       engine::F("paramName", &CustomRuleEvent::paramName),
                                                       engine::F("paramValue", &CustomRuleEvent::paramValue),
                                                       engine::F("comparisonMethod", &CustomRuleEvent::comparisonMethod),
                                                       engine::F("appsflyerEventName", &CustomRuleEvent::appsflyerEventName)};
    return t;
}
