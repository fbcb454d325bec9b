#pragma once
// "Popup/TryNewHeroPopup": the trial offer of a fused hero the player lacks, with its video. A
// trial record offers the hero for one match after a rewarded advert (the hub then opens the merge
// screen with the pair); a Christmas record leads to the Christmas chain instead. The refuse button
// shows after 3 s; the video stops however the popup closes. An unknown record closes it at once.
#include "data/ConfigFighterRecord.h"
#include "data/TryHeroNewRecord.h"
#include "foundation/BaseUIMenu.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class Button;
}

class RorateCharacterInUI;

class TryNewHeroPopup : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(TryNewHeroPopup)

    static constexpr std::string_view kIdentifier = "Popup/TryNewHeroPopup";
    static constexpr float kDelayRefuse = 3.f;

    engine::Ref<engine::Button> buttonTryNow, buttonUnlockNow, buttonNoThank;
    engine::Ref<RorateCharacterInUI> rorateCharacter;
    engine::Ref<engine::GameObject> popupDescriptionObject;
    int idConfigtryHeroNew = -1;
    std::optional<ConfigFighterRecord> configHeroMerge;
    TryHeroNewRecord datatryHeroNew;
    int indexHeroMerge = -1;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Init(const KivFramework::UI::InitParams& initParams) override;
    void Pop() override;

    void Refuse();
    void TryNow();
    void UnlockNow();
    void ActionUnlockCharacter();

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    bool decided = false;
};
