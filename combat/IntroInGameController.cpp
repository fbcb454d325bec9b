/*
 * Builds intro templates from data and plays them. Build makes a hidden scene holding the model
 * holders, animators, camera and timeline director; SetAllHero then fills the holders with copies
 * of the fighters. RunAnimationIntro shows the scene and hands over to a coroutine on the host,
 * which waits for the timeline, hides the scene, calls the callback and deletes the copies. The
 * fighters have to be set before the intro runs, since running it does not place them.
 */
#include "combat/IntroInGameController.h"

#include "combat/BattleManager.h"
#include "data/DataAssets.h"
#include "data/IntroSceneData.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "state/GameManager.h"

#include <string_view>

namespace {

using engine::GameObject;

// Relies on DestroyImmediate detaching the child at once: a deferred destroy would leave
// childCount unchanged and the loop would not end.
void DeleteChildren(engine::Transform* holder) {
    if (!holder) return;
    while (holder->childCount() > 0) engine::DestroyImmediate(holder->GetChild(holder->childCount() - 1)->gameObject());
}

}  // namespace

void IntroInGameController::OnCloned(const engine::CloneMap& map) {
    playableDirector.Remap(map);
    transformContainP1.Remap(map);
    transformContainP2.Remap(map);
    animatorP1.Remap(map);
    animatorP2.Remap(map);
    greyScale.Remap(map);
    cameraIntro.Remap(map);
    objectHeroP1.Remap(map);
    objectHeroP2.Remap(map);
    sceneRoot.Remap(map);
}

void IntroInGameController::SetAllHero() {
    // Without a battle manager both models are null, and SetHero then just clears the old copies.
    // In a boss intro the second side is not touched.
    BattleManager* bm = BattleManager::IsInstanceValid() ? BattleManager::I() : nullptr;
    SetHero(bm ? bm->GetPlayerObject() : nullptr, true);
    if (!isIntroForBoss) SetHero(bm ? bm->GetEnemyObject() : nullptr, false);
}

// The previous copy is destroyed and its slot emptied before the checks, so a null model or holder
// leaves that side empty instead of showing an old fighter.
void IntroInGameController::SetHero(const GameObject* model, bool isP1) {
    engine::Ref<GameObject>& slot = isP1 ? objectHeroP1 : objectHeroP2;
    if (GameObject* old = slot.get()) engine::DestroyImmediate(old);
    slot.reset();
    engine::Transform* holder = (isP1 ? transformContainP1 : transformContainP2).get();
    if (!model || !holder) return;
    GameObject* copy = engine::Instantiate(model, holder->gameObject(), false);
    if (!copy) return;
    copy->transform()->localPosition = engine::Vector3(0.f);
    slot = copy;
    // A model without an Animator of its own falls back to an avatar made from the copy's
    // transform.
    engine::Avatar avatar{copy->transform()};
    if (engine::Animator* own = copy->GetComponent<engine::Animator>()) {
        // The avatar has to be read before the animator is destroyed on the lines below.
        avatar = own->GetAvatar();
        // The timeline drives the copy from now on.
        engine::DestroyImmediate(own);
    }
    // Build creates no second animator for a boss intro, so that side has nothing to receive the
    // avatar.
    if (isP1 || !isIntroForBoss) ChangeAvatarAnimator(avatar, isP1);
}

void IntroInGameController::ChangeAvatarAnimator(engine::Avatar avatar, bool isP1) {
    if (engine::Animator* anim = (isP1 ? animatorP1 : animatorP2).get()) anim->avatar = avatar;
}

void IntroInGameController::SetGreyScaleScreen() {
    const GameManager* gm = GameManager::Live();
    // With no live game manager the screen stays ungreyed and the camera background becomes white.
    const bool grey = gm && gm->GetCurrentConfigMapItem().hasGreyWhenUseUltimate;
    if (engine::GreyScaleFilter* f = greyScale.get()) {
        f->Fade = grey ? 0.6f : 0.f;
        f->set_enabled(grey);
    }
    if (engine::Camera* cam = cameraIntro.get())
        cam->backgroundColor = grey ? colorSkyWhenGrey : (gm ? gm->GetCurrentConfigMapItem().lightColor : engine::Color::white());
}

void IntroInGameController::RunAnimationIntro(engine::Behaviour* host, std::function<void()> actionWhenFinish) {
    if (!host || !host->isActiveAndEnabled()) {
        // Nothing can play it: the fight opens at once.
        if (actionWhenFinish) actionWhenFinish();
        return;
    }
    // The scene is activated before the coroutine starts, because Build leaves it inactive and the
    // director sits on it.
    if (GameObject* scene = sceneRoot.get()) scene->SetActive(true);
    SetGreyScaleScreen();
    playing_ = true;
    // The coroutine belongs to the host, not to this intro, so it can outlive the intro. It
    // therefore gets a Ref that it can test, and it owns the callback.
    host->StartCoroutine(CRRunAnimationIntro(this, std::move(actionWhenFinish)));
}

engine::Routine IntroInGameController::CRRunAnimationIntro(engine::Ref<IntroInGameController> self,
                                                          std::function<void()> action) {
    co_await engine::NextFrame{};
    if (IntroInGameController* intro = self.get()) {
        if (engine::PlayableDirector* director = intro->playableDirector.get()) {
            director->Stop();
            // SetHero may have swapped the animators' avatars since the last run, so the outputs
            // are bound again before playing.
            director->RebindPlayableGraphOutputs();
            director->Play();
        }
    }
    // The intro is looked up again on each pass, because it or its director may be destroyed while
    // the coroutine is suspended; either case ends the wait.
    for (;;) {
        IntroInGameController* intro = self.get();
        engine::PlayableDirector* director = intro ? intro->playableDirector.get() : nullptr;
        // Build sets the Hold mode, in which a director can keep its Playing state on the last
        // frame. The time check ends the wait there.
        if (!director || director->state() != engine::PlayState::Playing || director->time() >= director->duration()) break;
        co_await engine::NextFrame{};
    }
    // The scene is hidden and playing_ cleared before the callback, so code called from it already
    // sees the intro as finished.
    if (IntroInGameController* intro = self.get()) {
        if (GameObject* scene = intro->sceneRoot.get()) scene->SetActive(false);
        intro->playing_ = false;
    }
    // Runs even if the intro was destroyed meanwhile, so whoever waits for the end is still told.
    if (action) action();
    // The callback may itself destroy the intro, hence another lookup before its holders are
    // emptied.
    if (IntroInGameController* intro = self.get()) {
        DeleteChildren(intro->transformContainP1.get());
        DeleteChildren(intro->transformContainP2.get());
    }
}

// ---- Templates ----

std::unique_ptr<GameObject> IntroInGameController::Build(const IntroSceneData& data, const std::string& name) {
    auto root = GameObject::CreateDetached(name);
    auto* intro = root->AddComponent<IntroInGameController>();
    intro->isIntroForBoss = data.isIntroForBoss;
    intro->colorSkyWhenGrey = data.colorSkyWhenGrey;
    GameObject* scene = GameObject::Create("Scene", root.get());
    scene->SetActive(false);
    intro->sceneRoot = scene;
    intro->transformContainP1 = GameObject::Create("ContainP1", scene)->transform();
    intro->transformContainP2 = GameObject::Create("ContainP2", scene)->transform();
    intro->animatorP1 = GameObject::Create(IntroSceneData::kBindingP1, scene)->AddComponent<engine::Animator>();
    if (!data.isIntroForBoss)
        intro->animatorP2 = GameObject::Create(IntroSceneData::kBindingP2, scene)->AddComponent<engine::Animator>();
    GameObject* camera = GameObject::Create(IntroSceneData::kBindingCamera, scene);
    intro->cameraIntro = camera->AddComponent<engine::Camera>();
    intro->greyScale = camera->AddComponent<engine::GreyScaleFilter>();
    intro->greyScale->set_enabled(false);
    for (const std::string& prop : data.props) GameObject::Create(prop, scene)->SetActive(false);
    auto* director = scene->AddComponent<engine::PlayableDirector>();
    // The director gets the address of the timeline inside `data`, not a copy, so `data` must
    // outlive the use of this template.
    director->playableAsset = const_cast<engine::TimelineAsset*>(&data.timeline);
    director->extrapolationMode = engine::DirectorWrapMode::Hold;
    intro->playableDirector = director;
    return root;
}

void IntroInGameController::Register() {
    engine::Resources::RegisterPrefabProvider([](const std::string& path) -> std::unique_ptr<GameObject> {
        const std::string_view root = IntroSceneData::kRoot;
        // The path must start with the root and be longer than it; the root alone leaves no name
        // for the template.
        if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) return nullptr;
        const IntroSceneData* data = DataAssets::Load<IntroSceneData>(path);
        if (!data) return nullptr;
        return Build(*data, path.substr(root.size()));
    });
}
