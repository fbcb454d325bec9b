#pragma once
// The beam shared by the normal and the ultimate laser: a length that reaches the opponent (or a
// contact), or a fixed 30 while it sweeps an angle, drawn by particle systems resized in place and
// hit-tested with a box stretched along it. A sweep casts a 3D ray over the scenery and starts an
// effect where it meets an object of the given name.
#include "data/LaserBulletType.h"
#include "data/SweptAngleInfo.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"

#include <string>
#include <vector>

class BaseCharacter;
class ParticleEffect;

class LaserBeam {
public:
    static constexpr float kSweptLength = 30.f;
    static constexpr float kSweptRay = 10.f;

    LaserBulletType LaserType = LaserBulletType::Target;
    engine::PooledVector<engine::Ref<engine::ParticleSystem>> LaserParticle;
    engine::Vector2 offsetLaserEnd{0.f};
    float _currentSizeX = 0.f;
    float _previousSizeX = 0.f;
    engine::Vector2 _currentLaserPoint{0.f};
    bool _hasLaserPoint = false;
    float MaxSizeX = 0.f;  // not read: a sweep is always 30 long without a contact
    SweptAngleInfo leftSweptAngle;
    SweptAngleInfo rightSweptAngle;
    float sweptDuration = 0.f;
    std::string nameObjEffect;
    engine::Ref<ParticleEffect> SweptEffect;
    float _countSweptTime = 0.f;
    float _speedSwept = 0.f;
    float _countAngle = 0.f;

    void RemapBeam(const engine::CloneMap& map);
    // The beam extends the way its owner faces: a target beam mirrored to the left, a sweep not.
    void FaceOwner(const BaseCharacter* owner, engine::Transform* t) const;
    // Faces the owner, lengths to 0, then the start of a target beam or a sweep.
    void StartBeam(BaseCharacter* owner, engine::Transform* t, engine::BoxCollider2D* box);
    // One frame of the beam; true when the sweep is over (the laser then hides).
    bool StepBeam(float dt, BaseCharacter* owner, engine::Transform* t, engine::BoxCollider2D* box);
    void SetLaserSize(BaseCharacter* owner, engine::BoxCollider2D* box);
    // The side's angles as the owner faces now.
    const SweptAngleInfo& SideAngles(const BaseCharacter* owner) const;

private:
    std::vector<engine::RaycastHit3D> rays_;
};
