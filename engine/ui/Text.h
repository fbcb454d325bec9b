#pragma once
// A text label. The text is kept exactly as set: mark-up such as "<size=40>" is stored and read
// back as it is, never interpreted, and no content is ever parsed or formatted.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)

    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    std::string text;
    std::string font = "Default";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Best fit: the drawn size is chosen between the two limits to fit the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    bool wraps() const { return horizontalOverflow == HorizontalWrapMode::Wrap; }
};

}  // namespace engine
