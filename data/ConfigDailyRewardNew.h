#pragma once
// A component of the daily reward without fields; no scene object of the game carries it.
#include "engine/core/GameObject.h"

class ConfigDailyRewardNew : public engine::Behaviour {
    ENGINE_COMPONENT(ConfigDailyRewardNew)
};
