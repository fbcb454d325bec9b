#pragma once
// The boss-event invitation ("Popup/BossEventPopup"): join to fight the boss the hub put in the
// match (its HP and damage scaled by the boss events joined so far), or skip for the story enemy.
// Either choice marks the story progress as shown. The back key joins.
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class BossEventPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(BossEventPopup)

    static constexpr std::string_view kIdentifier = "Popup/BossEventPopup";

    engine::Ref<engine::CanvasGroup> Holder;
    engine::Ref<engine::Button> ButtonJoin, ButtonSkip;
    engine::Ref<engine::Text> TextSkip;
    engine::Ref<engine::CanvasGroup> canvasGroupButtonSkip;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void HandleSafeChoice() override;

    void JointTheFightMerge();
    void SkipMerge();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    void Choose(bool join);
    bool chosen = false;
};
