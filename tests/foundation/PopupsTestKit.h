#pragma once
// The UI stack of the test kit with the overlay and message popup templates registered, a player
// record, the global info with a popup fade preset, an audio manager whose BACK and CLICK have
// clips, and a component that owns the routines a test starts.
#include "engine/audio/AudioClip.h"
#include "engine/tasks/Routine.h"
#include "foundation/ChangeScenePopup.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"
#include "state/MessagePopup.h"
#include "tests/foundation/CanvasManagerTestKit.h"

namespace popups {

using namespace uistack;

class Driver : public engine::Behaviour {
    ENGINE_COMPONENT(Driver)
};

// Popup fades of this many unscaled seconds, to alpha 1 when showing and 0 when hiding.
constexpr float kFade = 0.2f;

class PopupsTest : public UiStackTest {
protected:
    void SetUp() override {
        UiStackTest::SetUp();
        ChangeScenePopup::RegisterPrefab();
        MessagePopup::RegisterPrefab();
        GameData::RemoteVibrationSwitch = nullptr;
        engine::GameObject::Create("GameData")->AddComponent<GameData>();
        globalInfo = engine::GameObject::Create("GlobalInfo")->AddComponent<GlobalInfo>();
        ValueTween fade;
        fade.V2End = engine::Vector2(1.f, 0.f);
        fade.Duration = kFade;
        fade.ease = engine::Ease::Linear;
        globalInfo->valueAnimPopup = fade;
        audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        for (MenuSoundIndex i : {MenuSoundIndex::BACK, MenuSoundIndex::CLICK}) {
            MenuSound s;
            s.soundIndex = i;
            s.clip = engine::AudioClip::Create(std::string(AudioManager::PackagedClipName(i)), 0.3f);
            audio->sounds.push_back(s);
        }
        driver = engine::GameObject::Create("Driver")->AddComponent<Driver>();
        Step();  // the audio manager's first frame
    }

    // Starts a routine owned by the driver; true while it is still running.
    bool Run(engine::Routine r) {
        handle = driver->StartCoroutine(std::move(r));
        return handle != 0;
    }
    bool Running() const { return engine::RoutineScheduler::IsRunning(handle); }

    GlobalInfo* globalInfo = nullptr;
    AudioManager* audio = nullptr;
    Driver* driver = nullptr;
    uint64_t handle = 0;
};

}  // namespace popups
