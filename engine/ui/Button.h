// A button: a tap that presses and releases on it calls onClick (start wave, pause, buy).
// A button that is not interactable takes the tap and does nothing.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button final : public Selectable {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& pointer) override;
};

}  // namespace engine
