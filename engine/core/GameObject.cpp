// Game objects: creation, activation, components and finds.
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectIndex.h"

namespace engine {

// Forwards creation, activation changes and component hooks to the current Engine, which owns the
// shared object list and the name and tag indexes. Renaming or retagging moves an object between
// index groups, and the finds read those groups, so key and index have to change together. Finds
// skip inactive objects and those being destroyed.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().NewGameObject(std::move(name), parent);
}

GameObject::GameObject(std::string name, int sceneHandle, std::uint64_t serial)
    : name_(std::move(name)), sceneHandle_(sceneHandle), creationSerial_(serial) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) { Rekey(Engine::Current().objectsByName_, name_, std::move(name)); }

void GameObject::SetTag(std::string tag) { Rekey(Engine::Current().objectsByTag_, tag_, std::move(tag)); }

// Remove looks the group up by the old key, so it has to run before the key is overwritten;
// otherwise the old group would keep its entry. An unchanged value returns early and leaves the
// index alone.
void GameObject::Rekey(ObjectIndex& index, std::string& key, std::string value) {
    if (value == key) return;
    index.Remove(key, this);
    key = std::move(value);
    index.Add(key, this);
}

void GameObject::SetLayer(int layer) {
    // Layers 32 and -1 are both refused: the error is logged and the old layer stays, with no
    // component told.
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0 to 31; it stays " +
                   std::to_string(layer_) + ".");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    for (const auto& component : components_) component->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
    // Once destruction has begun the switch is ignored, so no enable or disable calls start from
    // here.
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    Engine::Current().RefreshActiveState(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* added = component.get();
    // The owner is set and the component stored before the engine is told, because the component's
    // shortcuts go through gameObject_ and GetComponent searches components_.
    added->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAttached(*added);
    return added;
}

std::size_t GameObject::ChildCount() const { return transform_->childCount(); }

GameObject& GameObject::ChildAt(std::size_t index) const { return transform_->children()[index]->gameObject(); }

GameObject* GameObject::ParentObject() const {
    return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

const std::vector<GameObject*>& GameObject::AllObjectsInCreationOrder() { return Engine::Current().objects_; }

bool GameObject::Findable() const { return !destroying_ && activeInHierarchy_; }

GameObject* GameObject::FirstFindable(const ObjectIndex& index, std::string_view key) {
    // Groups run oldest first, so with serials 3 (inactive), 5 (null, departed) and 9 (active) the
    // result is object 9.
    for (const ObjectIndex::Entry& entry : index.Group(key)) {
        if (entry.object && entry.object->Findable()) return entry.object;
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) { return FirstFindable(Engine::Current().objectsByName_, name); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FirstFindable(Engine::Current().objectsByTag_, tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const ObjectIndex::Entry& entry : Engine::Current().objectsByTag_.Group(tag)) {
        if (entry.object && entry.object->Findable()) found.push_back(entry.object);
    }
    return found;
}

}  // namespace engine
