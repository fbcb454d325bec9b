#pragma once
// Tween shortcuts for transforms. Each tween is bound to its transform (SetTarget), so it dies with
// it and DOKill(transform) finds it. A null transform gives an inactive handle.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

// Fast: each angle takes the short way round. FastBeyond360: the raw difference, so 360 spins once.
enum class RotateMode { Fast = 0, FastBeyond360 = 1 };

Tween DOMove(Transform* t, Vector3 end, float duration, bool snapping = false);
Tween DOMoveX(Transform* t, float end, float duration, bool snapping = false);
Tween DOMoveY(Transform* t, float end, float duration, bool snapping = false);
Tween DOMoveZ(Transform* t, float end, float duration, bool snapping = false);
Tween DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform* t, float end, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform* t, float end, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform* t, float end, float duration, bool snapping = false);

Tween DOScale(Transform* t, Vector3 end, float duration);
Tween DOScale(Transform* t, float end, float duration);

// Euler angles in degrees.
Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

Tween DOJump(Transform* t, Vector3 end, float power, int jumps, float duration, bool snapping = false);
Tween DOLocalJump(Transform* t, Vector3 end, float power, int jumps, float duration, bool snapping = false);

// Shakes of the local position, local scale and local rotation (strength in degrees). A float
// strength shakes x and y.
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.f,
                      bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f,
                      bool snapping = false, bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.f,
                   bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f,
                   bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.f,
                      bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90.f, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);

// Along way points from the current position (world or local), ending on the last way point.
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::CatmullRom,
             int resolution = 10);
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::CatmullRom, int resolution = 10);

// Kills every tween bound to the object (see Tween::KillTarget).
inline int DOKill(const Object* target, bool complete = false) { return Tween::KillTarget(target, complete); }

}  // namespace engine
