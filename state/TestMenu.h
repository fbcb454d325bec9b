#pragma once
// A developer screen: one button per fighter of the table picks the player's fighter, and the
// fight button opens the versus intro with no chosen opponent. No screen of the game opens it.
#include "engine/core/GameObject.h"
#include "foundation/BaseUIMenu.h"

#include <vector>

namespace engine {
class Button;
}

class TestMenu : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(TestMenu)

    static constexpr const char* kPreBattle = "Menu/PreBattle";

    engine::Ref<engine::GameObject> CharHolder;
    engine::Ref<engine::Button> FighterTemplate;
    engine::Ref<engine::Button> FightButton;
    std::vector<engine::Ref<engine::Button>> mAllFighterButtons;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    // The fighter becomes the player's; a negative or unknown id is ignored (logged).
    void OnFighterSelect(int id);
    void OnFight();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
};
