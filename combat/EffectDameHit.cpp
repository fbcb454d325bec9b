/*
 * Plays a damage number as three tweens started together: the label fades in during the first half
 * of the duration while it scales and jumps for all of it. The end of the jump hides the effect;
 * without a label it is hidden at once.
 */
#include "combat/EffectDameHit.h"

#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

void EffectDameHit::SetData(int dame) {
    engine::Text* text = DameText.get();
    if (!text) {
        HideEffect();
        return;
    }
    const ValueTween& p = valueDame;
    text->text = std::to_string(dame);
    text->color.a = 0.f;
    // A re-used label may still be driven by its last run, whose tweens would fight the new ones
    // over alpha and transform.
    engine::Tween::KillTarget(text);
    engine::Tween::KillTarget(text->transform());
    engine::Ref<engine::Text> ref(text);
    p.Apply(engine::Tween::To([ref] { return ref ? ref->color.a : 0.f; },
                              [ref](float a) {
                                  if (ref) ref->color.a = a;
                              },
                              1.f, p.Duration * 0.5f)
                .SetTarget(text));
    engine::Transform* rect = text->transform();
    p.Apply(engine::DOScale(rect, p.V3End, p.Duration)).SetLoops(1);
    // V3End is both the end scale and the bounds of the landing spot: (1.2, 0.6, 1.2) gives x from
    // -1.2 to 1.2 and y from -0.6 to 1.2.
    const engine::Vector3 to(engine::Random::Range(-p.V3End.x, p.V3End.x), engine::Random::Range(-p.V3End.y, p.V3End.z),
                             0.f);
    const float power = engine::Random::Range(minMaxRandomPowerJump.x, minMaxRandomPowerJump.y);
    engine::Ref<EffectDameHit> self(this);
    p.Apply(engine::DOLocalJump(rect, to, power, p.IntEnd, p.Duration))
        .SetLoops(1)
        .OnComplete([self] {
            if (self) self->HideEffect();
        });
}
