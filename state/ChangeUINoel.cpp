/*
 * Reads the event flag at each enable, not in between.
 */
#include "state/ChangeUINoel.h"

#include "state/GameManager.h"

void ChangeUINoel::OnEnable() {
    if (engine::Image* img = imageChange.get()) img->sprite = GameManager::isNoelEvent ? spriteNoel : spriteNormal;
}
