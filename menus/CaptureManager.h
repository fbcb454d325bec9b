#pragma once
// A developer tool: shows every fighter model of its scene with each of its skins in front of the
// capture camera, renders the camera into its target and writes the picture as
// "<captureRoot>/AVATAR_<model name><suffix>.png": "_NOEL" for an event skin, else "_<n>" for the
// n-th ordinary skin after the first. Nothing in the game calls it.
//
// A model whose fighter id has no record is skipped, and so is a record that no model shows (each
// with a log line), so no fighter's pictures are written under another's name. Model names become
// one file name inside the capture folder: separators, "..", and control characters are replaced.
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "foundation/SingletonComponent.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Camera;
class RenderTexture;
class Transform;
}  // namespace engine

class CaptureHeroItem;
class ConfigFighter;
class SkinItem;

class CaptureManager : public KivFramework::SingletonComponent<CaptureManager> {
    ENGINE_COMPONENT(CaptureManager)

    static constexpr const char* kFighterTable = "DataTable/ConfigFighter";
    static constexpr int kFramesAfterSkin = 5;  // after one end of frame
    static constexpr int kFramesAfterPicture = 6;

    // Set in the capture scene.
    engine::Ref<engine::Camera> CaptureCam;
    // The camera's target: its size is the picture's.
    engine::Ref<engine::RenderTexture> CaptureTexture;
    engine::Ref<engine::GameObject> Content;
    std::vector<engine::Ref<CaptureHeroItem>> heroList;
    int lenghtListHero = 0;
    engine::Ref<engine::GameObject> fighter;
    std::string curFighterName;
    // Where the pictures go ("Capture" under the working folder by default).
    std::filesystem::path captureRoot = "Capture";
    // State of a run.
    bool isCapturing = false;
    std::vector<std::filesystem::path> writtenFiles;

    // Starts the run while the tool's scene is playing; otherwise logs "Should use in PLAY mode!".
    void CaptureAllFullAvatar();

    // "AVATAR_" + the model name + "_NOEL" for an event skin, or "_" + c when c > 0.
    static std::string PictureName(const std::string& modelName, bool isEventSkin, int counter);
    // A model name as one safe file-name component.
    static std::string SafeFileComponent(const std::string& name);
    // Applies the skin's materials and shows the model's deepest "Noel..." child exactly for an
    // event skin.
    static void ApplySkin(engine::Transform* model, const SkinItem& skin);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine CRCaptureAll();
    bool TakePicture(const std::filesystem::path& file);
};
