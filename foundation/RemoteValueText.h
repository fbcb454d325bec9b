#pragma once
// Small total helpers for the ";"-separated remote values: split, integer and number tests in the
// invariant form, a size cap, and a clipped copy for log lines. Nothing here throws.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RemoteValueText {
public:
    // Longest remote text a parser looks at; longer values are refused as malformed.
    static constexpr size_t kMaxTextBytes = 64u * 1024u;
    // Most fields a split returns; the rest of a longer text is dropped.
    static constexpr size_t kMaxFields = 4096;

    // Every field between ";" separators, empty ones kept ("a;;b;" gives a, "", b, "").
    static std::vector<std::string_view> Split(std::string_view text, char separator = ';');
    // A 32-bit integer: optional surrounding blanks, an optional sign and decimal digits only.
    static std::optional<int> ParseInt(std::string_view text);
    // A finite decimal number in the invariant form: optional surrounding blanks and sign.
    static std::optional<float> ParseFloat(std::string_view text);
    // True when the text is within kMaxTextBytes; otherwise logs a warning naming the key.
    static bool WithinCap(std::string_view text, std::string_view key);
    // Whether JSON text nests no deeper than `limit` arrays and objects (strings skipped).
    static bool NestingWithin(std::string_view text, int limit);
    // At most 80 characters of the text, for log lines.
    static std::string Clip(std::string_view text);
};
