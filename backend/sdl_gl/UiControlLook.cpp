// Control looks by state.
#include "backend/sdl_gl/UiControlLook.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace backend {

namespace {

// Share of the remaining distance to white: a channel at 0.5 becomes 0.5 + 0.5 * 0.18 = 0.59, and
// one at 1 stays put.
constexpr float kHighlightTowardsWhite = 0.18f;
constexpr float kPressedShade = 0.70f;
constexpr float kDisabledShade = 0.55f;
constexpr float kDisabledAlpha = 0.60f;

}  // namespace

// The order of the tests is the priority: disabled beats pressed, and pressed beats highlighted,
// since a held control usually has the mouse over it too.
UiControlState UiControlLook::StateOf(const engine::Selectable& control, const engine::EventSystem* events,
                                      const engine::Component* hovered) {
    if (!control.IsInteractable()) return UiControlState::Disabled;
    if (events && events->IsHeldDown(control)) return UiControlState::Pressed;
    if (hovered == &control) return UiControlState::Highlighted;
    return UiControlState::Normal;
}

// Only the colour channels change; opacity is left to ContentAlpha, so the fade is not applied
// twice.
engine::Vector4 UiControlLook::FaceColor(const engine::Vector4& color, UiControlState state) {
    switch (state) {
        case UiControlState::Highlighted: {
            const engine::Vector3 rgb(color);
            const engine::Vector3 lit = rgb + (engine::Vector3(1.0f) - rgb) * kHighlightTowardsWhite;
            return {lit, color.a};
        }
        case UiControlState::Pressed:
            return {engine::Vector3(color) * kPressedShade, color.a};
        case UiControlState::Disabled:
            return {engine::Vector3(color) * kDisabledShade, color.a};  // ContentAlpha fades it too
        case UiControlState::Normal:
            break;
    }
    return color;
}

// A disabled control with a white opaque face ends at 0.55 grey from FaceColor and 0.6 opacity
// from here.
float UiControlLook::ContentAlpha(UiControlState state) {
    return state == UiControlState::Disabled ? kDisabledAlpha : 1.0f;
}

}  // namespace backend
