#pragma once
// A developer screen that drives the backend client: four buttons run fixed call chains (a login
// and an event claim, user and event look-ups, two guild joins, and a full test of every backend
// operation). Results go to the log. A chain that meets an empty answer where it needs a record
// logs an error and ends; the screen and other chains go on.
#include "engine/tasks/Task.h"
#include "foundation/BaseUIComp.h"

#include <vector>

namespace engine {
class Button;
}

namespace KivFramework::Server {

class TestUI : public UI::BaseUIComp {
    ENGINE_COMPONENT(TestUI)
public:
    engine::Ref<engine::Button> loginBtn;
    engine::Ref<engine::Button> userInfoBtn;
    engine::Ref<engine::Button> setAvatarBtn;
    engine::Ref<engine::Button> allTestBtn;

    TestUI() = default;
    TestUI(const TestUI& other);

    void LoginPressed();
    void UserInfoPressed();
    void SetAvatarPressed();
    void AllTest();

    // The chains started so far (each runs beside the others).
    const std::vector<engine::Task<void>>& Sequences() const { return mSequences; }

protected:
    void Awake() override;

private:
    static engine::Task<void> LoginSequence();
    static engine::Task<void> UserInfoSequence();
    static engine::Task<void> SetAvatarSequence();
    static engine::Task<void> AllTestSequence();

    std::vector<engine::Task<void>> mSequences;
};

}  // namespace KivFramework::Server
