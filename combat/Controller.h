#pragma once
// A fighter's command snapshot, read by its states. The computer's fighter keeps a plain one that
// its AI writes; the player's is refreshed from the touch controls (PlayerInputManager).
class Controller {
public:
    virtual ~Controller() = default;

    float moveX = 0.f;
    float moveY = 0.f;
    bool attack = false;
    bool charge = false;
    bool blockPress = false;
    bool blockHold = false;
    bool ki = false;
    bool jumpPress = false;
    bool jump = false;
    bool ultimate = false;
    bool screenTab = false;

    virtual void UpdateInput() {}
    // jumpPress, jump and ultimate keep their values.
    virtual void ResetInput() {
        moveX = moveY = 0.f;
        attack = charge = blockPress = blockHold = ki = screenTab = false;
    }
};
