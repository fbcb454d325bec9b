/*
 * Turns the description of a fighter model into a tree of game objects. Validate comes first: it
 * checks the names and the bone order and builds the animation controller from the clips. Build
 * relies on both, since it creates the bones in one pass and gives the animator that same
 * controller. Build is const and can be called repeatedly, each call making a new tree.
 */
#include "combat/FighterModel.h"

#include "combat/AnimationEventInGame.h"
#include "combat/CharacterSkinAdd.h"
#include "data/SkinnedMeshRenderer.h"
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using engine::F;

const engine::FieldTable<FighterModel::Bone>& FighterModel::Bone::Fields() {
    static const engine::FieldTable<Bone> t{F("name", &Bone::name), F("parent", &Bone::parent),
                                            F("position", &Bone::position)};
    return t;
}

const engine::FieldTable<FighterModel::Mesh>& FighterModel::Mesh::Fields() {
    static const engine::FieldTable<Mesh> t{F("name", &Mesh::name), F("parent", &Mesh::parent),
                                            F("materials", &Mesh::materials)};
    return t;
}

const engine::FieldTable<FighterModel::HeadItems>& FighterModel::HeadItems::Fields() {
    static const engine::FieldTable<HeadItems> t{F("head", &HeadItems::head), F("useNoelHat", &HeadItems::useNoelHat),
                                                 F("useNoelHorn", &HeadItems::useNoelHorn),
                                                 F("positionAtHead", &HeadItems::positionAtHead)};
    return t;
}

const engine::FieldTable<FighterModel>& FighterModel::Fields() {
    static const engine::FieldTable<FighterModel> t{
        F("clips", &FighterModel::clips),           F("bones", &FighterModel::bones),
        F("meshes", &FighterModel::meshes),         F("eventParts", &FighterModel::eventParts),
        F("headItems", &FighterModel::headItems),   F("cameraShakeEvents", &FighterModel::cameraShakeEvents)};
    return t;
}

// Stops at the first fault and puts the reason in `why`, which may be null.
bool FighterModel::Validate(std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (clips.empty()) return fail("no clips");
    // The limit is on bones, meshes and event parts together; clips are not counted.
    if (bones.size() + meshes.size() + eventParts.size() > kMaxParts) return fail("too many parts");
    std::vector<std::string> known;
    for (const auto& b : bones) {
        if (b.name.empty()) return fail("a bone has no name");
        // A NaN or infinity here would spread through the transforms to everything hanging from
        // the bone.
        if (!std::isfinite(b.position.x) || !std::isfinite(b.position.y) || !std::isfinite(b.position.z))
            return fail("bone '" + b.name + "' has a bad position");
        if (std::find(known.begin(), known.end(), b.name) != known.end()) return fail("bone '" + b.name + "' is listed twice");
        // Only bones listed earlier are known, so a parent has to come before its children. "Hips"
        // then "Spine" under it passes and the reverse fails; a bone naming itself fails too, as
        // it is added only after this test. Loops are therefore impossible.
        if (!b.parent.empty() && std::find(known.begin(), known.end(), b.parent) == known.end())
            return fail("bone '" + b.name + "' hangs from '" + b.parent + "', which comes later or not at all");
        known.push_back(b.name);
    }
    for (const auto& m : meshes) {
        if (m.name.empty()) return fail("a mesh has no name");
        // Mesh names are not added to the known ones, so a mesh can hang from a bone or the root
        // but not from another mesh.
        if (!m.parent.empty() && std::find(known.begin(), known.end(), m.parent) == known.end())
            return fail("mesh '" + m.name + "' hangs from the missing bone '" + m.parent + "'");
    }
    if (!headItems.head.empty() && std::find(known.begin(), known.end(), headItems.head) == known.end())
        return fail("the head items sit on the missing bone '" + headItems.head + "'");
    // Done last, so the controller is built only for a model whose parts passed; its own failure
    // also fails the model.
    controller_.clips = clips;
    return controller_.Build(why);
}

std::unique_ptr<engine::GameObject> FighterModel::Build(const std::string& modelName) const {
    auto root = engine::GameObject::CreateDetached(modelName);
    auto* animator = root->AddComponent<engine::Animator>();
    // The controller is a member of this model and shared by every object built from it, so the
    // model must outlive them, and a change made through one animator would reach them all.
    animator->controller = const_cast<engine::AnimatorController*>(&controller_);
    std::unordered_map<std::string, engine::GameObject*> byName;
    auto parentOf = [&](const std::string& name) -> engine::GameObject* {
        auto it = byName.find(name);
        // An empty parent means the root. An unknown name would land there too, but Validate has
        // already refused those.
        return (name.empty() || it == byName.end()) ? root.get() : it->second;
    };
    for (const auto& b : bones) {
        engine::GameObject* go = engine::GameObject::Create(b.name, parentOf(b.parent));
        go->transform()->localPosition = b.position;
        // Stored at once so that the bones after it can find their parent.
        byName[b.name] = go;
    }
    for (const auto& m : meshes) {
        engine::GameObject* go = engine::GameObject::Create(m.name, parentOf(m.parent));
        auto* mesh = go->AddComponent<SkinnedMeshRenderer>();
        for (const auto& mat : m.materials) mesh->materials.emplace_back(mat);
    }
    // Event parts start hidden and sit under the root, not under a bone. They are left out of
    // `byName`, so nothing can be hung from them here.
    for (const auto& part : eventParts) engine::GameObject::Create(part, root.get())->SetActive(false);
    // An empty head name means the model carries no head items, and the component is not added.
    if (!headItems.head.empty()) {
        auto* add = root->AddComponent<CharacterSkinAdd>();
        add->tranformHead = parentOf(headItems.head)->transform();
        add->useNoelHat = headItems.useNoelHat;
        add->useNoelHorn = headItems.useNoelHorn;
        add->positionAtHead = headItems.positionAtHead;
    }
    if (cameraShakeEvents) root->AddComponent<AnimationEventInGame>();
    return root;
}
