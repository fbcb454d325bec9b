/*
 * Pairs a self-closing menu with stored resting positions for two fighter images: Awake fills them
 * and PlayFighterAnim reads them as its goals.
 */
#pragma once
// The developer test menu's versus intro ("Menu/PreBattle"): it closes itself one frame after it
// opens; its fighter-image move has no caller.
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "foundation/BaseUIMenu.h"
#include "foundation/ValueTween.h"

#include <memory>
#include <string_view>

namespace engine {
class RectTransform;
}
class BattleManager;

class PreBattle : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(PreBattle)

    static constexpr std::string_view kIdentifier = "Menu/PreBattle";

    engine::Ref<engine::RectTransform> RectTranFighterAnimP1;
    engine::Ref<engine::RectTransform> RectTranFighterAnimP2;
    engine::Ref<engine::GameObject> IconVS;
    // Gives the slide its duration and is applied to both images' tweens, so the two move alike.
    ValueTween valueFighterAnim;
    ValueTween valueIconVS;
    // Local resting places, written in Awake; the slide uses just their x.
    engine::Vector3 backupPosP1{0.f};
    engine::Vector3 backupPosP2{0.f};
    float mWaitLoadTime = -1.f;
    engine::Ref<BattleManager> battleManager;

    void Init(const KivFramework::UI::InitParams& initParams) override;
    void PlayFighterAnim();
    void UpdateUI() {}

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    static std::unique_ptr<engine::GameObject> CreatePrefab();
    static void RegisterPrefab();

private:
    // Started by each Init, so every opening ends in its own Pop.
    engine::Routine CRClose();
};
