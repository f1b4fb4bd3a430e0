// The base of the controls the player works (buttons, toggles, sliders, text entries): the
// interactable switch. A control that cannot be used still takes the tap that lands on it, so
// it never reaches the world behind; it just does nothing with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class RectTransform;

class Selectable : public Component, public UIPointerHandler {
public:
    bool interactable = true;

    // interactable, active and enabled, and no CanvasGroup above it switches interaction off.
    bool IsInteractable() const;
    // The control's rectangle; one is added to the object if it has none yet.
    RectTransform& rectTransform() const;

protected:
    Selectable() = default;
};

}  // namespace engine
