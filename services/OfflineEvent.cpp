/*
 * Flattens an event's parameter map into three parallel arrays that can be written as JSON, and
 * rebuilds the map from them. The constructor records each value's kind beside its text, and
 * GetParameters uses that kind to pick the parser. A 32-bit 7 and a 64-bit 7 are both stored as
 * "7" yet come back as their own types.
 */
#include "services/OfflineEvent.h"

#include <charconv>
#include <cmath>

namespace KivFramework::Analytics {
namespace {

using Kind = OfflineEvent::eValueType;

// A boolean has no kind of its own: true is stored as STRING with the text "True" and comes back
// as text, not as a bool.
Kind KindOf(const ParamValue& v) {
    if (v.Is<float>()) return Kind::FLOAT;
    if (v.Is<double>()) return Kind::DOUBLE;
    if (v.Is<Decimal>()) return Kind::DECIMAL;
    if (v.Is<int32_t>()) return Kind::INT;
    if (v.Is<int64_t>()) return Kind::LONG;
    return Kind::STRING;  // text and booleans
}

template <typename N>
bool ParseWhole(const std::string& text, N& out) {
    // The whole text must be used up: "12" is accepted as an integer, while "12abc" stops early
    // and is refused, as are an empty text and a number outside the range of N.
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end && !text.empty();
}

ParamValue Rebuild(Kind kind, const std::string& text) {
    switch (kind) {
        case Kind::FLOAT: {
            float f = 0;
            if (ParseWhole(text, f)) return f;
            break;
        }
        case Kind::DOUBLE: {
            double d = 0;
            if (ParseWhole(text, d)) return d;
            break;
        }
        case Kind::DECIMAL: {
            double d = 0;
            // from_chars also accepts "inf" and "nan", which are refused for a decimal, so such a
            // value stays text.
            if (ParseWhole(text, d) && std::isfinite(d)) return Decimal{d};
            break;
        }
        case Kind::INT: {
            int32_t i = 0;
            if (ParseWhole(text, i)) return i;
            break;
        }
        case Kind::LONG: {
            int64_t l = 0;
            if (ParseWhole(text, l)) return l;
            break;
        }
        case Kind::STRING: break;
    }
    return text;
}

}  // namespace

OfflineEvent::OfflineEvent(bool isNormal, std::string name, const ParameterMap* params)
    : normal(isNormal), eName(std::move(name)) {
    if (!params || params->empty()) return;
    pName.reserve(params->size());
    types.reserve(params->size());
    values.reserve(params->size());
    for (const auto& [key, value] : *params) {
        pName.push_back(key);
        types.push_back(KindOf(value));
        values.push_back(value.Text());
    }
}

ParameterMap OfflineEvent::GetParameters() const {
    ParameterMap map;
    // Arrays filled from JSON can differ in length, and stopping at the shortest keeps every index
    // valid: 3 names, 2 kinds and 3 values give two parameters.
    const size_t n = std::min({pName.size(), types.size(), values.size()});
    map.Reserve(n);
    for (size_t i = 0; i < n; ++i) map.Set(pName[i], Rebuild(types[i], values[i]));
    return map;
}

const engine::FieldTable<OfflineEvent>& OfflineEvent::Fields() {
    static const engine::FieldTable<OfflineEvent> t{engine::F("normal", &OfflineEvent::normal),
                                                    engine::F("eName", &OfflineEvent::eName),
                                                    engine::F("pName", &OfflineEvent::pName),
                                                    engine::F("types", &OfflineEvent::types),
                                                    engine::F("values", &OfflineEvent::values)};
    return t;
}

}  // namespace KivFramework::Analytics
