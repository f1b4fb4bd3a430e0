// An area effect of a combination (Aqua Bomb, Lightning Storm, Plasma, Ash, Frost Fire, Energy
// Bomb): one second after it appears it damages every zombie around it once, then keeps
// refreshing its combination status on them every second until it is gone.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}
namespace Core {
enum class GameType : int;
}

class EffectDamage : public engine::Component {
public:
    enum class Elements : int { Aqua = 0, LightningStorm = 1, Plasma = 2, Ash = 3, FrostFire = 4, Energy = 5 };

    int enemyLayers = 0;
    std::string element;
    Elements selectedElement = Elements::Aqua;
    float range = 1.0f;
    float damage = 25.0f;
    bool lockBomb = true;
    float Xtime = 0.0f;
    float getEffectBonus = 1.0f;
    int selectedGameType = 1;

    void EventUpdate();
    void SetEffect();
    static const char* NameOf(Elements element);
    // Levels bought this session in the effect upgrade shop (Ash, Aqua, Energy Bomb, Frost Fire).
    static float EffectLevel(Elements effect);
    // Survival damage of the first pulse: damage + bonus x damage / 100.
    float SurvivalDamage() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The colliders the latest pulse found; it keeps the room of the biggest crowd so far, so
    // later pulses allocate nothing.
    std::vector<engine::Collider*> found_;
};
