/*
 * Opens as a menu and pops itself through a coroutine that Init starts. Apart from that, Awake
 * stores where the two fighter images rest, and PlayFighterAnim slides them back to those places,
 * so Awake has to come first.
 */
#include "menus/PreBattle.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UiLayer.h"
#include "combat/BattleManager.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CanvasManager.h"
#include "menus/MatchScreenKit.h"
#include "menus/MenuTemplate.h"

using KivFramework::UI::CanvasManager;
using KivFramework::UI::eUILayer;

// Local positions are stored, so the resting places stay right when the parent moves. An image
// that is not set keeps the zero default.
void PreBattle::Awake() {
    if (engine::RectTransform* r = RectTranFighterAnimP1.get()) backupPosP1 = r->transform()->localPosition;
    if (engine::RectTransform* r = RectTranFighterAnimP2.get()) backupPosP2 = r->transform()->localPosition;
    battleManager = MatchScreenKit::Battle();
}

void PreBattle::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    StartCoroutine(CRClose());
}

engine::Routine PreBattle::CRClose() {
    // The wait keeps Pop out of Init, which runs while the menu is still being opened.
    co_await engine::NextFrame();
    Pop();
}

void PreBattle::PlayFighterAnim() {
    // Only x is tweened, from wherever the image is now to its stored x. An image still at rest
    // therefore shows no movement; it must have been shifted aside before.
    auto move = [this](engine::RectTransform* r, float x) {
        if (!r) return;
        engine::Transform* t = r->transform();
        valueFighterAnim.Apply(engine::Tween::To([t] { return t->localPosition.x; },
                                                 [t](float v) { t->localPosition.x = v; }, x,
                                                 valueFighterAnim.Duration)
                                   .SetTarget(t));
    };
    move(RectTranFighterAnimP1.get(), backupPosP1.x);
    move(RectTranFighterAnimP2.get(), backupPosP2.x);
}

void PreBattle::OnCloned(const engine::CloneMap& map) {
    RectTranFighterAnimP1.Remap(map);
    RectTranFighterAnimP2.Remap(map);
    IconVS.Remap(map);
    battleManager.Remap(map);
}

std::unique_ptr<engine::GameObject> PreBattle::CreatePrefab() {
    auto root = engine::ui::CreateDetachedObject("PreBattle");
    auto* menu = root->AddComponent<PreBattle>();
    menu->_UILayer = eUILayer::Menu;
    menu->RectTranFighterAnimP1 = engine::RectTransform::Of(MenuTemplate::Object("FighterAnimP1", root.get()));
    menu->RectTranFighterAnimP2 = engine::RectTransform::Of(MenuTemplate::Object("FighterAnimP2", root.get()));
    menu->IconVS = MenuTemplate::Object("IconVS", root.get());
    return root;
}

void PreBattle::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &PreBattle::CreatePrefab); }
