/*
 * Photographs fighter models one skin at a time and writes each picture as a PNG.
 * CaptureAllFullAvatar guards the start and launches CRCaptureAll, which walks the models, looks
 * up each one's record, applies a skin, waits some frames and calls TakePicture. The isCapturing
 * flag spans the whole run, and writtenFiles collects the paths that were really written.
 */
#include "menus/CaptureManager.h"

#include "data/ConfigFighter.h"
#include "data/SkinItem.h"
#include "engine/core/Debug.h"
#include "engine/media/PngWriter.h"
#include "engine/media/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/Resources.h"
#include "menus/CaptureHeroItem.h"

#include <set>

namespace {

// Width and height of the picture when no capture texture is set.
constexpr int kDefaultPictureSize = 256;

// The deepest descendant whose name starts with `prefix` (the first found at that depth).
engine::GameObject* DeepestWithPrefix(engine::GameObject* go, std::string_view prefix, int depth, int& bestDepth) {
    engine::GameObject* best = nullptr;
    for (const auto& child : go->children()) {
        // The strict comparison lets the first match at a depth win over later ones equally deep.
        // bestDepth is shared by the whole recursion, so a non-null result from a deeper call has
        // already beaten the current best and may replace it.
        if (child->name.starts_with(prefix) && depth + 1 > bestDepth) {
            best = child.get();
            bestDepth = depth + 1;
        }
        if (engine::GameObject* deeper = DeepestWithPrefix(child.get(), prefix, depth + 1, bestDepth)) best = deeper;
    }
    return best;
}

}  // namespace

void CaptureManager::Awake() { lenghtListHero = static_cast<int>(heroList.size()); }

void CaptureManager::OnCloned(const engine::CloneMap& map) {
    CaptureCam.Remap(map);
    Content.Remap(map);
    for (auto& hero : heroList) hero.Remap(map);
    fighter.Remap(map);
}

std::string CaptureManager::SafeFileComponent(const std::string& name) {
    std::string out;
    for (char ch : name) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters. The cast keeps the bytes of non-ASCII UTF-8 names intact.
        const auto u = static_cast<unsigned char>(ch);
        out += (ch == '/' || ch == '\\' || ch == ':' || u < 0x20 || u == 0x7f) ? '_' : ch;
    }
    // Each pass removes one pair of dots, so the loop ends. "a/b..c" becomes "a_b__c", "..."
    // becomes "__.", and an empty name becomes "_".
    for (size_t at = out.find(".."); at != std::string::npos; at = out.find("..")) out.replace(at, 2, "__");
    return out.empty() ? std::string("_") : out;
}

// The event suffix wins over the counter. A model "Knight" gives AVATAR_Knight for counter 0 and
// AVATAR_Knight_2 for counter 2.
std::string CaptureManager::PictureName(const std::string& modelName, bool isEventSkin, int counter) {
    std::string name = "AVATAR_" + SafeFileComponent(modelName);
    if (isEventSkin)
        name += "_NOEL";
    else if (counter > 0)
        name += "_" + std::to_string(counter);
    return name;
}

void CaptureManager::ApplySkin(engine::Transform* model, const SkinItem& skin) {
    if (!model) return;
    skin.ChangeSkin(model);
    // Starting below zero lets a direct child, which counts as depth 1, be accepted. The model
    // object itself is not tested.
    int depth = -1;
    if (engine::GameObject* noel = DeepestWithPrefix(model->gameObject(), "Noel", 0, depth)) noel->SetActive(skin.IsEventSkin);
}

void CaptureManager::CaptureAllFullAvatar() {
    if (!gameObject()->activeInHierarchy() || !enabled() || !gameObject()->IsInScene()) {
        engine::Debug::Log("Should use in PLAY mode!");
        return;
    }
    // A second request during a run is dropped, since both would switch the same models and
    // camera.
    if (isCapturing) return;
    StartCoroutine(CRCaptureAll());
}

engine::Routine CaptureManager::CRCaptureAll() {
    isCapturing = true;
    writtenFiles.clear();
    const ConfigFighter* table = engine::Resources::Load<ConfigFighter>(kFighterTable);
    if (!table) {
        engine::Debug::LogError(std::string("CaptureManager: no fighter table at ") + kFighterTable);
        isCapturing = false;
        co_return;
    }
    // The ids that have a model are gathered first, so that records without one can be logged
    // before any picture is taken.
    std::set<int> shown;
    for (const auto& hero : heroList)
        if (hero) shown.insert(hero->IndexHero());
    for (const auto& record : table->records)
        if (!shown.count(record.id))
            engine::Debug::Log("CaptureManager: fighter " + std::to_string(record.id) + " (" + record.name +
                               ") has no model in the capture scene; skipped");
    // The error_code overload does not throw, so a folder that cannot be made does not end the run
    // here.
    std::error_code ec;
    std::filesystem::create_directories(captureRoot, ec);
    for (size_t m = 0; m < heroList.size(); ++m) {
        CaptureHeroItem* hero = heroList[m].get();
        if (!hero) continue;
        const ConfigFighterRecord* record = table->GetRecord(hero->IndexHero());
        if (!record) {
            engine::Debug::Log("CaptureManager: model " + hero->gameObject()->name.str() + " shows fighter " +
                               std::to_string(hero->IndexHero()) + ", which the table lacks; skipped");
            continue;
        }
        int counter = 0;
        for (const SkinItem& skin : record->skinItems) {
            // Hiding all models before showing the current one keeps the others out of the
            // picture.
            for (const auto& other : heroList)
                if (other) other->gameObject()->SetActive(false);
            // The model may have gone while the run waited.
            if (!heroList[m]) break;
            hero->gameObject()->SetActive(true);
            fighter = hero->gameObject();
            curFighterName = hero->gameObject()->name.str();
            ApplySkin(hero->transform(), skin);
            const bool isEvent = skin.IsEventSkin;
            // The skin and the newly shown model get the end of this frame plus five more frames
            // before the camera renders them.
            co_await engine::WaitForEndOfFrame{};
            for (int i = 0; i < kFramesAfterSkin; ++i) co_await engine::NextFrame();
            const std::filesystem::path file = captureRoot / (PictureName(curFighterName, isEvent, counter) + ".png");
            if (TakePicture(file)) writtenFiles.push_back(file);
            for (int i = 0; i < kFramesAfterPicture; ++i) co_await engine::NextFrame();
            // Event skins take no number. Skins in the order ordinary, event, ordinary give no
            // suffix, "_NOEL" and "_1". The counter moves on even if the write failed, so numbers
            // follow the skins and not the files.
            if (!isEvent) ++counter;
            // Read again because the model may have been destroyed during the waits; the old raw
            // pointer must not be used in the next pass.
            hero = heroList[m].get();
            if (!hero) break;
        }
    }
    isCapturing = false;
}

bool CaptureManager::TakePicture(const std::filesystem::path& file) {
    engine::Camera* cam = CaptureCam.get();
    if (!cam) {
        engine::Debug::LogError("CaptureManager: no capture camera");
        return false;
    }
    cam->gameObject()->SetActive(false);
    cam->gameObject()->SetActive(true);
    // Content is active just for the render and is hidden again before the file is written, so a
    // failed write leaves it hidden too.
    if (engine::GameObject* content = Content.get()) content->SetActive(true);
    const engine::RenderTexture* target = CaptureTexture.get();
    engine::RenderTarget picture(target ? target->width : kDefaultPictureSize, target ? target->height : kDefaultPictureSize);
    picture.Render(*cam);
    if (engine::GameObject* content = Content.get()) content->SetActive(false);
    std::string error;
    if (!engine::PngWriter::Write(file, picture.width(), picture.height(), picture.pixels(), &error)) {
        engine::Debug::LogError("CaptureManager: " + error);
        return false;
    }
    return true;
}
