/*
 * Keeps a filtered UTF-8 string and mirrors it into the text component and placeholder. Text set
 * from code goes through Assign and typed keys through Type; both decode to code points and ask
 * Validate about one character at a time, given what has been kept so far. Refresh must follow
 * each change of text_, and it runs before listeners are told, so they see an up-to-date display.
 * One focus slot is shared by all fields, and giving it up is what fires onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Debug.h"
#include "engine/core/Utf8.h"
#include "engine/ui/UiLayer.h"

#include <algorithm>

namespace engine {
namespace {

// Holds the focused field for the whole program, so at most one field has focus; an empty Ref
// means none.
Ref<InputField>& Focused() {
    static Ref<InputField> f;
    return f;
}

// Decodes UTF-8, dropping invalid sequences, overlong forms, surrogates and NUL.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) { len = 1; cp = b; }
        else if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; }
        else { ++i; continue; }
        // A sequence cut off by the end of the input loses its lead byte here; its remaining
        // continuation bytes are then dropped one by one.
        if (i + static_cast<size_t>(len) > s.size()) { ++i; continue; }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. The bytes C0 80 decode to
        // 0, below the 0x80 needed for two bytes, so they are rejected as overlong.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // Skipping one byte rather than the whole sequence lets a valid character right after a
        // broken lead byte still be decoded.
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0) { ++i; continue; }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) Utf8::Append(out, c);
    return out;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiLetter(char32_t c) { return IsUpper(c) || IsLower(c); }
// Letters of other scripts count as letters for names (no case rules for them).
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
bool IsNewLine(char32_t c) { return c == '\n' || c == '\r'; }

}  // namespace

// Returns the character to append, possibly with its case changed, or 0 to reject it. It judges
// only against the end and contents of cur, so it assumes appending; there is no check for
// insertion in the middle.
char32_t InputField::Validate(CharacterValidation v, std::u32string_view cur, char32_t c) {
    const size_t pos = cur.size();
    switch (v) {
        case CharacterValidation::None:
            return c;
        case CharacterValidation::Alphanumeric:
            return (IsAsciiLetter(c) || IsDigit(c)) ? c : 0;
        case CharacterValidation::Integer:
            if (IsDigit(c)) return c;
            return (c == '-' && pos == 0) ? c : 0;
        case CharacterValidation::Decimal:
            if (IsDigit(c)) return c;
            if (c == '-' && pos == 0) return c;
            if (c == '.' && cur.find(U'.') == std::u32string_view::npos) return c;
            return 0;
        case CharacterValidation::Name: {
            // The space stands in for a previous character when cur is empty, so cur[pos - 1] is
            // not read out of range.
            const char32_t last = pos ? cur[pos - 1] : U' ';
            if (IsLetter(c)) {
                if (!IsAsciiLetter(c)) return c;
                // Words start upper case, go on lower case.
                const bool wordStart = pos == 0 || last == ' ';
                if (wordStart && IsLower(c)) return c - 'a' + 'A';
                // An apostrophe does not start a word: typing "o'BRIEN" gives "O'brien".
                if (!wordStart && IsUpper(c)) return c - 'A' + 'a';
                return c;
            }
            if (c == '\'') {
                if (pos == 0 || last == ' ' || last == '\'') return 0;
                // One apostrophe is allowed in the whole text, not one per word.
                return cur.find(U'\'') == std::u32string_view::npos ? c : 0;
            }
            if (c == ' ') return (pos == 0 || last == ' ' || last == '\'') ? 0 : c;
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (IsAsciiLetter(c) || IsDigit(c)) return c;
            if (c == '@') return (pos > 0 && cur.find(U'@') == std::u32string_view::npos) ? c : 0;
            // A dot may not come first, follow another dot or follow the @ directly: "a..b"
            // becomes "a.b".
            if (c == '.') return (pos > 0 && cur[pos - 1] != '.' && cur[pos - 1] != '@') ? c : 0;
            static constexpr std::u32string_view kSpecial = U"!#$%&'*+-/=?^_`{|}~";
            return kSpecial.find(c) != std::u32string_view::npos ? c : 0;
        }
    }
    return 0;
}

// Filters the whole value against the output built so far, so rejected characters neither count
// towards the limit nor affect later ones: "1-2" under Integer becomes "12". A result equal to the
// current text returns early, with no refresh and no event.
void InputField::Assign(std::string_view value, bool notify) {
    const std::u32string in = Decode(value);
    std::u32string out;
    for (char32_t c : in) {
        if (characterLimit > 0 && out.size() >= static_cast<size_t>(characterLimit)) break;
        if (IsNewLine(c) && lineType == LineType::SingleLine) continue;
        const char32_t v = Validate(characterValidation, out, c);
        if (v) out.push_back(v);
    }
    std::string next = Encode(out);
    if (next == text_) return;
    text_ = std::move(next);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::set_text(std::string_view value) { Assign(value, true); }
void InputField::SetTextWithoutNotify(std::string_view value) { Assign(value, false); }

// Applies the preset's validation and line type. Standard, Autocorrected and Password leave
// lineType as it was, so these may be multi-line.
void InputField::set_contentType(ContentType t) {
    contentType_ = t;
    switch (t) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
            characterValidation = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            characterValidation = CharacterValidation::Integer;
            lineType = LineType::SingleLine;
            break;
        case ContentType::DecimalNumber:
            characterValidation = CharacterValidation::Decimal;
            lineType = LineType::SingleLine;
            break;
        case ContentType::Alphanumeric:
            characterValidation = CharacterValidation::Alphanumeric;
            lineType = LineType::SingleLine;
            break;
        case ContentType::Name:
            characterValidation = CharacterValidation::Name;
            lineType = LineType::SingleLine;
            break;
        case ContentType::EmailAddress:
            characterValidation = CharacterValidation::EmailAddress;
            lineType = LineType::SingleLine;
            break;
        case ContentType::Custom:
            break;
    }
    // The existing text is filtered again under the new rules, without telling listeners even if
    // it shrinks.
    SetTextWithoutNotify(text_);
    // Assign skips its refresh when the text is unchanged, yet switching to or from Password or
    // Pin still changes how it is shown.
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        // Masks by code point, not byte: a two-byte letter shows as one asterisk.
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            t->text = std::string(Decode(text_).size(), '*');
        else
            t->text = text_;
    }
    if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
}

bool InputField::isFocused() const { return Focused().get() == this; }

void InputField::ActivateInputField() {
    ui::EnsureLayer();
    if (isFocused()) return;
    // The previous field ends its edit first, so its onEndEdit listeners run before this field
    // takes the slot.
    if (InputField* other = Focused().get()) other->DeactivateInputField();
    Focused() = Ref<InputField>(this);
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Focus is cleared before the event, so a listener sees the field as unfocused and calling
    // this again from it does nothing.
    Focused() = Ref<InputField>();
    onEndEdit.Invoke(text_);
}

int InputField::Type(std::string_view keys) {
    const char* why = nullptr;
    if (!IsActive()) why = "inactive";
    else if (!IsInteractable()) why = "not interactable";
    else if (readOnly) why = "read-only";
    if (why) {
        Debug::Logf("InputField '{}': typing refused: {}", name(), why);
        return 0;
    }
    ActivateInputField();
    // Listeners may destroy this field during the loop; the Ref is tested before members are
    // touched again.
    Ref<InputField> self(this);
    std::u32string cur = Decode(text_);
    int accepted = 0;
    for (char32_t c : Decode(keys)) {
        // Both SingleLine and MultiLineSubmit treat a new line as submit; only MultiLineNewline
        // passes it on to validation.
        if (IsNewLine(c) && lineType != LineType::MultiLineNewline) {
            onSubmit.Invoke(text_);
            if (self) DeactivateInputField();
            break;
        }
        // Skips instead of stopping, so a later new line still submits: with limit 3 and no
        // validation, "abcd\n" accepts 3 characters and then ends the edit.
        if (characterLimit > 0 && cur.size() >= static_cast<size_t>(characterLimit)) continue;
        const char32_t v = Validate(characterValidation, cur, c);
        if (!v) continue;
        cur.push_back(v);
        text_ = Encode(cur);
        ++accepted;
        Refresh();
        onValueChanged.Invoke(text_);
        if (!self || !isFocused()) break;  // a listener closed or refocused the field
    }
    return accepted;
}

// Works on code points, so a multi-byte character goes in one step. It needs no focus, and
// read-only or empty fields raise no event.
void InputField::Backspace() {
    if (readOnly || text_.empty()) return;
    std::u32string cur = Decode(text_);
    if (cur.empty()) return;
    cur.pop_back();
    text_ = Encode(cur);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActive() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnEnable() { Refresh(); }

// A focused field that gets disabled gives up the focus, which fires onEndEdit.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

// A Ref member added to this class needs its own Remap here.
void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    textComponent.Remap(map);
    placeholder.Remap(map);
}

}  // namespace engine
