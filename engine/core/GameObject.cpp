/*
 * Implements the object tree that scenes are made of: ownership of children and components, local
 * and world transforms, searches, cloning and the entry points for destruction. A parent owns its
 * children, a scene owns its roots, and transforms keep no hierarchy of their own but ask their
 * GameObject for the parent. World matrices are cached and checked against the parent chain when
 * read, so moving an object notifies nobody. Creating, reparenting and instantiating first settle
 * links, scene and transform, and only then call Engine::RefreshHierarchy, which has to see the
 * finished state. Changes to a behaviour's lifecycle are handed to Engine, and coroutines to
 * RoutineScheduler.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Routine.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// ---- Component -------------------------------------------------------------------------------

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }

const std::string& Component::name() const {
    // The return type is a reference, so a component without an object needs a string that
    // outlives the call.
    static const std::string empty;
    return go_ ? go_->name.str() : empty;
}

// ---- Behaviour -------------------------------------------------------------------------------

Behaviour::~Behaviour() {
    // A slot of 0 or more means an engine list still refers to this behaviour, so it must be taken
    // out before the memory goes. Coroutines are stopped for the same reason.
    if (updateSlot_ >= 0 || fixedSlot_ >= 0 || lateSlot_ >= 0 || startSlot_ >= 0) Engine::Unregister(this);
    if (routineCount_ > 0) RoutineScheduler::StopAll(this);
}

void Behaviour::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an object only the flag is stored; AttachComponent refreshes the behaviour later,
    // and the flag counts then.
    if (gameObject() && !destroyed_) Engine::RefreshBehaviour(this);
}

uint64_t Behaviour::StartCoroutine(Routine routine) {
    // The object is tested first because the later tests dereference it. enabled_ is not looked
    // at, so this check lets a disabled behaviour on an active object through. A refusal returns 0
    // as the handle.
    if (!gameObject() || destroyed_ || !IsAlive() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
        return 0;
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(uint64_t handle) { RoutineScheduler::Stop(handle); }
void Behaviour::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

// ---- Transform -------------------------------------------------------------------------------

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}
int Transform::childCount() const { return gameObject()->childCount(); }
Transform* Transform::GetChild(int index) const {
    GameObject* c = gameObject()->GetChild(index);
    return c ? c->transform() : nullptr;
}
void Transform::SetParent(Transform* p, bool worldPositionStays) {
    gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}
Transform* Transform::Find(std::string_view n) const {
    GameObject* c = gameObject()->FindChild(n);
    return c ? c->transform() : nullptr;
}
int Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
// SetSiblingIndex clamps to the last valid index, so any number beyond the list length means the
// end.
void Transform::SetAsLastSibling() { gameObject()->SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { gameObject()->SetSiblingIndex(0); }

namespace {
// Stamps of built world matrices, unique for the process.
uint64_t gWorldStamp = 0;

template <typename T>
bool SameBits(const T& a, const T& b) {
    // Bitwise comparison errs towards rebuilding: 0.0 and -0.0 count as different, which costs
    // only one extra build. A NaN with unchanged bits counts as equal, whereas == would force a
    // rebuild at every read.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Validates the cache from the root downwards: the parent brings itself up to date first, then
// this transform compares its inputs with those of its last build. Local fields can therefore be
// written directly, with no dirty flag to set. The reference points into the cache, and a later
// rebuild overwrites it.
const Matrix4& Transform::WorldMatrix() const {
    const Transform* p = parent();
    const Matrix4* parentWorld = p ? &p->WorldMatrix() : nullptr;
    // Read only after the parent's WorldMatrix call above, which may have issued a new stamp. 0
    // stands for no parent, as built matrices are numbered from 1.
    const uint64_t parentStamp = p ? p->cache_.stamp : 0;
    WorldCache& c = cache_;
    // Say the parent had stamp 7 when this matrix was built. If the parent moves, its next build
    // gets, for example, stamp 12; 7 no longer matches and this matrix is rebuilt, although its
    // own local values are the same. A stamp of 0 means nothing has been built yet.
    if (c.stamp != 0 && c.parent == p && c.parentStamp == parentStamp && SameBits(c.position, localPosition) &&
        SameBits(c.rotation, localRotation) && SameBits(c.scale, localScale))
        return c.world;
    // T * R * S without the two full products: scale R's columns, then set the translation.
    Matrix4 m = glm::mat4_cast(localRotation);
    m[0] *= localScale.x;
    m[1] *= localScale.y;
    m[2] *= localScale.z;
    m[3] = Vector4(localPosition, 1.f);
    c.world = parentWorld ? *parentWorld * m : m;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = p;
    c.parentStamp = parentStamp;
    // A fresh stamp is what makes the children rebuild when they are next read. The inverse
    // belongs to the previous matrix, so it is dropped along with it.
    c.stamp = ++gWorldStamp;
    c.hasInverse = false;
    return c.world;
}

const Matrix4& Transform::WorldInverse() const {
    // Must come before the hasInverse test, because a rebuild in here clears that flag.
    const Matrix4& world = WorldMatrix();
    if (!cache_.hasInverse) {
        cache_.inverse = glm::inverse(world);
        cache_.hasInverse = true;
    }
    return cache_.inverse;
}

Matrix4 Transform::localToWorldMatrix() const { return WorldMatrix(); }
Vector3 Transform::position() const {
    // localPosition is expressed in the parent's space, so the parent's matrix is enough and this
    // transform's own matrix need not be built.
    if (Transform* p = parent()) return p->TransformPoint(localPosition);
    return localPosition;
}
void Transform::set_position(const Vector3& world) {
    if (Transform* p = parent()) localPosition = p->InverseTransformPoint(world);
    else localPosition = world;
}
Quaternion Transform::rotation() const {
    // Multiplies rotations up the chain instead of extracting them from the world matrix, so scale
    // does not get mixed in.
    if (Transform* p = parent()) return p->rotation() * localRotation;
    return localRotation;
}
void Transform::set_rotation(const Quaternion& world) {
    if (Transform* p = parent()) localRotation = glm::inverse(p->rotation()) * world;
    else localRotation = world;
}
Vector3 Transform::lossyScale() const {
    // Per-axis product up the chain that ignores rotation: a parent scale of (2, 1, 1) and a local
    // scale of (3, 1, 1) give (6, 1, 1).
    if (Transform* p = parent()) return p->lossyScale() * localScale;
    return localScale;
}
Vector3 Transform::localEulerAngles() const { return math::ToEuler(localRotation); }
// Only the quaternion is stored, so angles read back may be a different set that describes the
// same rotation.
void Transform::set_localEulerAngles(const Vector3& deg) { localRotation = math::Euler(deg); }
Vector3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }
void Transform::set_eulerAngles(const Vector3& deg) { set_rotation(math::Euler(deg)); }
Vector3 Transform::TransformPoint(const Vector3& local) const {
    // A w of 1 makes the translation apply, which is right for points but not for directions.
    return Vector3(WorldMatrix() * Vector4(local, 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldInverse() * Vector4(world, 1.f));
}
void Transform::Rotate(const Vector3& eulerDeg, bool worldSpace) {
    Quaternion q = math::Euler(eulerDeg);
    // The order of the factors picks the axes: q on the left turns about the world axes, q on the
    // right about the object's own.
    if (worldSpace) set_rotation(q * rotation());
    else localRotation = localRotation * q;
}
void Transform::Translate(const Vector3& d, bool worldSpace) {
    // The local variant turns d into the object's orientation but does not scale it, so d is a
    // world-space distance in both cases.
    if (worldSpace) set_position(position() + d);
    else set_position(position() + rotation() * d);
}

// ---- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(Name n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    // The Transform becomes components_[0]. SwapTransform relies on finding it there, so nothing
    // may be inserted before it.
    static_cast<Component*>(t.get())->go_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, so no component outlives its object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string n, GameObject* parent) {
    // A destroyed parent is logged and the object still gets made, as a root of the target scene,
    // so this case does not return null.
    if (parent && !parent->IsAlive()) {
        Debug::LogError("GameObject::Create: the parent of '" + n + "' is destroyed; made a root instead");
        parent = nullptr;
    }
    if (parent) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(n)));
        GameObject* raw = owned.get();
        raw->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        raw->SetSceneRecursive(parent->scene_);
        Engine::RefreshHierarchy(raw);
        return raw;
    }
    Scene* s = Engine::TargetScene();
    return s->CreateRoot(std::move(n));
}

// The result has no parent and no scene, gets no lifecycle refresh, and belongs to the caller.
// SetParent refuses to move such an object, since neither a parent nor a scene owns it.
std::unique_ptr<GameObject> GameObject::CreateDetached(std::string n) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(n)));
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Engine::RefreshHierarchy(this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
    // A detached object has no sibling list; its own children stand in, it is not found among
    // them, and the result is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    int cur = GetSiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    // The object itself is in the list, so last is at least 0 and the clamp range is valid.
    index = std::clamp(index, 0, last);
    if (cur == index) return;
    auto owned = std::move((*list)[static_cast<size_t>(cur)]);
    list->erase(list->begin() + cur);
    // The index counts positions after the removal. Moving A in [A, B, C] to 2 leaves [B, C] and
    // then gives [B, C, A].
    list->insert(list->begin() + index, std::move(owned));
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // A null parent is a no-op only for an object that is already a scene root. A detached one
    // goes on and ends in the ownership error below.
    if (newParent == parent_ && (newParent || scene_)) return;
    if (newParent && !newParent->IsAlive()) {
        Debug::LogError("SetParent: the new parent of '" + name + "' is destroyed");
        return;
    }
    // Walks up from the new parent. Meeting this object means the move would close a cycle, in
    // which the tree would own itself and be unreachable from a scene.
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this) {
            Debug::LogError("SetParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    // World values depend on the current parent, so they have to be read before the links change.
    const Vector3 worldPos = transform_->position();
    const Quaternion worldRot = transform_->rotation();
    const Vector3 worldScale = transform_->lossyScale();

    // Take ownership out of the current list.
    std::unique_ptr<GameObject> owned;
    auto take = [&](OwnedList<GameObject>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this) {
                owned = std::move(list[i]);
                list.erase(list.begin() + static_cast<long>(i));
                return;
            }
    };
    if (parent_) take(parent_->children_);
    else if (scene_) take(scene_->roots_);
    // Nothing has been changed up to here, so a failed move leaves the object as it was.
    if (!owned) {
        Debug::LogError("SetParent: '" + name + "' is not owned by a scene or parent");
        return;
    }

    // Moving out to the root keeps the current scene. The target scene is used only when a child
    // of a sceneless tree is pulled out of it.
    Scene* targetScene = newParent ? newParent->scene_ : (scene_ ? scene_ : Engine::TargetScene());
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(owned));
    else targetScene->roots_.push_back(std::move(owned));
    SetSceneRecursive(targetScene);

    if (worldPositionStays) {
        // These setters convert through the parent, so they work only now that parent_ points to
        // the new one.
        transform_->set_position(worldPos);
        transform_->set_rotation(worldRot);
        Vector3 ps = newParent ? newParent->transform_->lossyScale() : Vector3(1.f);
        // Keeps lossyScale the same: a world scale of 6 under a parent scale of 2 becomes a local
        // 3. On an axis where the parent scale is 0 no local value could do that, so the world
        // value is stored and the division avoided.
        transform_->localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                         ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                         ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    transform_->OnParentChanged(worldPositionStays);
    Engine::RefreshHierarchy(this);
}

// Takes ownership and returns a plain pointer for the caller's use. go_ is set before the refresh
// because a behaviour's state depends on its object.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    c->go_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) Engine::RefreshBehaviour(b);
    return raw;
}

// Replaces the Transform in place, for example with a derived type, keeping the local values.
// Children need no update: they reach their parent through the GameObject, and the changed parent
// pointer makes their cached matrices rebuild.
Component* GameObject::SwapTransform(std::unique_ptr<Transform> t) {
    t->localPosition = transform_->localPosition;
    t->localRotation = transform_->localRotation;
    t->localScale = transform_->localScale;
    static_cast<Component*>(t.get())->go_ = this;
    transform_ = t.get();
    std::unique_ptr<Object> old(components_[0].release());
    components_[0] = std::move(t);
    Engine::Bury(std::move(old));  // a caller up the stack may still hold the old one
    return transform_;
}

// Depth-first, with each child tested before its own descendants. Unlike Find, it also returns
// inactive objects.
GameObject* GameObject::FindDeep(std::string_view n) const {
    for (auto& c : children_) {
        if (c->name == n) return c.get();
        if (GameObject* g = c->FindDeep(n)) return g;
    }
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view n) const {
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

namespace {
template <typename Visit>
bool VisitActive(GameObject* go, Visit& visit) {
    // An inactive object hides its whole subtree, so the descent can stop here.
    if (!go->activeInHierarchy()) return false;
    if (visit(go)) return true;
    for (auto& c : go->children())
        if (VisitActive(c.get(), visit)) return true;
    return false;
}
// Pre-order over the active objects of the loaded scenes; stops when visit returns true.
template <typename Visit>
void VisitLoaded(Visit visit) {
    SceneManager::VisitLoadedRoots([&visit](GameObject* root) { return VisitActive(root, visit); });
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    // A bare name matches at any depth, a path only from a root: "Top" finds a nested Top, while
    // "/Top" finds only a root of that name.
    if (path.find('/') == std::string_view::npos) {
        GameObject* found = nullptr;
        VisitLoaded([&](GameObject* g) {
            if (g->name != path) return false;
            found = g;
            return true;
        });
        return found;
    }
    // A path: the first segment names a root ("/Canvas/Top" and "Canvas/Top" alike).
    if (path.front() == '/') path.remove_prefix(1);
    const size_t cut = path.find('/');
    const std::string_view rootName = path.substr(0, cut);
    std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    GameObject* found = nullptr;
    SceneManager::VisitLoadedRoots([&](GameObject* root) {
        if (root->name != rootName) return false;
        GameObject* g = root;
        std::string_view r = rest;
        // For "Canvas/Top/Label", rest starts as "Top/Label"; the loop steps to Top, then to
        // Label. Each step takes the first child with that name and does not go back to try a
        // twin.
        while (g && !r.empty()) {
            const size_t c = r.find('/');
            g = g->FindChild(r.substr(0, c));
            r = c == std::string_view::npos ? std::string_view() : r.substr(c + 1);
        }
        // Segments are followed through inactive objects, and only the end point is tested, which
        // covers its ancestors too. On failure the search moves on to other roots of the same
        // name.
        if (!g || !g->activeInHierarchy()) return false;
        found = g;
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    VisitLoaded([&](GameObject* g) {
        if (g->tag != t) return false;
        found = g;
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    VisitLoaded([&](GameObject* g) {
        if (g->tag == t) out.push_back(g);
        // Returning false keeps the visit going, so every match is collected.
        return false;
    });
    return out;
}

// Builds an unlinked copy of the subtree and records each original with its copy in map. The copy
// has no scene and has not been refreshed; Instantiate does both once the whole tree exists.
std::unique_ptr<GameObject> GameObject::CloneTree(CloneMap& map) const {
    auto copy = std::unique_ptr<GameObject>(new GameObject(name));
    copy->tag = tag;
    copy->layer = layer;
    copy->activeSelf_ = activeSelf_;
    map.Add(this, copy.get());
    // Drops the Transform made by the constructor. transform_ dangles until the loop below reaches
    // the cloned one.
    copy->components_.clear();
    copy->components_.reserve(components_.size());
    copy->children_.reserve(children_.size());
    for (auto& c : components_) {
        auto cc = c->Clone();
        cc->go_ = copy.get();
        if (auto* b = dynamic_cast<Behaviour*>(cc.get())) {
            // The copy must begin its own life: with the original's slots or routine count, its
            // destructor would try to unregister entries and stop routines it never had.
            b->awoken_ = b->started_ = b->lifeEnabled_ = b->destroyed_ = false;
            b->updateSlot_ = b->fixedSlot_ = b->lateSlot_ = b->startSlot_ = -1;
            b->routineCount_ = 0;
        }
        map.Add(c.get(), cc.get());
        if (c.get() == transform_) copy->transform_ = static_cast<Transform*>(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : children_) {
        auto cc = ch->CloneTree(map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

// ---- Destroy and Instantiate -----------------------------------------------------------------

void Destroy(Object* obj, float delay) {
    if (obj) Engine::QueueDestroy(obj, delay);
}


void DestroyImmediate(Object* obj) {
    if (!obj) return;
    // The type decides which teardown runs; an Object that is neither a GameObject nor a Component
    // is left alone.
    if (auto* go = dynamic_cast<GameObject*>(obj)) Engine::DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj)) Engine::DestroyNow(c);
}

namespace {
// Runs as a second pass because a component may refer to an object cloned after it; only now does
// the map hold the whole tree.
void RemapTree(GameObject* go, const CloneMap& map) {
    for (auto& c : go->components()) c->OnCloned(map);
    for (auto& ch : go->children()) RemapTree(ch.get(), map);
}
}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) {
        Debug::LogError(original ? "Instantiate: the object to clone is destroyed"
                                 : "Instantiate: the object to clone is null");
        return nullptr;
    }
    CloneMap map;
    // The copy is complete before it is linked anywhere, so an object can be instantiated under
    // itself without the clone copying itself.
    auto copy = original->CloneTree(map);
    RemapTree(copy.get(), map);
    // A destroyed parent is treated as none, and the clone becomes a root of the target scene.
    if (parent && !parent->IsAlive()) parent = nullptr;
    GameObject* raw = copy.get();
    Scene* s = parent ? parent->scene() : Engine::TargetScene();
    const Vector3 worldPos = original->transform()->position();
    const Quaternion worldRot = original->transform()->rotation();
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(copy));
    else s->roots_.push_back(std::move(copy));
    raw->SetSceneRecursive(s);
    // Only position and rotation are restored, not scale: under a parent scaled by 2 the clone
    // appears twice as large. Without the flag the copied local values apply relative to the new
    // parent.
    if (worldPositionStays && parent) {
        raw->transform()->set_position(worldPos);
        raw->transform()->set_rotation(worldRot);
    }
    raw->transform()->OnParentChanged(worldPositionStays && parent);
    Engine::RefreshHierarchy(raw);
    return raw;
}

}  // namespace engine
