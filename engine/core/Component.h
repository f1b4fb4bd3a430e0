// Base of everything attached to a game object. The engine calls the lifecycle hooks:
// Awake when the component is created on an active object (or when its object first becomes
// active), OnEnable/OnDisable as it becomes enabled-and-active or stops being so, Start once just
// before its first frame, OnDestroy when it is destroyed (only if it was ever awoken).
// Frame work does not come through here: components subscribe to the game's frame dispatcher.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // Inline, defined with GameObject (included at the end of this file).
    inline Transform& transform() const;
    inline const std::string& name() const;
    inline const std::string& tag() const;
    inline bool CompareTag(std::string_view tag) const;

    // The component's own switch; lifecycle calls follow it only while the object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component: its first part runs now, up to its first wait.
    // It stops when this component's object is deactivated or destroyed. On an inactive object
    // nothing starts and an error is logged.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Sent to every component when the application is about to quit.
    virtual void OnApplicationQuit() {}
    // Sent to the object's components when its layer is set to another one.
    virtual void OnLayerChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable has run and OnDisable not yet
    bool started_ = false;
    bool destroying_ = false;
    bool awakePending_ = false;     // created while its object was under construction
    int runningRoutines_ = 0;
};

}  // namespace engine

// GameObject completes this header: components are always used with their objects.
#include "engine/core/GameObject.h"
