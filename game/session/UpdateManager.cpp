// The frame-event dispatcher.
#include "game/session/UpdateManager.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineError.h"

namespace UpdateManagerLibrary {
namespace {

// Keeps three program-wide callback lists that components join and leave, and ties the live
// dispatcher to the engine's frame calls. A behaviour given to AddItem joins just the lists whose
// methods it overrides, while its removal tries all three. Subscribing asks for Instance() first,
// so that a dispatcher exists to run the lists, and adds nothing when it gets none.
void Subscribe(CallbackList& list, const EventCallback& callback) {
    if (!UpdateManager::Instance()) return;
    list.Add(callback);
}

}  // namespace

void UpdateManager::SubscribeToUpdate(const EventCallback& callback) { Subscribe(OnUpdateEvent, callback); }
void UpdateManager::SubscribeToFixedUpdate(const EventCallback& callback) { Subscribe(OnFixedUpdateEvent, callback); }
void UpdateManager::SubscribeToLateUpdate(const EventCallback& callback) { Subscribe(OnLateUpdateEvent, callback); }
// Goes straight to the list, because asking Instance() here could create a dispatcher merely to
// take a callback off.
void UpdateManager::UnsubscribeFromUpdate(const EventCallback& callback) { OnUpdateEvent.RemoveLast(callback); }
void UpdateManager::UnsubscribeFromFixedUpdate(const EventCallback& callback) { OnFixedUpdateEvent.RemoveLast(callback); }
void UpdateManager::UnsubscribeFromLateUpdate(const EventCallback& callback) { OnLateUpdateEvent.RemoveLast(callback); }

void UpdateManager::AddItem(OverridableBehaviour* behaviour) {
    if (!behaviour) throw engine::NullReferenceError("The behaviour you've tried to add is null!");
    // Returning here also spares the warning Instance() would log for each list the behaviour
    // joins.
    if (isShuttingDown) return;
    AddItemToArray(behaviour);
}

void UpdateManager::AddItemToArray(OverridableBehaviour* behaviour) {
    // A behaviour that overrides UpdateMe and LateUpdateMe, for example, joins two lists and costs
    // the physics step nothing.
    if (behaviour->Overrides(OverridableBehaviour::kUpdateMe))
        SubscribeToUpdate(MakeCallback<&OverridableBehaviour::UpdateMe>(behaviour));
    if (behaviour->Overrides(OverridableBehaviour::kFixedUpdateMe))
        SubscribeToFixedUpdate(MakeCallback<&OverridableBehaviour::FixedUpdateMe>(behaviour));
    if (behaviour->Overrides(OverridableBehaviour::kLateUpdateMe))
        SubscribeToLateUpdate(MakeCallback<&OverridableBehaviour::LateUpdateMe>(behaviour));
}

void UpdateManager::RemoveSpecificItem(OverridableBehaviour* behaviour) {
    if (!behaviour) throw engine::NullReferenceError("The behaviour you've tried to remove is null!");
    if (isShuttingDown) return;
    if (Instance()) RemoveSpecificItemFromArray(behaviour);
}

void UpdateManager::RemoveSpecificItemFromArray(OverridableBehaviour* behaviour) {
    // The callbacks are built anew, so removal depends on them comparing equal to those made in
    // AddItemToArray from the same object and method.
    UnsubscribeFromUpdate(MakeCallback<&OverridableBehaviour::UpdateMe>(behaviour));
    UnsubscribeFromFixedUpdate(MakeCallback<&OverridableBehaviour::FixedUpdateMe>(behaviour));
    UnsubscribeFromLateUpdate(MakeCallback<&OverridableBehaviour::LateUpdateMe>(behaviour));
}

// Registers only for the frame calls. The lists are static, so disabling the dispatcher leaves the
// subscriptions in place for the next one enabled.
void UpdateManager::OnEnable() { engine::Engine::Current().AddFrameReceiver(this); }

void UpdateManager::OnDisable() { engine::Engine::Current().RemoveFrameReceiver(this); }

void UpdateManager::OnDestroy() { engine::Engine::Current().RemoveFrameReceiver(this); }

}  // namespace UpdateManagerLibrary
