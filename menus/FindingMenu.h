#pragma once
// MINIMAL SEAM: the opponent-search screen as the app's resume handler reaches it. The search
// screen replaces this header.
#include "foundation/BaseUIMenu.h"

class FindingMenu : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(FindingMenu)
    // Abandons the search (and a tournament run) for the hub.
    virtual void BackMainMenu() {}
};
