#pragma once
// A fighter model as data ("Prefabs/Characters/Vexo/<name>.json", class "FighterModel"): its clip
// table, its bones (the hips bone, "Head", ...), the skinned meshes whose material slots skins
// swap, the event parts event skins show, the head items' placement and whether it forwards
// camera-shake events. Build makes the model's object tree, which the resources keep as the
// model's prefab.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/math/Math.h"
#include "engine/resources/Resources.h"

#include <memory>
#include <string>
#include <vector>

class FighterModel : public engine::ScriptableObject {
public:
    struct Bone {
        std::string name;
        std::string parent;  // "" for the model's root
        engine::Vector3 position{0.f};
        static const engine::FieldTable<Bone>& Fields();
    };
    struct Mesh {
        std::string name;    // the child a skin's material part names
        std::string parent;  // a bone, or "" for the root
        std::vector<std::string> materials;
        static const engine::FieldTable<Mesh>& Fields();
    };
    struct HeadItems {
        std::string head;  // the bone the items sit on; "" for none
        bool useNoelHat = false;
        bool useNoelHorn = false;
        engine::Vector3 positionAtHead{0.f};
        static const engine::FieldTable<HeadItems>& Fields();
    };

    std::vector<engine::AnimationClip> clips;
    std::vector<Bone> bones;
    std::vector<Mesh> meshes;
    std::vector<std::string> eventParts;
    HeadItems headItems;
    bool cameraShakeEvents = false;

    static const engine::FieldTable<FighterModel>& Fields();

    // Checks the data and readies the clip table; false with the reason.
    bool Validate(std::string* why);
    // The model's tree, detached (a prefab).
    std::unique_ptr<engine::GameObject> Build(const std::string& modelName) const;
    const engine::AnimatorController& controller() const { return controller_; }

    static constexpr const char* kRoot = "Prefabs/Characters/Vexo/";
    static constexpr size_t kMaxParts = 512;

private:
    engine::AnimatorController controller_;
};
