#pragma once
// Opens the link of a rich text that the player taps: `<link="ID">` marks the linked words and ID
// is opened as an address through the platform, which opens only web and mail addresses. The text
// is not laid out headless, so a tap anywhere on the text takes its first link.
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

#include <string>
#include <string_view>

namespace KivFramework::UI {

class RichTextLink : public engine::Behaviour, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(RichTextLink)

    void OnPointerClick(engine::PointerEventData& e) override;

    // The link identifier of the first `<link="...">` (or `<link=...>`) tag; "" when none.
    static std::string FirstLink(std::string_view richText);
};

}  // namespace KivFramework::UI
