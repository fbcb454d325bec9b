/*
 * Puts a sprite on the cell's image when there is one.
 */
#include "menus/FindingEnemyItem.h"

#include "engine/ui/Image.h"

void FindingEnemyItem::SetImageEnemy(engine::Sprite* sprite) {
    if (engine::Image* image = imageEnemy.get()) image->sprite = sprite;
}
