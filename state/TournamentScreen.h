#pragma once
// A screen of a world-tournament run, as the app's return from the background reaches it: while a
// run is in progress, the bracket (menus/TournamentMenu) and the opponent search
// (menus/FindingMenu) each leave for the hub.
#include "foundation/BaseUIMenu.h"

class TournamentScreen : public KivFramework::UI::BaseUIMenu {
public:
    // Abandons the run for the hub.
    virtual void LeaveForHub() = 0;
};
