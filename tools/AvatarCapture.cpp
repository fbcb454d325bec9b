/*
 * Renders pictures of the fighters' models into a folder without a running game. It resets the
 * engine, builds a scene with a camera, a render texture and a capture manager, and hangs one
 * inactive model per usable fighter under a content object. The manager is then started, and the
 * engine is ticked by hand until the manager reports that it is done or the time allowance is
 * spent. Fighters without a model are listed as skipped and do not stop the run.
 */
#include "tools/AvatarCapture.h"

#include "combat/FighterAssets.h"
#include "combat/FighterModel.h"
#include "data/CharacterInfo.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "menus/CaptureHeroItem.h"
#include "menus/CaptureManager.h"

#include <map>
#include <memory>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kPicturePixels = 256;

}  // namespace

// The engine is reset on entry and on both ways out, so a caller's scene does not survive the call
// and the capture scene does not leak into later work.
AvatarCapture::Result AvatarCapture::Run(const std::filesystem::path& outDir, float maxGameSeconds) {
    Result result;
    engine::Engine::Reset();
    DataAssets::RegisterLoaders();
    FighterAssets::Register();
    const ConfigFighter* table = engine::Resources::Load<ConfigFighter>(CaptureManager::kFighterTable);
    if (!table) {
        result.error = std::string("no fighter table at ") + CaptureManager::kFighterTable;
        engine::Engine::Reset();
        return result;
    }

    engine::GameObject* root = engine::GameObject::Create("CaptureScene");
    auto* manager = root->AddComponent<CaptureManager>();
    engine::GameObject* camObject = engine::GameObject::Create("CaptureCam", root);
    camObject->transform()->localPosition = engine::Vector3(0.f, 1.f, -10.f);
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1.25f;
    cam->backgroundColor = engine::Color(0.12f, 0.14f, 0.2f, 1.f);
    // The manager is handed a raw pointer, so this local owner must outlive the ticks and the
    // final reset.
    auto texture = std::make_unique<engine::RenderTexture>(kPicturePixels, kPicturePixels, 24);
    manager->CaptureTexture = texture.get();
    manager->CaptureCam = cam;
    engine::GameObject* content = engine::GameObject::Create("Content", root);
    manager->Content = content;

    // One model per fighter; a second fighter on the same model gets its own object name, so its
    // pictures do not replace the first one's.
    std::map<std::string, int> uses;
    for (const auto& record : table->records) {
        const std::vector<std::string> assets = record.GetLevelData();
        const CharacterInfo* info =
            assets.empty() ? nullptr : engine::Resources::Load<CharacterInfo>("CharacterInfo/" + assets.front());
        if (!info || info->animatorController.empty()) {
            result.skipped.push_back("fighter " + std::to_string(record.id) + " (" + record.name + "): no model");
            continue;
        }
        const std::string path = std::string(FighterModel::kRoot) + info->animatorController;
        engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
        if (!prefab) {
            result.skipped.push_back("fighter " + std::to_string(record.id) + " (" + record.name + "): no model at " + path);
            continue;
        }
        engine::GameObject* model = engine::Instantiate(prefab, content);
        // The count before the increment picks the name: the first user of a model keeps the plain
        // name, while a later one, say fighter 12, gets "_12" added.
        const int n = uses[info->animatorController]++;
        model->name = n == 0 ? info->animatorController : info->animatorController + "_" + std::to_string(record.id);
        model->AddComponent<CaptureHeroItem>()->indexHero = record.id;
        manager->heroList.emplace_back(model->GetComponent<CaptureHeroItem>());
        model->SetActive(false);
    }
    content->SetActive(false);
    // Set after the loop, because skipped fighters are not in the list.
    manager->lenghtListHero = static_cast<int>(manager->heroList.size());
    manager->captureRoot = outDir;

    manager->CaptureAllFullAvatar();
    float elapsed = 0.f;
    // The limit is in game time: 10 seconds means about 600 ticks, however long they really take.
    while (manager->isCapturing && elapsed < maxGameSeconds) {
        engine::Engine::Tick(kFrame);
        elapsed += kFrame;
    }
    if (manager->isCapturing) result.error = "the capture did not finish in time";
    // Copied before the reset, which ends the scene the manager belongs to. After a time-out it
    // still lists the files recorded so far.
    result.written = manager->writtenFiles;
    engine::Engine::Reset();
    return result;
}
