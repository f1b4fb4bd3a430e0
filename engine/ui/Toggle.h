// An on/off switch (the damage-numbers option): a click flips it and tells onValueChanged; the
// checkmark graphic is shown while it is on.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle final : public Selectable {
public:
    UIEvent<bool> onValueChanged;
    // The checkmark: enabled while the toggle is on.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Tells onValueChanged when the state changes.
    void SetIsOn(bool on);
    // Sets the state (and the checkmark) without telling anyone: for loading saved options.
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& pointer) override;

protected:
    void OnEnable() override;

private:
    void ShowState();
    bool isOn_ = true;
};

}  // namespace engine
