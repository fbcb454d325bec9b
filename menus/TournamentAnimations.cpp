/*
 * Registers the controller loader before every load, so no caller has to do it first.
 */
#include "menus/TournamentAnimations.h"

#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"

engine::AnimatorController* TournamentAnimations::Controller() {
    engine::AnimatorController::RegisterLoader();
    return engine::Resources::Load<engine::AnimatorController>(kPath);
}
