// Hands the player's taps to the interface. Each frame, right after input, it reads the pointer
// presses and releases (the touches; the mouse when no finger drives it) and gives each press to
// the top-most raycast target under it: the canvas with the higher sortingOrder first, and
// within a canvas the element drawn last (later siblings and children draw on top). The control
// on that element or above it hears the press, the drag and the release, and a click when the
// release lands on the same control. A press that lands on no widget goes to the world
// (WorldPointer), and so does its release; a press on a widget never does.
// It also feeds the focused text entry with the frame's typing.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class InputField;

class EventSystem final : public EngineSystem {
public:
    // Makes sure the input system exists (it runs first).
    EventSystem();

    // The running engine's event system (made on first use).
    static EventSystem& current();

    int order() const override { return kUiOrder; }
    void OnFrameStart() override;

    // Whether the pointer (a finger id, or -1 for the mouse) is over a raycast target of an
    // enabled canvas right now. A finger that is not down is over nothing.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The top-most raycast target under a screen point (pixels, origin bottom left), or null.
    Graphic* RaycastTopmost(const Vector2& screenPosition) const;
    // The control (button, toggle, slider, text entry) that a press at the screen point would go
    // to, or null: what a pointer hovering there points at.
    Component* ControlUnder(const Vector2& screenPosition) const;
    // Whether a pointer that went down on the control is still down (the control shows pressed).
    bool IsHeldDown(const Component& control) const;
    // The enabled canvases in drawing order: lower sortingOrder first, equal orders by creation.
    // Taps are tried in the reverse order. Valid until the next canvas joins or leaves.
    const std::vector<Ref<Canvas>>& canvasesInDrawOrder() const;

    // The focused text entry, or null. Focusing another ends the entry of the one before.
    InputField* focusedField() const;
    void Focus(InputField* field);

    // Told after each hand-over to the world: pointer id, screen position, true for a press and
    // false for a release.
    UIEvent<int, Vector2, bool> onWorldPointer;

    // Canvases join while enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // The text entry gives up the focus without being told again (its end-edit call).
    void DropFocus(const InputField* field);

private:
    struct PointerState {
        int pointerId = 0;
        bool toWorld = false;
        Ref<Component> handler;  // the control that took the press, if any
        Vector2 pressPosition{0.0f};
        Vector2 lastPosition{0.0f};
    };
    enum class Call { Down, Drag, Up, Click };

    void ProcessTouches();
    void ProcessMouse();
    void ProcessTyping();
    void Press(int pointerId, const Vector2& position);
    void Drag(int pointerId, const Vector2& position);
    void Release(int pointerId, const Vector2& position, bool mayClick);
    PointerState* FindPointer(int pointerId);
    void SortCanvases() const;
    static Component* HandlerFor(const GameObject& hit);
    static void Send(Component* handler, Call call, const PointerEventData& data);
    static void HandToWorld(EventSystem& events, int pointerId, const Vector2& position, bool press);

    mutable std::vector<Ref<Canvas>> canvases_;
    std::vector<PointerState> pointers_;
    Ref<InputField> focused_;
};

}  // namespace engine
