#pragma once
// MINIMAL SEAM: the tournament bracket screen as the app's resume handler reaches it. The
// tournament screen replaces this header.
#include "foundation/BaseUIMenu.h"

class TournamentMenu : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(TournamentMenu)
    // Leaves the tournament for the hub.
    virtual void BackToMainMenu() {}
};
