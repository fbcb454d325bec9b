/*
 * Folds case one byte at a time through two helpers, so copies keep the input's length and
 * comparing allocates nothing.
 */
#include "engine/core/AsciiText.h"

namespace engine {
namespace {
// 'G' (71) is 6 past 'A', giving 'g' (103).
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string AsciiText::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

std::string AsciiText::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Upper(c);
    return out;
}

bool AsciiText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Also keeps b[i] in range below; two empty texts compare equal.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace engine
