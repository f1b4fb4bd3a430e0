// A damage number: when a zombie takes damage, the amount rises from above it, grows, shrinks and
// vanishes after 1 second. Numbers come from a pool that lives as long as the game scene, are
// drawn in the order they appeared, and can be switched off in the settings.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace engine {
class TextMesh;
}  // namespace engine

class DamagePopUp : public engine::Component {
public:
    // Draw order counter: one more for every number shown; never reset while the game runs.
    static inline int shortingOrder = 0;
    // True while the player's damage-text setting is on; numbers show only then.
    static inline bool disableDamageTextFromSetting = false;
    static constexpr float DISAPPEAR_TIMER_MAX = 1.0f;

    engine::Ref<engine::TextMesh> textMesh;
    float disappearTimer = 0.0f;
    // Written to the text when the number ends: transparent black.
    engine::Color textColor{0.0f, 0.0f, 0.0f, 0.0f};
    // World units per second.
    engine::Vector3 moveVector{0.0f};
    static inline std::vector<engine::Ref<engine::GameObject>> damagePopUpBox;
    // Numbers to make in the next pool fill: 20 for a fresh scene, 2 when the pool runs out.
    static inline int Capacity = 20;
    // Parent of the pooled numbers: the scene object "DamagePopUpBox".
    static inline engine::Ref<engine::Transform> boxLocation;
    bool islock = false;
    // The pool still has to be filled in this scene.
    static inline bool LockLoadAmmo = true;

    // Shows `damageAmount` at `position` (world units) in `color`; `isEffect` for area-effect
    // damage. Returns the number shown, or null when the setting is off or the pool is used up
    // (then the pool grows by two).
    static DamagePopUp* Create(const engine::Vector3& position, float damageAmount, const engine::Color& color,
                               bool isEffect);
    // The first pooled number not on show, in pool order, or null.
    static DamagePopUp* GetDamagePopUp();

    void Setup(float damageAmount, const engine::Color& color, bool isEffect);
    // The rise, growth and fade, on the physics step.
    void EventFixedUpdate();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void LoadImpactEffect();
};
