/*
 * Picks the sprite at each enable; an unset image is skipped.
 */
#include "state/ChangeSpriteWhenLocalization.h"

#include "state/GameManager.h"

void ChangeSpriteWhenLocalization::OnEnable() {
    if (engine::Image* img = image.get()) img->sprite = GameManager::IsChina() ? spriteChina : spriteEnglish;
}
