// Recolours a particle effect: the effect restarts in the new colour.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class ParticleSystemControl : public engine::Component {
public:
    // Logs the colour, then restarts the object's particle system with it as start colour.
    void SetColor(const engine::Color& _GetColor);
};
