// Fixes the frame rate the game aims for: 30 frames a second, set when the component is created.
#pragma once

#include "engine/core/Component.h"

class SystemController : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 30;

protected:
    void Awake() override;
};
