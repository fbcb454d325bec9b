#pragma once
// The battle pass's horizontal scroll view: a drag that begins on it also runs an action (the
// screen hides its bubbles).
#include "engine/ui/ScrollRect.h"

#include <functional>

class BattlePassScrollView : public engine::ScrollRect {
    ENGINE_COMPONENT(BattlePassScrollView)

    std::function<void()> actionWhenOnBeginDrag;

    void SetActionWhenOnDrag(std::function<void()> action) { actionWhenOnBeginDrag = std::move(action); }
    void DeteleActionWhenBeginDrag() { actionWhenOnBeginDrag = nullptr; }
    void OnBeginDrag(engine::PointerEventData& e) override {
        ScrollRect::OnBeginDrag(e);
        if (actionWhenOnBeginDrag) actionWhenOnBeginDrag();
    }
};
