/*
 * Shows either a plain object for a fixed time or one of two particle systems until it stops.
 * StartEffect picks the branch and starts the matching coroutine, and both coroutines end in
 * HideEffect.
 */
#include "combat/ParticleEffect.h"

#include "combat/BaseCharacter.h"

void ParticleEffect::OnCloned(const engine::CloneMap& map) {
    BaseEffect::OnCloned(map);
    particleObj.Remap(map);
    particleEventObj.Remap(map);
    curPS.Remap(map);
    objEffect.Remap(map);
    engine::RemapAll(particleStone, map);
}

void ParticleEffect::StartEffect(BaseCharacter* newOwner) {
    BaseEffect::StartEffect(newOwner);
    if (objEffect) {
        StartCoroutine(HideLater(durationHideEffect));
    } else {
        engine::ParticleSystem* normal = particleObj.get();
        engine::ParticleSystem* event = particleEventObj.get();
        // Without an event system the normal one stays on, even for a player in an event skin.
        const bool eventLook = event && newOwner && newOwner->IsPlayer() && newOwner->IsEventSkin();
        curPS = eventLook ? event : normal;
        if (normal) normal->gameObject()->SetActive(!eventLook);
        if (event) event->gameObject()->SetActive(eventLook);
        if (engine::ParticleSystem* ps = curPS.get()) ps->Play();
        StartCoroutine(HideWhenStopped());
    }
    // The sound belongs to both branches, but needs an owner with an audio handle.
    if (sfx != SoundIndex::None && newOwner)
        if (AudioHandle* audio = newOwner->audioHandle.get()) audio->PlaySound(sfx);
}

engine::Routine ParticleEffect::HideLater(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    HideEffect();
}

engine::Routine ParticleEffect::HideWhenStopped() {
    // One frame passes before the first check, so an effect with no particle system still lasts a
    // frame before it hides.
    co_await engine::NextFrame{};
    while (curPS && curPS->isPlaying()) co_await engine::NextFrame{};
    HideEffect();
}
