#pragma once
// The empty snow-background screen ("Menu/SnowBackground"); its look is all in its template.
#include "foundation/BaseUIMenu.h"

class SnowBackground : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(SnowBackground)
};
