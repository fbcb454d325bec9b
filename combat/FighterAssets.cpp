/*
 * Assembles the fighter rigs, effects and cash drop in code and registers them as recipes under
 * the paths the game loads. Register also installs the loaders, the gravity and the layer names.
 * Rigs and effects have fixed recipes, while model prefabs go through a provider: a path under the
 * model root is loaded as a FighterModel, and that model then builds the object. A rig has only an
 * empty "AnimatorHolder"; the model is a separate prefab.
 */
#include "combat/FighterAssets.h"

#include "combat/AudioHandle.h"
#include "combat/CashDropPickup.h"
#include "combat/EffectDameHit.h"
#include "combat/FighterModel.h"
#include "combat/FighterPhysicController.h"
#include "combat/HitboxArea.h"
#include "combat/NameHolderControl.h"
#include "combat/NpcControl.h"
#include "combat/ParticleEffect.h"
#include "combat/PlayerControl.h"
#include "data/DataAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string_view>

namespace {

using engine::GameObject;

// The rig of a fighter: the fighter, its physics and sounds on the root; "BODY" (mirrored to face
// the opponent) with the capsule, the model holder, the head board anchor and the melee box; the
// shadow and the name board beside it.
template <typename Fighter>
std::unique_ptr<GameObject> BuildRig(const char* name, int bodyLayer, int opponentLayer) {
    // The child names are a contract: FighterContentCheck looks for "BODY" directly under the root
    // and for "AnimatorHolder" and "ATK_COLLIDER" at any depth, so a rename here has to be made
    // there too.
    auto root = GameObject::CreateDetached(name);
    GameObject* body = GameObject::Create("BODY", root.get());
    body->layer = bodyLayer;
    auto* capsule = body->AddComponent<engine::CapsuleCollider2D>();
    capsule->size = engine::Vector2(1.1f, 1.7f);
    // Half the capsule's height, 1.7 / 2 = 0.85, so its lower end sits at the origin of "BODY",
    // where the feet are.
    capsule->offset = engine::Vector2(0.f, 0.85f);
    body->AddComponent<HitboxArea>();
    GameObject::Create("AnimatorHolder", body);
    GameObject* atk = GameObject::Create("ATK_COLLIDER", body);
    // The melee box gets the skill layer of its own side: body layer 8 gives 10, and anything else
    // gives 11, so a third kind of body would count as an NPC.
    atk->layer = bodyLayer == FighterAssets::kLayerPlayer ? FighterAssets::kLayerPlayerSkill : FighterAssets::kLayerNpcSkill;
    auto* box = atk->AddComponent<engine::BoxCollider2D>();
    box->size = engine::Vector2(1.f, 1.f);
    // The box starts switched off, so a freshly built rig has no active melee area.
    box->set_enabled(false);
    GameObject* shadow = GameObject::Create("Shadow", root.get());
    GameObject* board = GameObject::Create("NameHolder", root.get());

    auto* physics = root->AddComponent<FighterPhysicController>();
    // The mask is for the other side's body layer: the player's rig is given 9 and the NPC and
    // boss rigs 8.
    physics->mOpponentLayerMask = engine::LayerMask::Bit(opponentLayer);
    physics->mShadow = shadow->transform();
    root->AddComponent<AudioHandle>();
    auto* names = root->AddComponent<NameHolderControl>();
    names->NameHolder = board;
    names->TextPlayerName = GameObject::Create("TextPlayerName", board)->AddComponent<engine::Text>();
    // Added after the physics, shadow and name board because it is handed references to all three.
    auto* fighter = root->AddComponent<Fighter>();
    fighter->nameHolderControl = names;
    fighter->transformShadow = shadow->transform();
    fighter->physicHandler = physics;
    return root;
}

// A spark or impact: particles for `seconds`, then back to the pool.
std::unique_ptr<GameObject> BuildParticles(const char* name, float seconds, SoundIndex sfx) {
    auto root = GameObject::CreateDetached(name);
    auto* fx = root->AddComponent<ParticleEffect>();
    GameObject* ps = GameObject::Create("Particles", root.get());
    auto* system = ps->AddComponent<engine::ParticleSystem>();
    // Only the particle system is given the time here; for "HitSpark" that is 0.3 seconds.
    system->duration = seconds;
    fx->particleObj = system;
    fx->sfx = sfx;
    return root;
}

std::unique_ptr<GameObject> BuildDamageNumber() {
    auto root = GameObject::CreateDetached("DamageNumber");
    auto* fx = root->AddComponent<EffectDameHit>();
    GameObject* label = GameObject::Create("DameText", root.get());
    label->ReplaceTransform<engine::RectTransform>();
    fx->DameText = label->AddComponent<engine::Text>();
    // EffectDameHit::SetData reads x, y and z as the end scale, and again as the limits of the
    // random landing spot, so changing the size also changes the spread.
    fx->valueDame.V3End = engine::Vector3(1.2f, 0.6f, 1.2f);
    fx->valueDame.IntEnd = 1;
    // The fade takes half of this, 0.3 seconds, and the number hides itself when the full 0.6
    // seconds of the jump are over.
    fx->valueDame.Duration = 0.6f;
    fx->valueDame.ease = engine::Ease::OutQuad;
    fx->minMaxRandomPowerJump = engine::Vector2(0.8f, 1.4f);
    return root;
}

std::unique_ptr<GameObject> BuildCashDrop() {
    auto root = GameObject::CreateDetached("CashDrop");
    auto* pickup = root->AddComponent<CashDropPickup>();
    pickup->pickupBody = root->AddComponent<engine::Rigidbody>();
    pickup->speedMove = 6.f;
    pickup->moveOnBodyPos = 1.2f;
    return root;
}

bool IsModelPath(std::string_view path) {
    const std::string_view root = FighterModel::kRoot;
    // The path must be longer than the root, so the bare folder is not taken for a model and the
    // name cut off after the root is never empty.
    return path.size() > root.size() && path.substr(0, root.size()) == root;
}

}  // namespace

void FighterAssets::Register() {
    engine::AnimationClip::RegisterLoader();
    engine::AnimatorController::RegisterLoader();
    engine::Resources::RegisterLoader("FighterModel", [](const engine::Json& j, const std::string& path)
                                                          -> std::unique_ptr<engine::Object> {
        auto model = DataAssets::Read<FighterModel>(j, path);
        std::string why;
        // Validate does more than check: it also builds the controller that the model's animators
        // will use, so it has to run before the model is handed out. A model that fails is logged
        // with its reason and not returned.
        if (model && !model->Validate(&why)) {
            engine::Resources::LogBadField(path, why);
            return nullptr;
        }
        return model;
    });

    // Fighters apply gravity once per fixed step: with jumps of 35 this gives a hop of about 2.5
    // units and 0.3 s in the air.
    engine::Physics2D::SetGravity({0.f, kGravityPerStep});
    engine::LayerMask::SetLayerName(kLayerPlayer, "PLAYER");
    engine::LayerMask::SetLayerName(kLayerNpc, "NPC");
    engine::LayerMask::SetLayerName(kLayerPlayerSkill, "PLAYER-SKILL");
    engine::LayerMask::SetLayerName(kLayerNpcSkill, "NPC-SKILL");
    engine::LayerMask::SetLayerName(kLayerMap, "MAP");
    engine::LayerMask::SetLayerName(kLayerWall, "WALL");

    // A resources reset drops recipes and providers together, so a missing rig recipe means the
    // model provider is gone too.
    if (!engine::Resources::HasPrefab(kPlayerRig)) {
        // The provider is consulted by path and returns null both for a path outside the model
        // root and for a model that did not load.
        engine::Resources::RegisterPrefabProvider([](const std::string& path) -> std::unique_ptr<GameObject> {
            if (!IsModelPath(path)) return nullptr;
            const FighterModel* model = DataAssets::Load<FighterModel>(path);
            if (!model) return nullptr;
            // The object is named after the part of the path behind the root, so a model "A" under
            // the root becomes an object called "A".
            return model->Build(path.substr(std::string_view(FighterModel::kRoot).size()));
        });
    }
    // This has to stay below the check above, which tests for this very recipe: registered first,
    // it would make the check find a rig every time and the model provider would never be added.
    engine::Resources::RegisterPrefab(kPlayerRig, [] { return BuildRig<PlayerControl>("PLAYER", kLayerPlayer, kLayerNpc); });
    engine::Resources::RegisterPrefab(kNpcRig, [] { return BuildRig<NpcControl>("NPC", kLayerNpc, kLayerPlayer); });
    // The boss differs from the NPC rig only in the name of its root; component type and layers
    // are the same.
    engine::Resources::RegisterPrefab(kBossRig, [] { return BuildRig<NpcControl>("BOSS", kLayerNpc, kLayerPlayer); });

    // The recipes are lambdas, so registering them builds nothing; the object is put together when
    // a recipe is run.
    engine::Resources::RegisterPrefab("Effects/HitSpark", [] { return BuildParticles("HitSpark", 0.3f, SoundIndex::None); });
    engine::Resources::RegisterPrefab("Effects/HitHard", [] { return BuildParticles("HitHard", 0.5f, SoundIndex::None); });
    engine::Resources::RegisterPrefab("Effects/HitBroken", [] { return BuildParticles("HitBroken", 0.6f, SoundIndex::None); });
    engine::Resources::RegisterPrefab("Effects/BlockSpark", [] { return BuildParticles("BlockSpark", 0.25f, SoundIndex::None); });
    engine::Resources::RegisterPrefab("Effects/GroundImpact", [] { return BuildParticles("GroundImpact", 0.4f, SoundIndex::None); });
    engine::Resources::RegisterPrefab("Effects/DamageNumber", [] { return BuildDamageNumber(); });
    engine::Resources::RegisterPrefab("Effects/CashDrop", [] { return BuildCashDrop(); });
}
