#pragma once
// One remote-configuration value as the SDK hands it out: its raw bytes and where it came from,
// with total conversions (a malformed value gives the type's default, nothing throws):
//   bool:   true for "true", "1", "yes" or "on" in any letter case; anything else is false.
//   int64:  a decimal integer ("+12", "-3"), or a number text with no fraction ("1e3", "7.0"),
//           within the 64-bit range; otherwise 0.
//   double: a finite decimal number text in invariant form ("." separator, exponent allowed);
//           otherwise 0. Hexadecimal, "inf" and "nan" are malformed.
//   string / bytes: the bytes as they are.
// Surrounding spaces, tabs and line breaks are ignored by the number and bool conversions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

// Static: the key is unknown (empty bytes); Remote: the activated fetched values; Default: the
// registered in-app defaults.
enum class ValueSource { Static = 0, Remote = 1, Default = 2 };
const char* ValueSourceName(ValueSource source);

class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string data, ValueSource source) : data_(std::move(data)), source_(source) {}

    ValueSource Source() const { return source_; }
    const std::string& Data() const { return data_; }

    bool AsBool() const { return ToBool(data_); }
    int64_t AsLong() const { return ToLong(data_); }
    double AsDouble() const { return ToDouble(data_); }
    const std::string& AsString() const { return data_; }
    std::vector<uint8_t> AsBytes() const { return {data_.begin(), data_.end()}; }

    static bool ToBool(std::string_view text);
    static int64_t ToLong(std::string_view text);
    static double ToDouble(std::string_view text);
    // The same conversions, with none for text that is not of the type: a bool is also false for
    // "false", "0", "no" or "off" in any letter case; anything else is not a bool.
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<int64_t> ParseLong(std::string_view text);

private:
    std::string data_;
    ValueSource source_ = ValueSource::Static;
};

}  // namespace engine::sdk
