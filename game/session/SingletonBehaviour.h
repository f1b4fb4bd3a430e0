// Base of scene singletons that are found or created on first use. `Instance()` takes the live
// instance, else the first enabled one on an active object in the loaded scenes, else makes a new
// scene object named after the type with the component on it. Once the application is quitting it yields nothing.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace UpdateManagerLibrary {

// Type name without its namespace ("UpdateManager").
std::string SimpleTypeName(const std::type_info& type);

template <class T>
class SingletonBehaviour : public engine::Component {
public:
    // True from the moment the application quits.
    static inline bool isShuttingDown = false;

    static T* Instance();

    // Whether a newly created instance survives scene changes.
    virtual bool DoNotDestroyOnLoad() const = 0;

protected:
    void OnApplicationQuit() override { isShuttingDown = true; }

    // The instance in use; a destroyed one reads as none.
    static inline engine::Ref<T> instance;
    static inline std::unique_ptr<std::recursive_mutex> objectLock;
    static const std::type_info& instanceType() { return typeid(T); }

private:
    // The first placed component that takes its callbacks: enabled, on an active object.
    static T* FindEnabled();
};

template <class T>
T* SingletonBehaviour<T>::FindEnabled() {
    for (T* placed : engine::GameObject::FindObjectsOfType<T>())
        if (placed->isActiveAndEnabled()) return placed;
    return nullptr;
}

template <class T>
T* SingletonBehaviour<T>::Instance() {
    if (engine::Application::isQuitting()) isShuttingDown = true;
    if (isShuttingDown) {
        engine::Log::Warning("Tried to access " + SimpleTypeName(instanceType()) +
                             " while the application is going to quit! This is not allowed.");
        return nullptr;
    }
    // Made on first use; the first call is on the main thread, before any other.
    if (!objectLock) objectLock = std::make_unique<std::recursive_mutex>();
    std::lock_guard lock(*objectLock);
    if (!instance) instance = FindEnabled();
    if (!instance) {
        engine::GameObject* holder = engine::GameObject::Create(SimpleTypeName(instanceType()));
        T* created = holder->AddComponent<T>();
        instance = created;
        if (created->DoNotDestroyOnLoad()) engine::Object::DontDestroyOnLoad(holder);
    }
    return instance.Get();
}

}  // namespace UpdateManagerLibrary
