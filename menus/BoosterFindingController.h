#pragma once
// A row of booster slots on the tournament search: the player's (isPlayer) or the opponent's.
// Every row hears GlobalInfo::actionChooseBoosterInFindingMenu (a booster bought in the purchase
// popup) for its whole life and marks its slots of that type used. The opponent's row picks none,
// one or two of HP and POWER at random moments; those picks are only shown.
#include "data/BoosterType.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class CanvasGroup;
}

class BoosterTournamentItem;

class BoosterFindingController : public engine::Behaviour {
    ENGINE_COMPONENT(BoosterFindingController)

    // Set on the template.
    std::vector<engine::Ref<BoosterTournamentItem>> boosterTournamentItems;
    bool isPlayer = false;
    engine::Ref<engine::CanvasGroup> canvasgroupController;
    engine::Ref<engine::GameObject> settingObject;

    // Player's row.
    void InitListItem();
    void LockButtonInController();
    // Opponent's row.
    void ShowSearch();
    void RunAutoSelectBooster();
    void HideSettingObject();
    void UpdateSettingObject();
    // A booster of `type` was bought.
    void SelectBooster(BoosterType type);

    // The types of the row's slots, in slot order, with no owned booster (and, when
    // `skipUsed`, whose slot is not used yet).
    std::vector<int> NotAvailableTypes(bool skipUsed) const;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    // A row under `parent` with one slot per type.
    static BoosterFindingController* Create(engine::GameObject* parent, bool isPlayer, const std::vector<BoosterType>& types);

private:
    void SetInput(bool on);
};
