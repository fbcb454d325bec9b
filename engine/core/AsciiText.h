#pragma once
// ASCII case for protocol names, schemes, hosts, codes and enumeration names: bytes outside A-Z and
// a-z are left as they are, whatever the locale.
#include <string>
#include <string_view>

namespace engine {

class AsciiText {
public:
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace engine
