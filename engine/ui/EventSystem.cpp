// Pointer presses to widgets or to the world, and typing to the focused text entry.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/WorldPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

// Turns the frame's touches, mouse and typed text into calls on interface controls. Touches and
// the mouse share Press, Drag and Release, which keep one PointerState per pointer id: Press
// raycasts, finds the control and records it, and the later steps go to that recorded control
// wherever the pointer has moved. RaycastTopmost searches the sorted canvases from the top down,
// and HandlerFor climbs from the graphic it finds to a control. Handlers are game code that may
// change the interface, so the order of bookkeeping and calls matters.
EventSystem::EventSystem() {
    Engine::Current().Service<InputSystem>();
    canvases_.reserve(8);
    pointers_.reserve(12);
}

EventSystem& EventSystem::current() { return Engine::Current().Service<EventSystem>(); }

void EventSystem::OnFrameStart() {
    ProcessTouches();
    ProcessMouse();
    // Typing comes last, so a press that moves the focus this frame already decides which field
    // gets this frame's text.
    ProcessTyping();
}

// ---- pointers ----------------------------------------------------------------------------

void EventSystem::ProcessTouches() {
    const InputSystem& input = Engine::Current().Service<InputSystem>();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.touch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                Drag(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                Release(touch.fingerId, touch.position, true);
                break;
            case TouchPhase::Canceled:
                // A cancelled touch still sends the control its up call, so it does not stay
                // pressed, but can never click.
                Release(touch.fingerId, touch.position, false);
                break;
        }
    }
}

void EventSystem::ProcessMouse() {
    const InputSystem& input = Engine::Current().Service<InputSystem>();
    if (input.mouseDrivenByTouch()) return;  // the finger is already handled as itself
    const Vector2 position = input.mousePosition();
    if (input.mouseButtonDown(0)) {
        Press(-1, position);
    } else if (input.mouseButton(0)) {
        Drag(-1, position);
    }
    // Not an else of the tests above: a press and release within one frame must run both steps, or
    // the pointer would stay recorded as down.
    if (input.mouseButtonUp(0)) Release(-1, position, true);
}

void EventSystem::Press(int pointerId, const Vector2& position) {
    // The stale press ends without a click, which keeps at most one state per pointer id.
    if (FindPointer(pointerId)) Release(pointerId, position, false);  // its release never came
    Graphic* hit = RaycastTopmost(position);
    // A graphic with no control above it leaves the handler null, yet the press still counts as
    // taken and does not reach the world.
    Component* handler = hit ? HandlerFor(hit->gameObject()) : nullptr;
    InputField* focused = focused_.Get();
    // A press anywhere but on the focused field ends its entry, including a press on the world or
    // on a plain graphic.
    if (focused && static_cast<Component*>(focused) != handler) focused->DeactivateInputField();

    // Recorded before the control is called, so IsHeldDown already answers true inside its
    // OnPointerDown.
    pointers_.push_back(PointerState{pointerId, hit == nullptr, Ref<Component>(handler), position, position});
    if (!hit) {
        HandToWorld(*this, pointerId, position, true);
        return;
    }
    if (handler) Send(handler, Call::Down, PointerEventData{pointerId, position, position, Vector2(0.0f)});
}

void EventSystem::Drag(int pointerId, const Vector2& position) {
    PointerState* state = FindPointer(pointerId);
    if (!state || state->toWorld || position == state->lastPosition) return;
    // The last value is the movement since the previous step, not since the press: pressed at x
    // 100 and moved to 110, then 125, the drags report 10 and 15.
    const PointerEventData data{pointerId, position, state->pressPosition, position - state->lastPosition};
    // Stored before the call, because the handler is game code and the state pointer is not used
    // after it runs.
    state->lastPosition = position;
    if (Component* handler = state->handler.Get()) Send(handler, Call::Drag, data);
}

void EventSystem::Release(int pointerId, const Vector2& position, bool mayClick) {
    PointerState* found = FindPointer(pointerId);
    if (!found) return;
    // A copy, because the erase below invalidates the pointer into the vector. Erasing before the
    // calls also makes IsHeldDown false for this pointer by the time OnPointerUp runs.
    const PointerState state = *found;
    std::erase_if(pointers_, [pointerId](const PointerState& p) { return p.pointerId == pointerId; });
    if (state.toWorld) {
        HandToWorld(*this, pointerId, position, false);
        return;
    }
    const PointerEventData data{pointerId, position, state.pressPosition, position - state.lastPosition};
    // Sent even when the pointer was let go somewhere else, so every control still present that
    // took a press can end it.
    if (Component* handler = state.handler.Get()) Send(handler, Call::Up, data);
    if (!mayClick) return;
    // Read from the Ref again, since the up call just made may have removed the control.
    Component* handler = state.handler.Get();
    Graphic* hit = handler ? RaycastTopmost(position) : nullptr;
    // Compares controls, not graphics: pressing a button's background and releasing on its label
    // still clicks. The raycast runs after the up call, so it sees any change that call made.
    if (hit && HandlerFor(hit->gameObject()) == handler) Send(handler, Call::Click, data);
}

EventSystem::PointerState* EventSystem::FindPointer(int pointerId) {
    for (PointerState& state : pointers_) {
        if (state.pointerId == pointerId) return &state;
    }
    return nullptr;
}

Component* EventSystem::HandlerFor(const GameObject& hit) {
    // The nearest object with an enabled handler wins; a disabled control is passed over and the
    // climb goes on. The canvas object is examined too before the climb stops there.
    for (const Transform* at = &hit.transform(); at; at = at->parent()) {
        for (const auto& component : at->gameObject().components()) {
            if (dynamic_cast<UIPointerHandler*>(component.get()) && component->isActiveAndEnabled())
                return component.get();
        }
        if (at->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void EventSystem::Send(Component* handler, Call call, const PointerEventData& data) {
    auto* target = dynamic_cast<UIPointerHandler*>(handler);
    if (!target) return;
    try {
        switch (call) {
            case Call::Down: target->OnPointerDown(data); break;
            case Call::Drag: target->OnDrag(data); break;
            case Call::Up: target->OnPointerUp(data); break;
            case Call::Click: target->OnPointerClick(data); break;
        }
    } catch (const std::exception& error) {
        // The failure ends here, so a failing up call does not keep Release from going on to the
        // click.
        Log::Error("EventSystem: the pointer handler of '" + handler->name() + "' failed: " + error.what());
    }
}

void EventSystem::HandToWorld(EventSystem& events, int pointerId, const Vector2& position, bool press) {
    try {
        if (press) {
            WorldPointer::Press(pointerId, position);
        } else {
            WorldPointer::Release(pointerId, position);
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("EventSystem: handing a pointer to the world failed: ") + error.what());
    }
    // Listeners are told even when the hand-over above failed and was logged.
    events.onWorldPointer.Invoke(pointerId, position, press);
}

// ---- raycasts ----------------------------------------------------------------------------

namespace {

// The interface parts of one object, found in a single pass over its components: exact type
// checks for the engine's own classes, a cast only for a component of another type.
struct UiParts {
    const RectTransform* rect = nullptr;
    // Set for a disabled canvas as well, since PartsOf does not look at whether a part is enabled.
    bool hasCanvas = false;
    const CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
};

// Keeps the first rect, group and graphic of an object and ignores later ones. Whether they are
// active is left to FindTopmostIn.
UiParts PartsOf(const GameObject& object) {
    UiParts parts;
    for (const auto& owned : object.components()) {
        Component* component = owned.get();
        const std::type_info& type = typeid(*component);
        if (type == typeid(Transform)) continue;
        if (type == typeid(RectTransform)) {
            if (!parts.rect) parts.rect = static_cast<const RectTransform*>(component);
        } else if (type == typeid(Image) || type == typeid(Text)) {
            if (!parts.graphic) parts.graphic = static_cast<Graphic*>(component);
        } else if (type == typeid(Canvas)) {
            parts.hasCanvas = true;
        } else if (type == typeid(CanvasGroup)) {
            if (!parts.group) parts.group = static_cast<const CanvasGroup*>(component);
        } else if (!parts.graphic) {
            // An exact type test would miss a class derived from Graphic, so other types need the
            // cast, and only until a graphic has been found.
            parts.graphic = dynamic_cast<Graphic*>(component);  // a graphic of the game's own
        }
    }
    return parts;
}

// Searches the object and its subtree in drawing order; the last raycast target under the point
// is the top-most.
void FindTopmostIn(const GameObject& object, const UiParts& parts, const RectFrame& frame, const Vector2& point,
                   bool isRoot, Graphic*& topmost) {
    if (!isRoot && parts.hasCanvas) return;  // a canvas of its own is searched on its own
    // Returns before the object's own graphic is tested, so the group lets taps through that as
    // well as through everything below.
    if (parts.group && parts.group->isActiveAndEnabled() && !parts.group->blocksRaycasts) return;
    Graphic* graphic = parts.graphic;
    if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget && frame.ToScreen().Contains(point))
        topmost = graphic;  // drawn after everything found so far
    // Children are searched even when the point misses this object, as they may reach outside its
    // rect. A later hit overwrites an earlier one, which leaves the last drawn.
    for (const Transform* child : object.transform().children()) {
        const GameObject& childObject = child->gameObject();
        if (!childObject.activeInHierarchy()) continue;
        const UiParts childParts = PartsOf(childObject);
        // An object without a RectTransform hands its parent's frame on unchanged.
        const RectFrame childFrame = childParts.rect ? childParts.rect->FrameInside(frame) : frame;
        FindTopmostIn(childObject, childParts, childFrame, point, false, topmost);
    }
}

}  // namespace

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const auto* input = Engine::Current().FindService<InputSystem>();
    if (!input) return false;
    if (pointerId == -1) return RaycastTopmost(input->mousePosition()) != nullptr;
    // Any other id must match a finger in this frame's touch list; an unknown one falls through to
    // false.
    for (int i = 0; i < input->touchCount(); ++i) {
        const Touch& touch = input->touch(i);
        if (touch.fingerId == pointerId) return RaycastTopmost(touch.position) != nullptr;
    }
    return false;
}

Graphic* EventSystem::RaycastTopmost(const Vector2& screenPosition) const {
    SortCanvases();
    // Sorted lowest first, so walking backwards meets the top canvas first, and its hit ends the
    // search.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        const Canvas* canvas = it->Get();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        Graphic* topmost = nullptr;
        const GameObject& root = canvas->gameObject();
        // Starts from the canvas's own screen frame, even for a canvas nested in another, whose
        // groups therefore do not affect it.
        FindTopmostIn(root, PartsOf(root), canvas->rootFrame(), screenPosition, true, topmost);
        if (topmost) return topmost;
    }
    return nullptr;
}

Component* EventSystem::ControlUnder(const Vector2& screenPosition) const {
    Graphic* hit = RaycastTopmost(screenPosition);
    return hit ? HandlerFor(hit->gameObject()) : nullptr;
}

bool EventSystem::IsHeldDown(const Component& control) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&control](const PointerState& p) { return p.handler.Get() == &control; });
}

const std::vector<Ref<Canvas>>& EventSystem::canvasesInDrawOrder() const {
    SortCanvases();
    return canvases_;
}

void EventSystem::SortCanvases() const {
    // Must come before the sort, whose comparison dereferences both entries. Sorting at each use
    // picks up a sortingOrder changed at any time.
    std::erase_if(canvases_, [](const Ref<Canvas>& canvas) { return !canvas; });
    std::sort(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Breaks ties explicitly because std::sort does not keep equal elements in order.
        return a->gameObject().creationSerial() < b->gameObject().creationSerial();
    });
}

void EventSystem::AddCanvas(Canvas* canvas) {
    if (!canvas) return;
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end())
        canvases_.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& entry) { return entry.Get() == canvas || !entry; });
}

// ---- text entry --------------------------------------------------------------------------

InputField* EventSystem::focusedField() const { return focused_.Get(); }

void EventSystem::Focus(InputField* field) {
    InputField* before = focused_.Get();
    // Focusing the same field again must not end its entry. Passing null ends the current entry
    // and leaves nothing focused.
    if (before == field) return;
    if (before) before->DeactivateInputField();
    focused_ = field;
}

void EventSystem::DropFocus(const InputField* field) {
    // Only the field that holds the focus can drop it, so a late call from an earlier field leaves
    // the new one focused.
    if (focused_.Get() == field) focused_.Reset();
}

void EventSystem::ProcessTyping() {
    InputField* field = focused_.Get();
    if (!field) return;
    // A field switched off while focused loses the focus here, without a DeactivateInputField
    // call, and gets none of this frame's typing.
    if (!field->isActiveAndEnabled()) {
        focused_.Reset();
        return;
    }
    const InputSystem& input = Engine::Current().Service<InputSystem>();
    field->ProcessTyping(input.typedText(), input.keyDown(KeyCode::Backspace), input.keyDown(KeyCode::Return));
}

}  // namespace engine
