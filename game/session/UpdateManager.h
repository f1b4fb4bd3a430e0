// The frame-event dispatcher. Gameplay components never take the engine's frame calls
// themselves: when enabled they put one method on one of three lists (per frame, per physics
// step, after the frame) and take it off when disabled. The scene's one dispatcher takes the
// engine's three calls and runs the lists. The lists belong to the program, not to a dispatcher,
// and carry on across scene changes; the dispatcher itself belongs to its scene.
#pragma once

#include <typeinfo>

#include "engine/core/EngineSystem.h"
#include "game/session/CallbackList.h"
#include "game/session/EventCallback.h"
#include "game/session/OverridableBehaviour.h"
#include "game/session/SingletonBehaviour.h"

namespace UpdateManagerLibrary {

class UpdateManager final : public SingletonBehaviour<UpdateManager>, public engine::FrameCallReceiver {
public:
    static inline CallbackList OnUpdateEvent;
    static inline CallbackList OnFixedUpdateEvent;
    static inline CallbackList OnLateUpdateEvent;

    // Identifies the optional base whose methods AddItemToArray looks for.
    static const std::type_info& baseType() { return typeid(OverridableBehaviour); }

    // Subscribing finds or creates the scene's dispatcher; while the application quits it only
    // logs the warning of Instance() and adds nothing.
    static void SubscribeToUpdate(const EventCallback& callback);
    static void SubscribeToFixedUpdate(const EventCallback& callback);
    static void SubscribeToLateUpdate(const EventCallback& callback);
    // Unsubscribing removes the last equal callback and never touches the dispatcher instance.
    static void UnsubscribeFromUpdate(const EventCallback& callback);
    static void UnsubscribeFromFixedUpdate(const EventCallback& callback);
    static void UnsubscribeFromLateUpdate(const EventCallback& callback);

    // Item operations of OverridableBehaviour. A null behaviour raises NullReferenceError.
    static void AddItem(OverridableBehaviour* behaviour);
    static void AddItemToArray(OverridableBehaviour* behaviour);
    static void RemoveSpecificItem(OverridableBehaviour* behaviour);
    static void RemoveSpecificItemFromArray(OverridableBehaviour* behaviour);

    bool DoNotDestroyOnLoad() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnEngineUpdate() override { OnUpdateEvent.Invoke(); }
    void OnEngineFixedUpdate() override { OnFixedUpdateEvent.Invoke(); }
    void OnEngineLateUpdate() override { OnLateUpdateEvent.Invoke(); }
};

}  // namespace UpdateManagerLibrary
