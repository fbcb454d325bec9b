#pragma once
// The loading overlay the UI stack builds in code (CanvasManager::ShowSystemLoadingPopup): a dimmed
// full-screen backdrop and a "Loading." text whose dots cycle every 3 s of unscaled time. It sits
// beside the UI root, drawn over every layer, and is never in the stack's lists.
#include "engine/core/Object.h"
#include "foundation/BaseUIMenu.h"

#include <string>

namespace engine {
class Text;
}

namespace KivFramework::UI {

class SystemLoadingPopup : public BaseUIMenu {
    ENGINE_COMPONENT(SystemLoadingPopup)

    engine::Ref<engine::Text> mWaitText;

    // "Loading." and two characters: "." from 1 s and from 2 s into each 3 s cycle, else a blank.
    static std::string WaitTextAt(float unscaledTime);

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool built_ = false;
};

}  // namespace KivFramework::UI
