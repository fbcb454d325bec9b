#include "combat/HitboxArea.h"

#include "combat/BaseCharacter.h"

void HitboxArea::Awake() { parent = GetComponentInParent<BaseCharacter>(); }
