/*
 * Percent-encodes and decodes text, and splits a URL into parts that callers can test. The pair
 * functions run each key and value through the single-string ones, and IsHttpsOrLoopback judges
 * what Parse returns with the help of IsLoopbackHost. No state is kept between calls. Malformed
 * input comes back as an empty optional, as false or as unchanged characters, depending on the
 * function.
 */
#include "engine/net/Url.h"

#include "engine/core/AsciiText.h"

#include <arpa/inet.h>

#include <cctype>

namespace engine {
namespace {

// Spelled out as ASCII ranges, so the locale has no say and bytes from 0x80 up, such as those of
// UTF-8 letters, get escaped.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Url::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        // The shift below needs an unsigned value: byte 0xE9 gives 14 and 9, hence %E9, while a
        // negative char would index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Url::PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs two more characters, so a lone "%4" at the end is copied as it stands.
        // "%41" gives 4 * 16 + 1 = 65, which is 'A', and the extra 2 on i skips its digits.
        if (c == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::string Url::EncodePairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [k, v] : pairs) {
        // A written pair leaves at least its '=' in out, so this test holds even after an empty
        // key and value.
        if (!out.empty()) out += '&';
        out += PercentEncode(k);
        out += '=';
        out += PercentEncode(v);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> Url::DecodePairs(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    // The last segment sets start to size + 1, which ends the loop. A trailing '&' leads to one
    // more, empty segment at start == size.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view seg = text.substr(start, end - start);
        if (!seg.empty()) {
            // Splitting comes before decoding, so an escaped %26 or %3D stays inside its key or
            // value. The first '=' splits: "a=b=c" gives "a" and "b=c".
            const size_t eq = seg.find('=');
            if (eq == std::string_view::npos)
                out.emplace_back(PercentDecode(seg, true), "");
            else
                out.emplace_back(PercentDecode(seg.substr(0, eq), true),
                                 PercentDecode(seg.substr(eq + 1), true));
        }
        start = end + 1;
    }
    return out;
}

std::optional<Url::Parts> Url::Parse(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    Parts p;
    p.scheme = AsciiText::ToLower(url.substr(0, colon));
    for (char c : p.scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    std::string_view rest = url.substr(colon + 3);
    const size_t pathStart = rest.find_first_of("/?#");
    // Cutting the authority off first keeps a ':' or '@' in the path or query out of the checks
    // below.
    std::string_view authority = rest.substr(0, pathStart);
    p.path = pathStart == std::string_view::npos ? std::string() : std::string(rest.substr(pathStart));
    // User info is never expected in our URLs; a URL carrying it names another host than it seems to.
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view hostPort = authority;
    std::string_view portText;
    // Brackets keep the colons of an IPv6 address apart from the port's: "[::1]:8080" gives host
    // "::1" and port text "8080".
    if (!hostPort.empty() && hostPort.front() == '[') {
        const size_t close = hostPort.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        p.host = AsciiText::ToLower(hostPort.substr(1, close - 1));
        std::string_view after = hostPort.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        const size_t c = hostPort.rfind(':');
        if (c != std::string_view::npos) {
            portText = hostPort.substr(c + 1);
            hostPort = hostPort.substr(0, c);
        }
        p.host = AsciiText::ToLower(hostPort);
    }
    if (p.host.empty()) return std::nullopt;
    if (!portText.empty()) {
        int port = 0;
        for (char c : portText) {
            if (c < '0' || c > '9') return std::nullopt;
            port = port * 10 + (c - '0');
            // Testing after each digit keeps port at 655359 or less, so a long run of digits
            // cannot overflow the int.
            if (port > 65535) return std::nullopt;
        }
        p.port = port;
    }
    return p;
}

bool Url::IsLoopbackHost(std::string_view host) {
    const std::string h = AsciiText::ToLower(host);
    if (h == "localhost" || h == "::1") return true;
    in_addr addr{};
    if (inet_pton(AF_INET, h.c_str(), &addr) == 1) return (ntohl(addr.s_addr) >> 24) == 127;
    return false;
}

bool Url::IsHttpsOrLoopback(std::string_view url) {
    auto p = Parse(url);
    if (!p) return false;
    if (p->scheme == "https") return true;
    return p->scheme == "http" && IsLoopbackHost(p->host);
}

}  // namespace engine
