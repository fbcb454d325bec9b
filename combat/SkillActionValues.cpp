/*
 * Parses authored parameter text into numbers, vectors and hit indexes. The readers trim first,
 * parse into a local and write the output only on success; the vector and hit index readers build
 * on the number readers.
 */
#include "combat/SkillActionValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

std::string_view SkillActionValues::Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool SkillActionValues::ReadFloat(std::string_view text, float& out) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float v = 0.f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // Parsing must reach the end of the text: "1.5x" stops at the x and is refused.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool SkillActionValues::ReadInt(std::string_view text, int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "1.5" stops at the point and is no int; a number too large for int sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool SkillActionValues::ReadVector(std::string_view text, engine::Vector3& out) {
    engine::Vector3 v(0.f);
    int part = 0;
    size_t start = 0;
    while (part < 3) {
        const size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start);
        // "1,2" fills x and y, finds no further comma and gives (1, 2, 0). "1," fails on its empty
        // second piece, while in "1,2,3,x" the loop ends before the x is looked at.
        if (!ReadFloat(piece, v[part])) return false;
        ++part;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    out = v;
    return true;
}

bool SkillActionValues::ReadHitIndex(std::string_view text, HitDataIndexName& out) {
    static constexpr std::array<std::pair<std::string_view, HitDataIndexName>, 7> kNames = {{
        {"NONE", HitDataIndexName::NONE},
        {"ATK_COMBO_1", HitDataIndexName::ATK_COMBO_1},
        {"ATK_COMBO_2", HitDataIndexName::ATK_COMBO_2},
        {"NORMAL_MOVE", HitDataIndexName::NORMAL_MOVE},
        {"ULTI_MOVE_WAIT", HitDataIndexName::ULTI_MOVE_WAIT},
        {"ULTI_MOVE_SMALL", HitDataIndexName::ULTI_MOVE_SMALL},
        {"ULTI_MOVE_BIG", HitDataIndexName::ULTI_MOVE_BIG},
    }};
    text = Trim(text);
    // Names match exactly, case included; other text must be a number that the enum accepts.
    for (const auto& [name, value] : kNames)
        if (name == text) {
            out = value;
            return true;
        }
    int n = 0;
    if (ReadInt(text, n) && engine::EnumTraits<HitDataIndexName>::IsValid(n)) {
        out = static_cast<HitDataIndexName>(n);
        return true;
    }
    return false;
}
