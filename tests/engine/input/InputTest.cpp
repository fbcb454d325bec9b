#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/input/VirtualButton.h"
#include "engine/input/VirtualStick.h"
#include "engine/testing/Harness.h"
#include "engine/ui/PointerEvents.h"

#include <string>
#include <vector>

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Writes what it reads each Update: "D" down, "H" held, "U" up, "-" none; and pressing from
// inside a frame.
struct KeyWatcher : Behaviour {
    ENGINE_COMPONENT(KeyWatcher)
    std::string seen;
    bool pressInUpdate = false;
    void Update() override {
        std::string s;
        if (Input::GetKeyDown(KeyCode::Escape)) s += "D";
        if (Input::GetKey(KeyCode::Escape)) s += "H";
        if (Input::GetKeyUp(KeyCode::Escape)) s += "U";
        seen += (s.empty() ? "-" : s) + " ";
        if (pressInUpdate) {
            pressInUpdate = false;
            Input::PressKey(KeyCode::Escape);
            // The state of this frame does not change.
            if (Input::GetKey(KeyCode::Escape)) seen += "! ";
        }
    }
};

struct FocusWatcher : Behaviour {
    ENGINE_COMPONENT(FocusWatcher)
    std::vector<bool> heard;
    void OnApplicationFocus(bool f) override { heard.push_back(f); }
};

class InputTest : public EngineTest {};

TEST_F(InputTest, KeysChangeAtTheNextInputPhaseAndHoldForTheFrame) {
    auto* w = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Input::PressKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));  // not before the next frame
    Steps(3);
    Input::ReleaseKey(KeyCode::Escape);
    Steps(2);
    Input::TapKey(KeyCode::Escape);
    Steps(3);
    // Down and up in one frame: both edges, never held.
    Input::PressKey(KeyCode::Escape);
    Input::ReleaseKey(KeyCode::Escape);
    Steps(2);
    EXPECT_EQ(w->seen, "DH H H U - DH U - DU - ");

    // A press made during a frame shows from the next frame on.
    w->seen.clear();
    w->pressInUpdate = true;
    Steps(2);
    EXPECT_EQ(w->seen, "- DH ");
    // After the frame, that frame's state can still be read.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, AnyKeyCountsKeysButNotTouches) {
    Input::PressPointer({10, 20});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_FALSE(Input::anyKey());
    Input::TapKey(KeyCode::Return);
    Step();
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetMouseButton(7));  // unknown buttons are simply up
}

TEST_F(InputTest, LosingFocusReleasesEverythingAndTellsBehaviours) {
    auto* w = GameObject::Create("Focus")->AddComponent<FocusWatcher>();
    Input::PressKey(KeyCode::Space);
    TouchControls::PressButton("BLOCK");
    TouchControls::SetAxis("Horizontal", 0.5f);
    Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::Space));
    ASSERT_TRUE(TouchControls::GetButton("BLOCK"));

    Input::SetFocus(false);
    EXPECT_TRUE(Input::isFocused());  // until the next input phase
    Step();
    EXPECT_FALSE(Input::isFocused());
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(TouchControls::GetButton("BLOCK"));
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.f);
    Input::SetFocus(true);
    Step();
    EXPECT_EQ(w->heard, (std::vector<bool>{false, true}));
}

TEST_F(InputTest, TouchControlsGiveNamedAxesAndButtonEdges) {
    GameObject* rig = GameObject::Create("GameInputController");
    auto* atk = GameObject::Create("ATK", rig)->AddComponent<VirtualButton>("ATK");
    auto* block = GameObject::Create("BLOCK", rig)->AddComponent<VirtualButton>("BLOCK");
    auto* stick = GameObject::Create("Joystick", rig)->AddComponent<VirtualStick>();
    EXPECT_EQ(TouchControls::FindButton("ATK"), atk);
    EXPECT_EQ(TouchControls::FindStick("Vertical"), stick);

    EXPECT_TRUE(atk->Tap());
    EXPECT_TRUE(block->Press());
    EXPECT_TRUE(stick->Move({3, 4}));  // clamped into the unit circle
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown("ATK"));
    EXPECT_TRUE(TouchControls::GetButtonDown("BLOCK"));
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.6f, 1e-5f);
    EXPECT_NEAR(TouchControls::GetAxis("Vertical"), 0.8f, 1e-5f);
    Step();
    EXPECT_FALSE(TouchControls::GetButtonDown("ATK"));  // a tap is pressed for one frame
    EXPECT_TRUE(TouchControls::GetButtonUp("ATK"));
    EXPECT_FALSE(TouchControls::GetButtonDown("BLOCK"));
    EXPECT_TRUE(TouchControls::GetButton("BLOCK"));    // held stays held

    // A locked control ignores touches and lets go of what it held.
    block->SetLocked(true);
    EXPECT_FALSE(block->Press());
    EXPECT_TRUE(Log().Contains("VirtualButton 'BLOCK': press refused: locked"));
    Step();
    EXPECT_FALSE(TouchControls::GetButton("BLOCK"));
    TouchControls::SetAllLocked(false);
    EXPECT_FALSE(block->locked());

    // Pointer presses on the control's object hold it; hiding the rig releases and centres.
    ui::PointerDown(block->gameObject(), {0, 0});
    Step();
    EXPECT_TRUE(block->isHeld());
    rig->SetActive(false);
    Step();
    EXPECT_FALSE(TouchControls::GetButton("BLOCK"));
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.f);
    EXPECT_FALSE(atk->Press());
    EXPECT_TRUE(Log().Contains("VirtualButton 'ATK': press refused: inactive"));
    EXPECT_EQ(TouchControls::FindButton("ATK"), nullptr);

    // The scripted source works without any rig, and two holders share a name.
    TouchControls::PressButton("CHARGE");
    TouchControls::SetAxis("Horizontal", -7.f);
    Step();
    EXPECT_TRUE(TouchControls::GetButton("CHARGE"));
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), -1.f);
    EXPECT_EQ(TouchControls::GetAxis("Unknown"), 0.f);
}

}  // namespace

TEST_F(InputTest, HandlesReadWhatNamesReadAndQueuedChangesApplyInOrder) {
    const auto block = TouchControls::Button("BLOCK"), horizontal = TouchControls::Axis("Horizontal");
    const auto unknown = TouchControls::Button("NOBODY");
    EXPECT_FALSE(TouchControls::GetButton(unknown));
    EXPECT_FALSE(TouchControls::Button("").valid());

    // Press, release, press again in one phase: down and up both show, the last press holds.
    TouchControls::PressButton("BLOCK");
    TouchControls::ReleaseButton("BLOCK");
    TouchControls::PressButton("BLOCK");
    TouchControls::SetAxis("Horizontal", -0.25f);
    Step();
    EXPECT_TRUE(TouchControls::GetButton(block));
    EXPECT_TRUE(TouchControls::GetButtonDown(block));
    EXPECT_TRUE(TouchControls::GetButtonUp(block));
    EXPECT_EQ(TouchControls::GetButton(block), TouchControls::GetButton("BLOCK"));
    EXPECT_EQ(TouchControls::GetAxis(horizontal), -0.25f);

    // Release then press: held, with only the edges the final order gives (was held, still held).
    TouchControls::ReleaseButton("BLOCK");
    TouchControls::PressButton("BLOCK");
    Step();
    EXPECT_TRUE(TouchControls::GetButton(block));
    EXPECT_TRUE(TouchControls::GetButtonUp(block));
    EXPECT_TRUE(TouchControls::GetButtonDown(block));

    // A delayed release waits its turn behind a later plain press of another button.
    TouchControls::TapButton("ATK");
    Step();
    EXPECT_TRUE(TouchControls::GetButtonDown(TouchControls::Button("ATK")));
    Step();
    EXPECT_TRUE(TouchControls::GetButtonUp(TouchControls::Button("ATK")));

    // A handle outlives a reset of the controls and reads the fresh state.
    TouchControls::Reset();
    EXPECT_FALSE(TouchControls::GetButton(block));
    EXPECT_EQ(TouchControls::GetAxis(horizontal), 0.f);
    TouchControls::PressButton("BLOCK");
    Step();
    EXPECT_TRUE(TouchControls::GetButton(block));
}
