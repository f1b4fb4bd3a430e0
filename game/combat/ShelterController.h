// The Core: the player's shelter at the end of the roads. Zombies that reach it strike it; when
// its health is used up it is destroyed, every turret and zombie stops, and the session is lost.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
}  // namespace engine

class ShelterController : public engine::Component {
public:
    static inline engine::Ref<ShelterController> instance;

    float maxHealth = 100.0f;
    float currentHealth = 100.0f;
    bool isDestroy = false;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Animator> HealthBarAnimator;
    engine::Ref<engine::Image> healt_bar;

    void TakeDamage(int damage);
    void Die();
    void TakeHealth(int value);
    engine::Vector3 GetPosition() const;

protected:
    void Awake() override;
    void Start() override;

private:
    // Whether this is the scene's registered Core; a second one logs its error and stays inert.
    bool IsTheCore() const { return instance.Get() == this; }
    void ShowHealth();
};
