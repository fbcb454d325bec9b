/*
 * Checks the URL helpers as pure text functions, without a server or an engine fixture. Encoding
 * and decoding are compared with exact strings, parsing field by field, and the https-or-loopback
 * rule with a table of accepted and refused URLs.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

using engine::Url;

TEST(Url, PercentEncodeKeepsOnlyUnreservedBytes) {
    // Escapes work on bytes, with upper-case hex: the two UTF-8 bytes of one accented letter
    // become two escapes. The case with a zero byte gives its length explicitly, as a plain
    // literal would end at that byte.
    const std::pair<std::string, std::string> cases[] = {
        {"bbb", "bbb"},
        {"a-b_c.d~e09AZ", "a-b_c.d~e09AZ"},
        {"a b", "a%20b"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"and:", "and%3A"},
        {"+/%", "%2B%2F%25"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\n", 2), "%00%0A"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Url::PercentEncode(in), out) << in;
}

TEST(Url, PairsRoundTripInOrder) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"leaderboard", "bbb"}, {"skip", "0"}, {"odd key", "a&b=c"}, {"empty", ""}};
    const std::string text = Url::EncodePairs(pairs);
    EXPECT_EQ(text, "leaderboard=bbb&skip=0&odd%20key=a%26b%3Dc&empty=");
    EXPECT_EQ(Url::DecodePairs(text), pairs);
    // Forms from other clients: '+' is a space, bad escapes stay as written, empty segments go.
    const std::vector<std::pair<std::string, std::string>> decoded = {{"a b", "x%zz"}, {"c", ""}};
    EXPECT_EQ(Url::DecodePairs("a+b=x%zz&&c"), decoded);
    EXPECT_EQ(Url::PercentDecode("100%", false), "100%");
}

TEST(Url, ParseAndTheLoopbackRule) {
    // Scheme and host come back in lower case, and the path keeps its query.
    auto p = Url::Parse("HTTPS://Api.Example.com:8443/v1/x?y=1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->scheme, "https");
    EXPECT_EQ(p->host, "api.example.com");
    EXPECT_EQ(p->port, 8443);
    EXPECT_EQ(p->path, "/v1/x?y=1");
    auto v6 = Url::Parse("http://[::1]:99/");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host, "::1");
    EXPECT_FALSE(Url::Parse("no scheme"));
    EXPECT_FALSE(Url::Parse("http://"));
    // Ports end at 65535.
    EXPECT_FALSE(Url::Parse("http://host:99999/"));
    EXPECT_FALSE(Url::Parse("http://user@127.0.0.1/"));

    const std::pair<const char*, bool> cases[] = {
        {"https://backend.example.com", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.8.9.10", true},
        {"http://localhost:1", true},
        {"http://[::1]:1/", true},
        {"http://backend.example.com", false},
        {"http://0.0.0.0:80", false},
        {"http://128.0.0.1", false},
        {"http://127.0.0.1.example.com", false},
        {"ftp://127.0.0.1", false},
        {"", false},
        {"/register", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Url::IsHttpsOrLoopback(url), ok) << url;
}
