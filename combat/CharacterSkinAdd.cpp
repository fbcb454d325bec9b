/*
 * Hangs seasonal items on a model's head when the model awakes, provided the event flag is on.
 * Each enabled item goes through the same loader, which gives up quietly if the head, the template
 * name or the resource is missing.
 */
#include "combat/CharacterSkinAdd.h"

#include "combat/BattleManager.h"
#include "engine/resources/Resources.h"
#include "foundation/SceneObjectExtensions.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

void CharacterSkinAdd::Awake() {
    if (!GameManager::isNoelEvent) return;
    const GlobalInfo* info = GlobalInfo::I();
    const engine::Vector3 turn(90.f, 0.f, 0.f);
    // Hat and horns are independent, so a model with both flags gets both at the same head
    // position.
    if (useNoelHat) AddSkinHead(info->noelHatTemplate, positionAtHead, turn);
    if (useNoelHorn) AddSkinHead(info->noelHornTemplate, positionAtHead, turn);
}

engine::GameObject* CharacterSkinAdd::AddSkinHead(const PrefabHandle& tmpl, const engine::Vector3& positionAdd,
                                                  const engine::Vector3& rotateAdd) {
    engine::Transform* head = tranformHead.get();
    if (!head || !tmpl.IsSet()) return nullptr;
    const engine::GameObject* source = engine::Resources::Load<engine::GameObject>(tmpl.name);
    if (!source) return nullptr;
    engine::GameObject* item = engine::Instantiate(source, head->gameObject());
    // The instance is checked before it is used, because models also awake where no battle manager
    // exists.
    const bool inBattle = BattleManager::IsInstanceValid() && BattleManager::I()->isInBattle;
    if (!inBattle) KivFramework::ExtensionMethods::SceneObjectExtensions::SetLayerRecursively(item, 5);
    item->transform()->localPosition = positionAdd;
    item->transform()->set_localEulerAngles(rotateAdd);
    return item;
}
