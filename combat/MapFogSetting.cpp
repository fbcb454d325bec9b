/*
 * Copies its fog values into the global render settings on each enable, overwriting whatever was
 * set there before.
 */
#include "combat/MapFogSetting.h"

void MapFogSetting::OnEnable() {
    engine::RenderSettings::HookReset();
    engine::RenderSettings::fog = fogStatus;
    engine::RenderSettings::fogColor = fogColor;
    engine::RenderSettings::fogMode = fogMode;
    engine::RenderSettings::fogStartDistance = fogStartDistance;
    engine::RenderSettings::fogEndDistance = fogEndDistance;
    engine::RenderSettings::fogDensity = fogDensity;
}
