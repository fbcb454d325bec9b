#pragma once
// A single- or multi-line text entry. Characters go through the field's validation and character
// limit both when typed and when the text is set, so the text always satisfies them. Text is
// UTF-8; the limit counts code points; invalid bytes are dropped.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <string_view>

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(InputField)

    enum class ContentType {
        Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
        Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9
    };
    // Alphanumeric: ASCII letters and digits only.
    enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    int characterLimit = 0;  // 0: no limit
    CharacterValidation characterValidation = CharacterValidation::None;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    Ref<Text> textComponent;  // shows the text (masked for passwords)
    Ref<Graphic> placeholder; // shown while the text is empty

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onSubmit;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Keeps only what the validation and limit accept; listeners hear a change.
    void set_text(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    ContentType contentType() const { return contentType_; }
    // Sets the validation (and line type) that goes with the content type; Custom keeps them.
    void set_contentType(ContentType t);

    bool isFocused() const;
    // Takes the keyboard focus (ending the edit of the field that had it).
    void ActivateInputField();
    // Ends the edit: onEndEdit with the text.
    void DeactivateInputField();

    // Types `keys` on the keyboard: focuses the field first when needed, then takes each character
    // the validation and limit accept (listeners hear each accepted character). A new line ends
    // the edit of a single-line field (onSubmit, onEndEdit) and the rest is not typed. Returns how
    // many characters were accepted; 0 with a log line when the field cannot be typed into.
    int Type(std::string_view keys);
    // Removes the last character.
    void Backspace();

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

    // Whether `c` may follow `current` under `v` (Name letters may change case: the result).
    static char32_t Validate(CharacterValidation v, std::u32string_view current, char32_t c);

private:
    void Assign(std::string_view value, bool notify);
    void Refresh();
    std::string text_;
    ContentType contentType_ = ContentType::Standard;
};

}  // namespace engine
