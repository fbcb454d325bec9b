/*
 * Builds ready-made tweens for a transform's position, rotation and scale. Each function pairs a
 * getter and a setter lambda around the raw transform pointer, hands them to a Tween factory, and
 * binds the result to the transform before returning it. That binding is what ties the tween's
 * life to the pointer its lambdas hold, so a new shortcut must go through it as well. The null
 * check comes first in each builder, because the lambdas dereference the pointer unchecked.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Random.h"

namespace engine {
namespace {

// Rounds to a whole number when on; otherwise the value passes through unchanged.
float Snap(float v, bool on) { return on ? static_cast<float>(math::RoundToInt(v)) : v; }
Vector3 Snap(Vector3 v, bool on) { return on ? Vector3(Snap(v.x, true), Snap(v.y, true), Snap(v.z, true)) : v; }

// Getters and setters capture the raw transform: the tween is bound to it, so they never run after
// it is destroyed.
Tween Bound(Tween t, Transform* tr) { return t.SetTarget(tr); }

// Shared by the six single-axis moves. Only the chosen component changes on each write, so
// separate tweens can drive x and y of one transform at the same time.
Tween MoveAxis(Transform* t, int axis, float end, float duration, bool snapping, bool world) {
    if (!t) return {};
    return Bound(Tween::To(
                     [t, axis, world] { return (world ? t->position() : t->localPosition)[axis]; },
                     [t, axis, world, snapping](float v) {
                         // The world position goes through accessors, so the current vector is
                         // read afresh, one component is replaced and the whole is written back.
                         // Keeping an older copy of the vector would undo movement on the other
                         // two axes.
                         if (world) {
                             Vector3 p = t->position();
                             p[axis] = Snap(v, snapping);
                             t->set_position(p);
                         } else {
                             t->localPosition[axis] = Snap(v, snapping);
                         }
                     },
                     end, duration),
                 t);
}

}  // namespace

// Writes all three components on each update, so it overrides whatever else moves the transform,
// unlike the single-axis versions. Snapping rounds the value written, not the end value stored in
// the tween.
Tween DOMove(Transform* t, Vector3 end, float duration, bool snapping) {
    if (!t) return {};
    return Bound(Tween::To([t] { return t->position(); },
                           [t, snapping](Vector3 v) { t->set_position(Snap(v, snapping)); }, end, duration),
                 t);
}
// The axis number indexes the vector: 0 is x, 1 is y, 2 is z. The last argument selects world
// space.
Tween DOMoveX(Transform* t, float end, float duration, bool snapping) { return MoveAxis(t, 0, end, duration, snapping, true); }
Tween DOMoveY(Transform* t, float end, float duration, bool snapping) { return MoveAxis(t, 1, end, duration, snapping, true); }
Tween DOMoveZ(Transform* t, float end, float duration, bool snapping) { return MoveAxis(t, 2, end, duration, snapping, true); }

Tween DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    if (!t) return {};
    return Bound(Tween::To([t] { return t->localPosition; },
                           [t, snapping](Vector3 v) { t->localPosition = Snap(v, snapping); }, end, duration),
                 t);
}
// Same helper as the world versions, but with the flag off it edits localPosition in place.
Tween DOLocalMoveX(Transform* t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, end, duration, snapping, false);
}
Tween DOLocalMoveY(Transform* t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, end, duration, snapping, false);
}
Tween DOLocalMoveZ(Transform* t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, end, duration, snapping, false);
}

Tween DOScale(Transform* t, Vector3 end, float duration) {
    if (!t) return {};
    return Bound(Tween::To([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, end, duration), t);
}
// Uniform scale: 2 becomes (2, 2, 2).
Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3(end), duration); }

namespace {
// Interpolates the three Euler angles rather than the quaternions, and the setter rebuilds a
// rotation from them at each step. This is what allows turns of more than half a circle, which a
// quaternion end value could not express.
Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode, bool world) {
    if (!t) return {};
    auto get = [t, world] { return world ? t->eulerAngles() : t->localEulerAngles(); };
    auto set = [t, world](Vector3 v) {
        if (world) t->set_rotation(math::Euler(v));
        else t->localRotation = math::Euler(v);
    };
    // The last LerpValue argument asks for the short way round. From 350 to 10 degrees, Fast turns
    // forward by 20, while FastBeyond360 runs back through 340.
    return Bound(Tween::Custom(std::make_unique<tweenvalues::LerpValue<Vector3>>(get, set, endEuler,
                                                                                 mode == RotateMode::Fast),
                               duration),
                 t);
}
}  // namespace

Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(t, endEuler, duration, mode, true);
}
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(t, endEuler, duration, mode, false);
}

// Snapping is handed to Tween::Jump, so this setter writes what it receives without calling Snap.
Tween DOJump(Transform* t, Vector3 end, float power, int jumps, float duration, bool snapping) {
    if (!t) return {};
    return Bound(Tween::Jump([t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, end, power,
                             jumps, duration, snapping),
                 t);
}
Tween DOLocalJump(Transform* t, Vector3 end, float power, int jumps, float duration, bool snapping) {
    if (!t) return {};
    return Bound(Tween::Jump([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, end, power,
                             jumps, duration, snapping),
                 t);
}

// Works on the local position, so a moving parent still carries the object along during the shake.
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
    if (!t) return {};
    return Bound(Tween::Shake([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, duration,
                              strength, vibrato, randomness, snapping, fadeOut),
                 t);
}
// The z strength is 0, so the shake itself adds no movement in local depth: a strength of 1
// becomes (1, 1, 0).
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
    return DOShakePosition(t, duration, Vector3(strength, strength, 0.f), vibrato, randomness, snapping, fadeOut);
}

// The literal false is the snapping argument; rounding a scale to whole numbers would swallow
// small shakes.
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    return Bound(Tween::Shake([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, duration,
                              strength, vibrato, randomness, false, fadeOut),
                 t);
}
// As with position, a single strength leaves z alone.
Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeScale(t, duration, Vector3(strength, strength, 0.f), vibrato, randomness, fadeOut);
}

// Both lambdas need the same start rotation but are stored separately, so it lives behind a shared
// pointer that they own together. It is filled at once, then refreshed whenever the getter runs.
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    // Offsets are Euler angles added to the start rotation.
    auto start = std::make_shared<Quaternion>(t->localRotation);
    return Bound(Tween::Shake([t, start] {
                                  *start = t->localRotation;
                                  // Reporting zero instead of the current angles makes the values
                                  // reaching the setter pure offsets. Returning the real angles
                                  // here would apply the start rotation twice, since the setter
                                  // already multiplies by it.
                                  return Vector3(0.f);
                              },
                              [t, start](Vector3 v) { t->localRotation = *start * math::Euler(v); }, duration,
                              strength, vibrato, randomness, false, fadeOut),
                 t);
}
Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // A float strength turns about the facing axis, like a camera shake in the screen plane.
    return DOShakeRotation(t, duration, Vector3(0.f, 0.f, strength), vibrato, randomness, fadeOut);
}

// The way points are taken by value and moved into the tween, so the caller's list need not
// outlive the call. They are world positions here.
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!t) return {};
    return Bound(Tween::Path([t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); },
                             std::move(waypoints), duration, type, resolution),
                 t);
}
// Way points are in the parent's space, as both lambdas use localPosition.
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!t) return {};
    return Bound(Tween::Path([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; },
                             std::move(waypoints), duration, type, resolution),
                 t);
}

}  // namespace engine
