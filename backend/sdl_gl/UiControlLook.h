// How a control (button, toggle, slider, text entry) looks in each of its states: its face (the
// image on the control's own object; a slider's handle) is tinted, and a control that cannot be
// used fades what it holds, so a greyed-out "Max" upgrade button reads as unavailable.
#pragma once

#include "engine/math/Vector.h"

namespace engine {
class Component;
class EventSystem;
class Selectable;
}  // namespace engine

namespace backend {

enum class UiControlState { Normal, Highlighted, Pressed, Disabled };

class UiControlLook {
public:
    // Disabled when it cannot be used (its own switch or a group above it); pressed while a
    // pointer that went down on it is held; highlighted while the mouse rests over it (`hovered`
    // is the control under the mouse, null when touch drives the pointer).
    static UiControlState StateOf(const engine::Selectable& control, const engine::EventSystem* events,
                                  const engine::Component* hovered);
    // The face's colour in that state.
    static engine::Vector4 FaceColor(const engine::Vector4& color, UiControlState state);
    // Opacity multiplied into everything under the control.
    static float ContentAlpha(UiControlState state);
};

}  // namespace backend
