/*
 * Each enabling starts an endless grow-and-shrink sequence from ScaleFrom, and disabling kills it.
 */
#include "foundation/NotificationEffect.h"

#include "engine/tween/TransformTweens.h"

void NotificationEffect::OnEnable() {
    engine::Transform* t = transform();
    // A loop still running would write the same scale as the new one.
    if (mEffect.IsActive()) mEffect.Kill();
    t->localScale = ScaleFrom;
    mEffect = engine::Tween::Sequence()
                  .Append(engine::DOScale(t, ScaleTo, ScaleTime))
                  .Append(engine::DOScale(t, ScaleFrom, ScaleTime))
                  .SetLoops(-1, engine::LoopType::Restart)
                  .SetTarget(t);
}

void NotificationEffect::OnDisable() {
    if (mEffect.IsActive()) mEffect.Kill();
    mEffect = engine::Tween();
}
