#pragma once
// Scene objects and their components, with the engine's lifecycle:
// Awake on creation or first activation (then OnEnable, component by component, parents before
// children), OnEnable/OnDisable on activation changes, Start before the first FixedUpdate or Update,
// FixedUpdate, Update, LateUpdate, OnDestroy.
// Destroy is deferred to the end of the frame (the next frame when called between frames) and
// idempotent; DestroyImmediate is immediate. Destroying a tree first disables it (OnDisable, parents
// first), then calls OnDestroy (parents first) on every component that was awoken; then every Ref to
// any object of the tree tests empty. Memory is released once no engine callback is running, so a
// component may destroy itself, its object or its parent from any callback.
// An exception thrown from a lifecycle callback is logged and the frame goes on.
#include "engine/core/Name.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// The lists an object owns (components, children, a scene's roots) are made with every clone, so
// their storage is recycled too.
template <typename T>
using OwnedList = PooledVector<std::unique_ptr<T>>;

class Scene;
class Engine;
class Routine;

// Declares a concrete component: its short type name and its copy-based Clone.
#define ENGINE_COMPONENT(Type)                                                               \
public:                                                                                      \
    static constexpr std::string_view StaticTypeName() { return #Type; }                     \
    std::string_view TypeName() const override { return #Type; }                             \
    std::unique_ptr<::engine::Component> Clone() const override {                            \
        return std::make_unique<Type>(*this);                                                \
    }                                                                                        \
                                                                                             \
public:

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o) {}
    ~Component() override = default;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    const std::string& name() const;

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After Instantiate: re-point Refs copied from the template into the new tree.
    virtual void OnCloned(const CloneMap&) {}

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* go_ = nullptr;
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), noUpdate_(o.noUpdate_),
        noFixedUpdate_(o.noFixedUpdate_), noLateUpdate_(o.noLateUpdate_) {}
    // Leaves the frame lists and stops owned routines, whichever way the memory goes.
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const { return lifeEnabled_; }

    // Lifecycle. The base Update, FixedUpdate and LateUpdate mark themselves unused, so the frame
    // loop stops calling components that do not override them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    // Step-wise tasks owned by this component (engine/tasks/Routine.h). The first step runs at once;
    // 0 when the routine ended in it, or when the object is inactive or destroyed (then it never ran).
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t handle);
    void StopAllCoroutines();

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool lifeEnabled_ = false;  // OnEnable called and OnDisable not yet
    bool destroyed_ = false;
    bool noUpdate_ = false, noFixedUpdate_ = false, noLateUpdate_ = false;
    int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1, startSlot_ = -1;
    int routineCount_ = 0;
};

// Position, rotation and scale, local to the parent. The hierarchy itself lives in GameObject.
class Transform : public Component {
    ENGINE_COMPONENT(Transform)
    Vector3 localPosition{0.f};
    Quaternion localRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale{1.f};

    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Find(std::string_view name) const;  // direct children only
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vector3 position() const;
    void set_position(const Vector3& world);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& world);
    Vector3 lossyScale() const;
    Vector3 localEulerAngles() const;
    void set_localEulerAngles(const Vector3& deg);
    Vector3 eulerAngles() const;
    void set_eulerAngles(const Vector3& deg);
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Matrix4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    void Rotate(const Vector3& eulerDeg, bool worldSpace = false);
    void Translate(const Vector3& d, bool worldSpace = false);

    // After this object got a new parent (SetParent, Instantiate). RectTransform re-derives its
    // anchored position here.
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}

private:
    // The world matrix as last built and what it was built from. The local fields are written
    // directly, so it is reused only while they hold the same bits and the parent (the same one)
    // still has the matrix of the stamp seen then. A copy starts without one.
    struct WorldCache {
        WorldCache() = default;
        WorldCache(const WorldCache&) {}
        WorldCache& operator=(const WorldCache&) {
            stamp = 0;
            return *this;
        }
        Matrix4 world{1.f};
        Matrix4 inverse{1.f};
        Vector3 position{0.f};
        Quaternion rotation{1.f, 0.f, 0.f, 0.f};
        Vector3 scale{0.f};
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;  // 0: nothing built yet; else unique to this build
        bool hasInverse = false;
    };
    const Matrix4& WorldMatrix() const;
    const Matrix4& WorldInverse() const;
    mutable WorldCache cache_;
};

class GameObject : public Object {
public:
    // A new object in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // A new object outside every scene: templates and prefabs. No lifecycle calls run on it.
    static std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject");
    ~GameObject() override;

    // Copies share the text (see Name), so cloning a tree copies no name text.
    Name name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform* transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    const OwnedList<GameObject>& children() const { return children_; }
    // nullptr: becomes a root of its scene.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Scene* scene() const { return scene_; }
    bool IsInScene() const { return scene_ != nullptr; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    // Swaps the Transform for a subclass (RectTransform), keeping position, rotation and scale.
    template <typename T>
    T* ReplaceTransform() {
        return static_cast<T*>(SwapTransform(std::make_unique<T>()));
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const OwnedList<Component>& components() const { return components_; }

    // Depth-first, pre-order search of all descendants by exact name.
    GameObject* FindDeep(std::string_view childName) const;
    // Direct child by exact name.
    GameObject* FindChild(std::string_view childName) const;

    // An active object of the loaded scenes by name; with '/' a path from a root ("Canvas/Top/Coins").
    static GameObject* Find(std::string_view nameOrPath);
    // The first / every active object of the loaded scenes with this tag.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Deep copy of this tree, detached (see Instantiate).
    std::unique_ptr<GameObject> CloneTree(CloneMap& map) const;

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend GameObject* Instantiate(const GameObject*, GameObject*, bool);
    explicit GameObject(Name n);
    Component* SwapTransform(std::unique_ptr<Transform> t);
    void SetSceneRecursive(Scene* s);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // Set when the destroy of this tree begins; nothing is awoken or enabled after that.
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    OwnedList<Component> components_;
    OwnedList<GameObject> children_;
};

// A clone of `original` under `parent` (or a root of the active scene), with lifecycle calls. Each
// cloned component gets OnCloned(map) before any Awake, to re-point its Refs into the new tree.
// worldPositionStays keeps the original's world position and rotation under the new parent.
GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays);

// Deferred destruction at the end of the frame (after `delay` seconds of game time when given).
// Detached roots (prefabs, templates) belong to whoever made them and are refused.
void Destroy(Object* obj, float delay = 0.f);
void DestroyImmediate(Object* obj);

inline GameObject* Instantiate(const GameObject* original) { return Instantiate(original, nullptr, false); }
inline GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    return Instantiate(original, parent, false);
}
// A clone of the object the component sits on (with its children); returns the matching component.
template <typename T>
T* Instantiate(const T* original, GameObject* parent = nullptr) {
    if (!original || !original->gameObject()) return nullptr;
    const GameObject* root = original->gameObject();
    const auto& comps = root->components();
    size_t index = comps.size();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == original) index = i;
    GameObject* copy = Instantiate(root, parent, false);
    if (!copy || index >= copy->components().size()) return nullptr;
    return dynamic_cast<T*>(copy->components()[index].get());
}

template <typename T>
T* Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_ ? go_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent() const {
    return go_ ? go_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
