#pragma once
// One booster slot of a row of the tournament search. In the player's row a tap uses an owned
// booster or, without one, opens the purchase popup with the row's missing types; in the
// opponent's row the slot shows a searching look and may pick itself when its clock runs out.
#include "data/AssetHandle.h"
#include "data/BoosterType.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class BoosterTournamentItem : public engine::Behaviour {
    ENGINE_COMPONENT(BoosterTournamentItem)

    static constexpr const char* kNoBoosterText = "<size=40>+";

    // Set on the template.
    BoosterType boosterType = BoosterType::HP;
    engine::Ref<engine::Button> buttonItem;
    engine::Ref<engine::GameObject> checkObject;
    engine::Ref<engine::Image> backgroundBoosterNormal;
    SpriteHandle spriteButtonNormal;
    SpriteHandle spriteButtonHasUse;
    engine::Ref<engine::GameObject> boosterNormalObject;
    engine::Ref<engine::RectTransform> rectBoosterNormalObject;
    engine::Ref<engine::GameObject> amountBoosterObject;
    engine::Ref<engine::Text> amountBooster;
    engine::Ref<engine::GameObject> boosterSearchObject;
    // State.
    std::vector<int> listIndexBoosterNotAvailble;
    bool startRunAutoSelect = false;
    float timeRun = 0.f;
    float timeAutoSelectBooster = 0.f;
    bool hasBoosterAvailble = false;
    bool hasUseBooster = false;
    std::function<void()> actionWhenAutoChooseBooster;

    void InitItem(const std::vector<int>& notAvailable);
    void ShowSearchItem();
    void ClickButtonItem();
    // Marks the slot used and activates the booster for the coming battle.
    void UseBooster();
    void RunAutoSelect() { startRunAutoSelect = true; }
    void SetTimeAutoSelectBooster(float seconds) { timeAutoSelectBooster = seconds; }
    // Kept only when none is set yet.
    void SetActionWhenAutoChooseBooster(std::function<void()> action);
    void UpdateListBoosterNotAvailbale(const std::vector<int>& list) { listIndexBoosterNotAvailble = list; }
    BoosterType GetBoosterType() const { return boosterType; }
    bool HasUseBooster() const { return hasUseBooster; }

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    static BoosterTournamentItem* Create(engine::GameObject* parent, BoosterType type);

private:
    void ShowUsedLook(float pulseSeconds);
};
