// A scene object: a name, a tag, a layer, an active switch, a transform and components.
// Objects are owned by the engine; hold them through Ref<GameObject> across frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class Engine;
class ObjectIndex;

class GameObject final : public Object {
public:
    // A new active object in the active scene (or the scene being built), under parent if given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Layer number, 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object; enable/disable calls run down the tree where the effective state
    // changes, and deactivation stops the routines of the object's components.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    // Handle of the scene the object belongs to (its root's scene).
    int sceneHandle() const { return sceneHandle_; }
    // Order of creation, for deterministic finds.
    std::uint64_t creationSerial() const { return creationSerial_; }

    // Adds a component. On an active object it is awoken and enabled at once, unless the object
    // is being built from a template or scene, where that happens when the build ends.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Searches this object, then its children depth first; inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds among active objects, in creation order. By name and by tag they look only at the
    // objects with that name or tag, however many objects the scene holds.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend struct Scene;

    GameObject(std::string name, int sceneHandle, std::uint64_t serial);
    Component* Attach(std::unique_ptr<Component> component);
    static const std::vector<GameObject*>& AllObjectsInCreationOrder();
    // Active and not being destroyed: what the finds may return.
    bool Findable() const;
    static GameObject* FirstFindable(const ObjectIndex& index, std::string_view key);
    // Gives `key` (the name or the tag) a new value and moves the object to its group in `index`.
    void Rekey(ObjectIndex& index, std::string& key, std::string value);
    // The tree, without needing Transform in the templates below.
    std::size_t ChildCount() const;
    GameObject& ChildAt(std::size_t index) const;
    GameObject* ParentObject() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    int sceneHandle_ = 0;
    std::uint64_t creationSerial_ = 0;
    std::size_t slot_ = 0;  // place in the engine's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
}


template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (T* found = ChildAt(i).GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (std::size_t i = 0; i < ChildCount(); ++i) ChildAt(i).GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject()) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : AllObjectsInCreationOrder()) {
        if (!go || go->destroying_ || (!includeInactive && !go->activeInHierarchy_)) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (GameObject* go : AllObjectsInCreationOrder()) {
        if (!go || go->destroying_ || (!includeInactive && !go->activeInHierarchy_)) continue;
        go->GetComponents<T>(found);
    }
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// The component's shortcuts to its object, inline: a horde reads them thousands of times a frame.
inline Transform& Component::transform() const { return gameObject_->transform(); }
inline const std::string& Component::name() const { return gameObject_->name(); }
inline const std::string& Component::tag() const { return gameObject_->tag(); }
inline bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }
inline bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

}  // namespace engine

#include "engine/core/Transform.h"
