#pragma once
// MINIMAL SEAM: the opponent-search screen as the app's resume handler reaches it. The search
// screen replaces this header.
#include "state/TournamentScreen.h"

class FindingMenu : public TournamentScreen {
    ENGINE_COMPONENT(FindingMenu)
    // Abandons the search (and a tournament run) for the hub.
    virtual void BackMainMenu() {}
    void LeaveForHub() override { BackMainMenu(); }
};
