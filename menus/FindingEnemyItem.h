#pragma once
// A cell of the opponent search's scrolling portraits.
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class FindingEnemyItem : public engine::Behaviour {
    ENGINE_COMPONENT(FindingEnemyItem)
    engine::Ref<engine::Image> imageEnemy;
    void SetImageEnemy(engine::Sprite* sprite);
    void OnCloned(const engine::CloneMap& map) override { imageEnemy.Remap(map); }
};
