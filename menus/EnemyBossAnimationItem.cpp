/*
 * Holds one opponent or reward model at a time under parentContain and starts its idle animation.
 * Both entry points destroy the former model, copy a source, position the copy and pass it to
 * Place, which records it and plays the idle. They share animationIldeInUI, which has to be set or
 * cleared before Place reads it.
 */
#include "menus/EnemyBossAnimationItem.h"

#include "combat/BattleManager.h"
#include "data/ChangeFighterItem.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighterRecord.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "state/GameManager.h"

void EnemyBossAnimationItem::OnCloned(const engine::CloneMap& map) {
    cam.Remap(map);
    parentContain.Remap(map);
    enemyObject.Remap(map);
    animator.Remap(map);
}

// The idle is animationIldeInUI when that is set, else the record's IdleAnim. The turn of 90
// degrees replaces whatever rotation the copy brought along.
void EnemyBossAnimationItem::Place(engine::GameObject* model, const ConfigFighterRecord& record) {
    enemyObject = model;
    model->transform()->set_localEulerAngles(engine::Vector3(0.f, 90.f, 0.f));
    animator = model->GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* a = animator.get()) a->Play(animationIldeInUI.empty() ? record.IdleAnim : animationIldeInUI, true);
}

void EnemyBossAnimationItem::SetEnemy(const ConfigFighterRecord& record) {
    // Destroyed at once, so the old model is gone before the new one is made. With both references
    // cleared, the early returns below leave an empty slot, not dangling state.
    if (engine::GameObject* old = enemyObject.get()) engine::DestroyImmediate(old);
    enemyObject = nullptr;
    animator = nullptr;
    const BattleManager* battle = BattleManager::IsInstanceValid() ? BattleManager::I() : nullptr;
    const engine::GameObject* source = battle ? battle->GetEnemyObject() : nullptr;
    if (!source) source = FighterAnimationInMergeMenu::ModelTemplate(record);
    if (!source) return;
    engine::GameObject* model = FighterAnimationInMergeMenu::InstantiateModel(source, parentContain.get());
    if (!model) return;
    // An index outside skinItems leaves the copy looking as its source does.
    const int skin = GameManager::IndexSkinP2;
    if (skin >= 0 && skin < static_cast<int>(record.skinItems.size()))
        ChangeFighterItem::ChangeSkin(model->transform(), &record.skinItems[static_cast<size_t>(skin)]);
    const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss;
    const CustomBossInfor* boss = record.isBoss && bosses ? bosses->GetRecord(record.id) : nullptr;
    if (boss) {
        // A scale of 0 or less keeps the copy's own scale; the position is applied either way.
        if (boss->scaleInMenuFinding > 0.f) model->transform()->localScale = engine::Vector3(boss->scaleInMenuFinding);
        model->transform()->localPosition = boss->positionInFindingPopup;
        animationIldeInUI = boss->animationIdleInUI;
    } else {
        model->transform()->localPosition = engine::Vector3(0.f);
        // The slot is reused, so without this a former boss's idle would play on the next fighter.
        animationIldeInUI.clear();
    }
    Place(model, record);
}

void EnemyBossAnimationItem::ShowReward(const ConfigFighterRecord& record) {
    if (engine::GameObject* old = enemyObject.get()) engine::DestroyImmediate(old);
    enemyObject = nullptr;
    animator = nullptr;
    animationIldeInUI.clear();
    const engine::GameObject* tmpl = FighterAnimationInMergeMenu::ModelTemplate(record);
    if (!tmpl) return;
    engine::GameObject* model = FighterAnimationInMergeMenu::InstantiateModel(tmpl, parentContain.get());
    if (!model) return;
    model->transform()->localPosition = engine::Vector3(0.f);
    Place(model, record);
}
