#pragma once
// An invitation to a boss fight with its reward cells; nothing in the game opens it.
#include "engine/core/GameObject.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class Button;
class Text;
}  // namespace engine

class UnlockBossPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(UnlockBossPopup)

    static constexpr std::string_view kIdentifier = "Popup/UnlockBossPopup";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> containReward;
    engine::Ref<engine::Button> buttonJoinTheFight;

    void JoinTheFight();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();
};
