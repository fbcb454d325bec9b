#pragma once
// URL helpers of the network layer: RFC 3986 percent-encoding, form bodies, and the parts of a URL
// the game checks before it sends anything (scheme, host, loopback).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Url {
public:
    struct Parts {
        std::string scheme;  // lower case
        std::string host;    // lower case, without IPv6 brackets
        int port = 0;        // 0 when the URL names none
        std::string path;    // with the query, as written
    };

    // Every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) becomes %XX (upper-case hex).
    static std::string PercentEncode(std::string_view text);
    // Decodes %XX and, when plusIsSpace, '+' as a space; malformed escapes stay as they are.
    static std::string PercentDecode(std::string_view text, bool plusIsSpace);
    // key=value pairs joined by '&', keys and values percent-encoded, order kept.
    static std::string EncodePairs(const std::vector<std::pair<std::string, std::string>>& pairs);
    // The reverse of EncodePairs ('+' read as a space); empty segments are skipped.
    static std::vector<std::pair<std::string, std::string>> DecodePairs(std::string_view text);

    // std::nullopt when the text is not an absolute URL with a scheme and a host.
    static std::optional<Parts> Parse(std::string_view url);
    // localhost, 127.0.0.0/8 and ::1.
    static bool IsLoopbackHost(std::string_view host);
    // The rule for anything that carries the player's data: https, or plain http to loopback only.
    static bool IsHttpsOrLoopback(std::string_view url);
};

}  // namespace engine
