/*
 * Lists the names under which a tween preset's members are stored, and puts its ease, delay and
 * loop settings on a tween the caller has already started.
 */
#include "foundation/ValueTween.h"

#include "engine/core/Json.h"

using engine::F;

const engine::FieldTable<ValueTween>& ValueTween::Fields() {
    static const engine::FieldTable<ValueTween> t{
        F("V3End", &ValueTween::V3End),       F("V2End", &ValueTween::V2End),
        F("IntEnd", &ValueTween::IntEnd),     F("FloatEnd", &ValueTween::FloatEnd),
        F("Duration", &ValueTween::Duration), F("ease", &ValueTween::ease),
        F("Delay", &ValueTween::Delay),       F("IsSpeedBased", &ValueTween::IsSpeedBased),
        F("IsRelative", &ValueTween::IsRelative), F("IsLoop", &ValueTween::IsLoop),
        F("loopType", &ValueTween::loopType), F("TimePlay", &ValueTween::TimePlay),
    };
    return t;
}

engine::Tween ValueTween::Apply(engine::Tween t) const {
    // V3End, V2End, IntEnd, FloatEnd and Duration are not used here, so they must already be in
    // `t`. With IsLoop set the loop count is -1, whatever TimePlay holds.
    return t.SetEase(ease).SetDelay(Delay).SetSpeedBased(IsSpeedBased).SetRelative(IsRelative).SetLoops(Loops(),
                                                                                                        loopType);
}
