/*
 * Turns a boxed parameter value into text by visiting the type the variant holds. OfflineEvent
 * stores this text and parses it again later.
 */
#include "services/ParameterMap.h"

#include <charconv>
#include <cmath>

namespace KivFramework::Analytics {
namespace {

// Kept generic so that a float is not widened first: 0.1f gives "0.1", whereas its value as a
// double would need many more digits.
template <typename F>
std::string FloatText(F v) {
    // Handled before to_chars, which has its own spellings such as "inf".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, res.ptr);
}

}  // namespace

std::string ParamValue::Text() const {
    struct V {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FloatText(f); }
        std::string operator()(double d) const { return FloatText(d); }
        std::string operator()(Decimal d) const { return FloatText(d.value); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    };
    return std::visit(V{}, v_);
}

}  // namespace KivFramework::Analytics
