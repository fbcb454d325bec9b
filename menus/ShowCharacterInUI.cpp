/*
 * Swaps the fighter model shown in menus: ShowCharacter clears the container, instantiates the new
 * model, poses it, starts its idle and applies the skin. The current model and its animator are
 * held in references that GetTransformCharacter reads and OnCloned redirects to the copy's own
 * objects. CreateInScene builds the container the models are placed under.
 */
#include "menus/ShowCharacterInUI.h"

#include "data/ConfigFighterRecord.h"
#include "engine/scene/Scene.h"
#include "menus/FighterAnimationInMergeMenu.h"

void ShowCharacterInUI::OnCloned(const engine::CloneMap& map) {
    cameraCurrent.Remap(map);
    contain.Remap(map);
    animatorItem.Remap(map);
    characterCurrent.Remap(map);
}

void ShowCharacterInUI::ShowCharacter(const ConfigFighterRecord& config, int indexSkin, const std::string& animationIdle) {
    // Taking child 0 repeatedly ends only because DestroyImmediate detaches each child at once; a
    // deferred destroy would leave the count unchanged and loop forever.
    if (engine::Transform* parent = contain.get())
        while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(0)->gameObject());
    if (engine::GameObject* old = characterCurrent.get()) engine::DestroyImmediate(old);
    // Both references are cleared before the new model is made, so the early return for a missing
    // model leaves GetTransformCharacter returning nullptr.
    characterCurrent = nullptr;
    animatorItem = nullptr;
    engine::GameObject* model =
        FighterAnimationInMergeMenu::InstantiateModel(FighterAnimationInMergeMenu::ModelTemplate(config), contain.get());
    if (!model) return;
    characterCurrent = model;
    model->transform()->localPosition = engine::Vector3(0.f, 0.05f, 0.f);
    model->transform()->set_localEulerAngles(engine::Vector3(0.f, 90.f, 0.f));
    animatorItem = model->GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* a = animatorItem.get()) a->Play(animationIdle, true);
    FighterAnimationInMergeMenu::ApplySkin(model, config, indexSkin);
}

engine::Transform* ShowCharacterInUI::GetTransformCharacter() const {
    const engine::GameObject* model = characterCurrent.get();
    return model ? model->transform() : nullptr;
}

ShowCharacterInUI* ShowCharacterInUI::CreateInScene(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateRoot("ShowCharacterInUI");
    root->SetActive(false);
    auto* view = root->AddComponent<ShowCharacterInUI>();
    engine::GameObject* camera = engine::GameObject::Create("Camera", root);
    view->cameraCurrent = camera->AddComponent<engine::Camera>();
    view->contain = engine::GameObject::Create("Contain", root)->transform();
    return view;
}
