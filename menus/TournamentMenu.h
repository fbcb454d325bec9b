#pragma once
// MINIMAL SEAM: the tournament bracket screen as the app's resume handler reaches it. The
// tournament screen replaces this header.
#include "state/TournamentScreen.h"

class TournamentMenu : public TournamentScreen {
    ENGINE_COMPONENT(TournamentMenu)
    // Leaves the tournament for the hub.
    virtual void BackToMainMenu() {}
    void LeaveForHub() override { BackToMainMenu(); }
};
