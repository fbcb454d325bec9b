/*
 * Walks JSON text with one forward cursor and hands values over as they are met. A value read goes
 * through Peek, which skips white space and picks the kind from one character; a scan then finds
 * the end of a number or string before it is converted. Cursor, depth and failed flag are shared
 * state: after a Fail, Peek answers Invalid, so later reads fail too. Containers need a Begin
 * call, then a Next loop in which the caller consumes exactly one value per turn.
 */
#include "services/JsonReader.h"

#include "engine/core/Utf8.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace KivFramework::Server {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives 0 to 15 for a hex digit of either case, and -1 otherwise, which Decode's read4 turns into
// a failure.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void JsonReader::SkipSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        // Just the four characters JSON counts as white space; isspace would also accept others,
        // such as a vertical tab.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

bool JsonReader::Expect(char c) {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
        ++pos_;
        return true;
    }
    return Fail();
}

bool JsonReader::AtEnd() {
    SkipSpace();
    // The failed flag is tested as well, so a reader that broke on the last character does not
    // pass as finished. Trailing text, as in "{} x", gives false without marking the reader
    // failed.
    return !failed_ && pos_ == text_.size();
}

JsonReader::Kind JsonReader::Peek() {
    // This makes a failure stick: the value readers and Begin calls ask Peek first, so none of
    // them moves on after an error.
    if (failed_) return Kind::Invalid;
    SkipSpace();
    if (pos_ >= text_.size()) return Kind::Invalid;
    switch (text_[pos_]) {
        case 'n':
            return Kind::Null;
        case 't':
        case 'f':
            return Kind::Bool;
        case '"':
            return Kind::String;
        case '[':
            return Kind::Array;
        case '{':
            return Kind::Object;
        default:
            return (text_[pos_] == '-' || IsDigit(text_[pos_])) ? Kind::Number : Kind::Invalid;
    }
}

bool JsonReader::ReadNull() {
    // Peek has to run first, because it moves pos_ past white space before substr looks at it. It
    // judged by the "n" alone, so the whole word is compared here; a cut-off "nul" is shorter and
    // does not match.
    if (Peek() != Kind::Null || text_.substr(pos_, 4) != "null") return Fail();
    pos_ += 4;
    return true;
}

bool JsonReader::ReadBool(bool& out) {
    if (Peek() != Kind::Bool) return Fail();
    if (text_.substr(pos_, 4) == "true") {
        pos_ += 4;
        out = true;
        return true;
    }
    if (text_.substr(pos_, 5) == "false") {
        pos_ += 5;
        out = false;
        return true;
    }
    return Fail();
}

// Finds the longest number by JSON's grammar and moves pos_ only on success. A leading zero ends
// the integer part: "012" yields the token "0", and the "1" left behind fails at the next comma,
// bracket or end check.
bool JsonReader::ScanNumber(std::string_view& token) {
    if (Peek() != Kind::Number) return Fail();
    const size_t start = pos_;
    size_t i = pos_;
    if (text_[i] == '-') ++i;
    if (i >= text_.size()) return Fail();
    if (text_[i] == '0') {
        ++i;
    } else if (IsDigit(text_[i])) {
        while (i < text_.size() && IsDigit(text_[i])) ++i;
    } else {
        return Fail();
    }
    if (i < text_.size() && text_[i] == '.') {
        ++i;
        if (i >= text_.size() || !IsDigit(text_[i])) return Fail();
        while (i < text_.size() && IsDigit(text_[i])) ++i;
    }
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
        ++i;
        if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
        if (i >= text_.size() || !IsDigit(text_[i])) return Fail();
        while (i < text_.size() && IsDigit(text_[i])) ++i;
    }
    token = text_.substr(start, i - start);
    pos_ = i;
    return true;
}

bool JsonReader::ReadNumberText(std::string& out) {
    std::string_view token;
    if (!ScanNumber(token)) return false;
    out.assign(token);
    return true;
}

bool JsonReader::ReadDouble(double& out) {
    std::string_view token;
    if (!ScanNumber(token)) return false;
    double v = 0;
    const auto res = std::from_chars(token.data(), token.data() + token.size(), v);
    // Values outside the range of double are refused, and out keeps its old value on failure.
    if (res.ec != std::errc() || !std::isfinite(v)) return Fail();
    out = v;
    return true;
}

bool JsonReader::ReadInt32(int32_t& out) {
    std::string_view token;
    if (!ScanNumber(token)) return false;
    // Plain integers go through long long, so the range test sees the exact value: 3000000000
    // parses but is then refused. Longer digit runs that overflow long long fail through res.ec.
    if (token.find_first_of(".eE") == std::string_view::npos) {
        long long v = 0;
        const auto res = std::from_chars(token.data(), token.data() + token.size(), v);
        if (res.ec != std::errc() || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max())
            return Fail();
        out = static_cast<int32_t>(v);
        return true;
    }
    double d = 0;
    const auto res = std::from_chars(token.data(), token.data() + token.size(), d);
    // "1.5e1" is 15 and passes; "1.5" differs from its floor and fails. The range has to be
    // checked before the cast, since converting an out-of-range double to int32_t is undefined.
    if (res.ec != std::errc() || !std::isfinite(d) || std::floor(d) != d ||
        d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
        return Fail();
    out = static_cast<int32_t>(d);
    return true;
}

// Returns the text between the quotes undecoded, as a view into the input, and sets escaped when a
// backslash occurs, so strings without one need no decoding.
bool JsonReader::ScanString(std::string_view& raw, bool& escaped) {
    if (Peek() != Kind::String) return Fail();
    size_t i = pos_ + 1;
    escaped = false;
    while (i < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[i]);
        if (c == '"') {
            raw = text_.substr(pos_ + 1, i - pos_ - 1);
            pos_ = i + 1;
            return true;
        }
        if (c == '\\') {
            escaped = true;
            // Steps over the escaped character too, so that \" does not end the string. Whether
            // the escape is valid is left to Decode; a backslash at the very end pushes i past the
            // text and fails below the loop.
            i += 2;
            continue;
        }
        if (c < 0x20) return Fail();
        if (c >= 0x80) {
            const size_t n = engine::Utf8::SequenceLength(text_, i);
            if (n == 0) return Fail();
            i += n;
            continue;
        }
        ++i;
    }
    return Fail();
}

bool JsonReader::Decode(std::string_view raw, std::string& out) {
    out.clear();
    // The raw length is enough room, as an escape is never shorter than its decoded bytes.
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= raw.size()) return Fail();
        switch (raw[i]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                auto read4 = [&](size_t at, uint32_t& v) {
                    // Stops before reading beyond the string when fewer than four digits remain.
                    if (at + 4 > raw.size()) return false;
                    v = 0;
                    for (size_t k = 0; k < 4; ++k) {
                        const int h = Hex(raw[at + k]);
                        if (h < 0) return false;
                        v = v * 16 + static_cast<uint32_t>(h);
                    }
                    return true;
                };
                uint32_t cp = 0;
                if (!read4(i + 1, cp)) return Fail();
                // Leaves i on the last hex digit; the loop's ++i then moves to the next character.
                i += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t lo = 0;
                    if (i + 2 >= raw.size() || raw[i + 1] != '\\' || raw[i + 2] != 'u' || !read4(i + 3, lo) ||
                        lo < 0xDC00 || lo > 0xDFFF)
                        return Fail();
                    i += 6;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    // A low surrogate with no high one before it is not a character.
                    return Fail();
                }
                engine::Utf8::Append(out, static_cast<char32_t>(cp));
                break;
            }
            default:
                return Fail();
        }
    }
    return true;
}

bool JsonReader::ReadString(std::string& out) {
    std::string_view raw;
    bool escaped = false;
    if (!ScanString(raw, escaped)) return false;
    if (!escaped) {
        out.assign(raw);
        return true;
    }
    return Decode(raw, out);
}

bool JsonReader::BeginObject() {
    // The depth rises only when the kind matches, and the matching Next call lowers it at the
    // closing bracket. With a limit of 32, the 33rd open container fails.
    if (Peek() != Kind::Object || ++depth_ > maxDepth_) return Fail();
    ++pos_;
    return true;
}

// The caller starts first as true for each object and passes the same variable every turn. False
// means either the end or a failure, so failed() has to tell them apart.
bool JsonReader::NextMember(bool& first, std::string_view& key) {
    if (failed_) return false;
    SkipSpace();
    if (pos_ >= text_.size()) return Fail();
    if (text_[pos_] == '}') {
        ++pos_;
        --depth_;
        return false;
    }
    // After the comma a key is required, so "{"a":1,}" fails in ScanString on the closing brace.
    if (!first && !Expect(',')) return false;
    first = false;
    std::string_view raw;
    bool escaped = false;
    if (!ScanString(raw, escaped)) return false;
    if (escaped) {
        // A key with escapes lives in keyBuffer_, which the next escaped key or skipped escaped
        // string overwrites; compare or copy it before reading on.
        if (!Decode(raw, keyBuffer_)) return false;
        key = keyBuffer_;
    } else {
        key = raw;
    }
    return Expect(':');
}

bool JsonReader::BeginArray() {
    if (Peek() != Kind::Array || ++depth_ > maxDepth_) return Fail();
    ++pos_;
    return true;
}

bool JsonReader::NextElement(bool& first) {
    if (failed_) return false;
    SkipSpace();
    if (pos_ >= text_.size()) return Fail();
    if (text_[pos_] == ']') {
        ++pos_;
        --depth_;
        return false;
    }
    if (!first && !Expect(',')) return false;
    first = false;
    // Nothing has looked at the element yet: in "[1,]" this returns true, and reading the value
    // then fails on the bracket.
    return true;
}

// Recurses into containers; the depth limit in the Begin calls also bounds this recursion. Skipped
// values are checked as strictly as scanned ones, though number size is not tested.
bool JsonReader::SkipValue() {
    switch (Peek()) {
        case Kind::Null:
            return ReadNull();
        case Kind::Bool: {
            bool b = false;
            return ReadBool(b);
        }
        case Kind::Number: {
            std::string_view t;
            return ScanNumber(t);
        }
        case Kind::String: {
            std::string_view raw;
            bool escaped = false;
            if (!ScanString(raw, escaped)) return false;
            if (escaped && !Decode(raw, keyBuffer_)) return false;  // validates the escapes
            return true;
        }
        case Kind::Array: {
            if (!BeginArray()) return false;
            bool first = true;
            while (NextElement(first))
                if (!SkipValue()) return false;
            // The loop also stops on an error, so the flag decides whether the array really
            // closed.
            return !failed_;
        }
        case Kind::Object: {
            if (!BeginObject()) return false;
            bool first = true;
            std::string_view key;
            while (NextMember(first, key))
                if (!SkipValue()) return false;
            return !failed_;
        }
        case Kind::Invalid:
            break;
    }
    return Fail();
}

bool JsonReader::Skip() {
    return SkipValue();
}

// Each outer level puts its name in front: "score", then "infor", gives "infor.score". Before an
// index no dot is added, so "data" with "[3]" gives "data[3]".
void JsonReader::Blame(std::string_view member) {
    if (failurePath_.empty())
        failurePath_ = std::string(member);
    else if (failurePath_.front() == '[')
        failurePath_ = std::string(member) + failurePath_;
    else
        failurePath_ = std::string(member) + "." + failurePath_;
}

void JsonReader::BlameIndex(size_t index) {
    failurePath_ = "[" + std::to_string(index) + "]" + failurePath_;
}

}  // namespace KivFramework::Server
