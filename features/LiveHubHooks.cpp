/*
 * Every forwarding call tries its static hook first and turns to the current hub menu only when
 * that hook is empty, so a set hook replaces the hub's action and never adds to it. The hub
 * pointer is read afresh on each call and not kept here. Hooks are shared by the whole program and
 * stay set until they are reassigned or Clear runs.
 */
#include "features/LiveHubHooks.h"

#include "menus/ChooseFighterMenu_Merge.h"

namespace {
ChooseFighterMenu_Merge* Hub() { return ChooseFighterMenu_Merge::I; }
}  // namespace

void LiveHubHooks::SetCanvasAlpha(float alpha) {
    if (setCanvasAlpha) setCanvasAlpha(alpha);
    else if (auto* hub = Hub()) hub->SetCanvasAlpha(alpha);
}

void LiveHubHooks::HideButtonEventNoel() {
    if (hideButtonEventNoel) hideButtonEventNoel();
    else if (auto* hub = Hub()) hub->HideButtonEventNoel();
}

void LiveHubHooks::ResetCharacterShowByIndexGroup(int group) {
    if (resetCharacterShowByIndexGroup) resetCharacterShowByIndexGroup(group);
    else if (auto* hub = Hub()) hub->ResetCharacterShowByIndexGroup(group);
}

bool LiveHubHooks::HasChosenHeroA() {
    if (hasChosenHeroA) return hasChosenHeroA();
    const auto* hub = Hub();
    // Index 0 is a chosen hero too; only a negative index, or no hub, answers no.
    return hub && hub->GetIndexHeroA() >= 0;
}

void LiveHubHooks::UpdateUIAllItemWhenChooseHeroA() {
    if (updateUIAllItemWhenChooseHeroA) updateUIAllItemWhenChooseHeroA();
    else if (auto* hub = Hub()) hub->UpdateUIAllItemWhenChooseHeroA();
}

void LiveHubHooks::ChangeEnemyBackToNormalLevel() {
    if (changeEnemyBackToNormalLevel) changeEnemyBackToNormalLevel();
    else if (auto* hub = Hub()) hub->ChangeEnemyBackToNormalLevel();
}

void LiveHubHooks::ActionWhenTryHeroNew(int id) {
    if (actionWhenTryHeroNew) actionWhenTryHeroNew(id);
    else if (auto* hub = Hub()) hub->ActionWhenTRyHeroNew(id);
}

void LiveHubHooks::Clear() {
    // An emptied hook tests false, so the next call reaches the hub again. A new hook needs its
    // own line here.
    setCanvasAlpha = nullptr;
    hideButtonEventNoel = nullptr;
    resetCharacterShowByIndexGroup = nullptr;
    hasChosenHeroA = nullptr;
    updateUIAllItemWhenChooseHeroA = nullptr;
    changeEnemyBackToNormalLevel = nullptr;
    actionWhenTryHeroNew = nullptr;
}
