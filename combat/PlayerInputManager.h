#pragma once
// The player's command snapshot: copies the touch controls' axes and buttons once per unpaused
// frame. While the touch rig is hidden it keeps the last values it read; a snapshot that is not
// the player fighter's is reset instead.
#include "combat/Controller.h"

class PlayerInputManager : public Controller {
public:
    // This snapshot is the battle's player fighter's.
    bool IsFocus() const;
    void UpdateInput() override;
};
