// Taps on world objects: the ray from the main camera through the press, the object it struck,
// and the release told to that same object.
#include "engine/physics/WorldPointer.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TextFormat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Which collider each pointer pressed, for the running engine.
struct PointerPresses {
    struct Press {
        int pointerId;
        Ref<Collider> collider;
    };
    std::vector<Press> presses;
};

std::string PointText(const Vector2& p) {
    std::string text("(");
    text.append(TextFormat::General(p.x)).append(", ").append(TextFormat::General(p.y)).append(")");
    return text;
}

// The collider under a screen position, through the main camera: the nearest one hit, triggers
// included (build-node pads may be triggers), on every layer but "Ignore Raycast".
Collider* ColliderUnder(const Vector2& screenPosition, bool reportMissingCamera) {
    Camera* camera = Camera::main();
    if (!camera) {
        if (reportMissingCamera) {
            std::string message("WorldPointer: no main camera (an enabled Camera on an active object tagged "
                                "\"MainCamera\"); the press at ");
            message.append(PointText(screenPosition)).append(" reaches no object.");
            Log::Warning(message);
        }
        return nullptr;
    }
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    const float reach = std::max(0.0f, camera->farClipPlane - camera->nearClipPlane);
    RaycastHit hit;
    if (!Physics::Raycast(ray, reach, LayerMask::kDefaultRaycastLayers, &hit, QueryTriggerInteraction::Collide))
        return nullptr;
    return hit.collider;
}

// Tells every enabled PointerReceiver on the object; an error in one is logged and the rest still hear.
// Taps are rare, so the list of receivers is made afresh each time.
void Tell(GameObject& object, void (PointerReceiver::*call)(), const char* callName) {
    const Ref<GameObject> owner(&object);
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.components())
        if (component->isActiveAndEnabled() && dynamic_cast<PointerReceiver*>(component.get()))
            receivers.emplace_back(component.get());
    for (const Ref<Component>& handle : receivers) {
        Component* component = handle.Get();
        if (!owner || !component || !component->isActiveAndEnabled()) continue;
        try {
            (dynamic_cast<PointerReceiver*>(component)->*call)();
        } catch (const std::exception& error) {
            std::string message(callName);
            message.append(" of '").append(component->name()).append("' failed: ").append(error.what());
            Log::Error(message);
        } catch (...) {
            std::string message(callName);
            message.append(" of '").append(component->name()).append("' failed with an unknown error.");
            Log::Error(message);
        }
    }
}

PointerPresses* State() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Error("WorldPointer: no engine is running; the pointer reaches no object.");
        return nullptr;
    }
    return &engine->Service<PointerPresses>();
}

}  // namespace

void WorldPointer::Press(int pointerId, const Vector2& screenPosition) {
    PointerPresses* state = State();
    if (!state) return;
    auto held = std::find_if(state->presses.begin(), state->presses.end(),
                             [&](const PointerPresses::Press& p) { return p.pointerId == pointerId; });
    if (held != state->presses.end()) {
        // The release of the earlier press never came: end it without a click.
        std::string message("WorldPointer: pointer ");
        message.append(std::to_string(pointerId)).append(" was pressed again before it was released; the earlier "
                                                         "press ends without a click.");
        Log::Warning(message);
        const Ref<Collider> earlier = held->collider;
        state->presses.erase(held);
        if (Collider* collider = earlier.Get()) Tell(collider->gameObject(), &PointerReceiver::OnMouseUp, "OnMouseUp");
    }
    Collider* pressed = ColliderUnder(screenPosition, true);
    if (!pressed) return;
    state->presses.push_back(PointerPresses::Press{pointerId, Ref<Collider>(pressed)});
    Tell(pressed->gameObject(), &PointerReceiver::OnMouseDown, "OnMouseDown");
}

void WorldPointer::Release(int pointerId, const Vector2& screenPosition) {
    PointerPresses* state = State();
    if (!state) return;
    auto held = std::find_if(state->presses.begin(), state->presses.end(),
                             [&](const PointerPresses::Press& p) { return p.pointerId == pointerId; });
    if (held == state->presses.end()) return;  // the press struck no object
    const Ref<Collider> pressed = held->collider;
    state->presses.erase(held);
    Collider* collider = pressed.Get();
    if (!collider) return;  // destroyed while held
    const bool overSameCollider = ColliderUnder(screenPosition, false) == collider;
    const Ref<GameObject> object(&collider->gameObject());
    Tell(*object, &PointerReceiver::OnMouseUp, "OnMouseUp");
    if (overSameCollider && pressed && object) Tell(*object, &PointerReceiver::OnMouseUpAsButton, "OnMouseUpAsButton");
}

}  // namespace engine
