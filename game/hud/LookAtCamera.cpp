// Turning a billboard to the camera.
#include "game/hud/LookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

void LookAtCamera::OnEnable() { UpdateManager::SubscribeToLateUpdate(MakeCallback<&LookAtCamera::EventLateUpdate>(this)); }

void LookAtCamera::OnDisable() {
    UpdateManager::UnsubscribeFromLateUpdate(MakeCallback<&LookAtCamera::EventLateUpdate>(this));
}

void LookAtCamera::Start() {
    if (engine::GameObject* camera = engine::GameObject::Find("Main Camera")) {
        cameraTransform = &camera->transform();
    } else {
        engine::Log::Warning("LookAtCamera on \"" + gameObject().name() + "\" found no \"Main Camera\"; it keeps its turn.");
    }
}

void LookAtCamera::EventLateUpdate() {
    if (!cameraTransform) return;
    engine::Transform& body = transform();
    const engine::Vector3 target = cameraTransform->position();
    const engine::Vector3 offset = target - body.position();
    if (engine::SqrMagnitude(offset) <= 1e-12f) return;  // on the camera itself: no way to face it
    body.LookAt(target);
    // The front of a label is its back side in the engine's terms: turn it half round.
    body.Rotate({0.0f, 180.0f, 0.0f});
}
