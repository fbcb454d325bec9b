/*
 * On a tap, takes the rich text of the text component, extracts its first link target and asks the
 * platform to open it unless it is empty.
 */
#include "foundation/RichTextLink.h"

#include "engine/os/Platform.h"
#include "engine/ui/Text.h"

namespace KivFramework::UI {

std::string RichTextLink::FirstLink(std::string_view text) {
    const size_t at = text.find("<link=");
    if (at == std::string_view::npos) return {};
    size_t i = at + 6;
    const bool quoted = i < text.size() && (text[i] == '"' || text[i] == '\'');
    // A quoted value ends at the same kind of quote that opened it, a bare one at the closing
    // bracket.
    const char end = quoted ? text[i] : '>';
    if (quoted) ++i;
    const size_t stop = text.find(end, i);
    if (stop == std::string_view::npos) return {};
    return std::string(text.substr(i, stop - i));
}

void RichTextLink::OnPointerClick(engine::PointerEventData&) {
    const engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    const std::string link = FirstLink(text->text);
    if (!link.empty()) engine::Platform::OpenURL(link);
}

}  // namespace KivFramework::UI
