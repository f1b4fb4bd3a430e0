// Recolouring a particle effect by switching it off and on again.
#include "game/hud/ParticleSystemControl.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

// Writes the start colour while the object is switched off, so the effect comes back on with it.
// The object ends up active even if it was off before; without a particle system it is left as it
// was, after the log line and a warning.
void ParticleSystemControl::SetColor(const engine::Color& _GetColor) {
    char line[96];
    std::snprintf(line, sizeof line, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(_GetColor.r),
                  static_cast<double>(_GetColor.g), static_cast<double>(_GetColor.b),
                  static_cast<double>(_GetColor.a));
    engine::Log::Info(line);
    engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) {
        engine::Log::Warning("ParticleSystemControl on \"" + gameObject().name() + "\" has no particle system to recolour.");
        return;
    }
    gameObject().SetActive(false);
    particles->main.startColor = engine::ParticleSystem::MinMaxColor(_GetColor);
    gameObject().SetActive(true);
}
