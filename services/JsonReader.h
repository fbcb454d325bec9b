#pragma once
// A pull reader of JSON text for backend replies: no tree is built, values are read straight into
// records. Total: every call returns false on malformed input (and the reader stays failed), never
// throws and never reads past the text; nesting is capped. Strings must be valid UTF-8.
//
//   JsonReader r(text);
//   bool first = true;
//   std::string_view key;
//   if (!r.BeginObject()) return false;
//   while (r.NextMember(first, key)) { if (key == "score") r.ReadInt32(score); else r.Skip(); }
//   return !r.failed() && r.AtEnd();
#include <cstdint>
#include <string>
#include <string_view>

namespace KivFramework::Server {

class JsonReader {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object, Invalid };

    explicit JsonReader(std::string_view text, int maxDepth = 32) : text_(text), maxDepth_(maxDepth) {}

    // The kind of the next value (white space skipped); Invalid at the end or on bad input.
    Kind Peek();
    bool ReadNull();
    bool ReadBool(bool& out);
    // A JSON integer in the 32-bit range (a whole number written with a fraction or exponent
    // also reads).
    bool ReadInt32(int32_t& out);
    bool ReadDouble(double& out);
    // The text of a number token as written.
    bool ReadNumberText(std::string& out);
    bool ReadString(std::string& out);

    // Objects: BeginObject, then NextMember until it returns false (the object ended, or the
    // input is bad: see failed()). The key view is valid until the next call.
    bool BeginObject();
    bool NextMember(bool& first, std::string_view& key);
    // Arrays: BeginArray, then NextElement until it returns false.
    bool BeginArray();
    bool NextElement(bool& first);

    // Skips one value of any kind.
    bool Skip();
    // True when only white space is left.
    bool AtEnd();

    bool failed() const { return failed_; }
    bool Fail() {
        failed_ = true;
        return false;
    }
    // Where reading failed, innermost last ("data[3].infor.name"); built as the failure unwinds.
    void Blame(std::string_view member);
    void BlameIndex(size_t index);
    const std::string& failurePath() const { return failurePath_; }

private:
    void SkipSpace();
    bool Expect(char c);
    bool ScanNumber(std::string_view& token);
    bool ScanString(std::string_view& raw, bool& escaped);
    bool Decode(std::string_view raw, std::string& out);
    bool SkipValue();

    std::string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
    int maxDepth_;
    bool failed_ = false;
    std::string keyBuffer_;
    std::string failurePath_;
};

}  // namespace KivFramework::Server
