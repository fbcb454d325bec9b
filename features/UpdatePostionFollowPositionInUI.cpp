/*
 * Moves its own rectangle to the followed transform's position plus the offset on each Update.
 * Awake finds the rectangle, and the move is skipped while either reference is empty.
 */
#include "features/UpdatePostionFollowPositionInUI.h"

#include "engine/ui/RectTransform.h"

void UpdatePostionFollowPositionInUI::Awake() { rectTransform = engine::RectTransform::Of(gameObject()); }

void UpdatePostionFollowPositionInUI::OnCloned(const engine::CloneMap& map) {
    transformFollow.Remap(map);
    rectTransform.Remap(map);
}

void UpdatePostionFollowPositionInUI::Update() {
    engine::Transform* follow = transformFollow.get();
    engine::RectTransform* rect = rectTransform.get();
    if (follow && rect) rect->set_position(follow->position() + offset);
}
