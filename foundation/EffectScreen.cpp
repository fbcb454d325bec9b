/*
 * Moves the screen to the front of its sibling list on start, which draws it first, and sets its
 * particles to unscaled time.
 */
#include "foundation/EffectScreen.h"

void EffectScreen::Start() {
    transform()->SetAsFirstSibling();
    if (engine::ParticleSystem* ps = vfx.get()) ps->useUnscaledTime = true;
}
