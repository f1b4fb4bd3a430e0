// The XP flyer: every killed zombie sends a spark effect from its place on the screen to the XP
// bar. The effects come from a pool that starts with five and grows by one when all are flying.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"

class AnimateXPandMoney : public engine::Component {
public:
    // The flyer kills talk to; a second flyer in the scene stays unregistered and makes no pool.
    static inline engine::Ref<AnimateXPandMoney> instance;

    // Pool of XP effects, in the order they were made.
    std::vector<engine::Ref<engine::GameObject>> EffectBox;
    // Pool of money effects, filled alongside the XP pool.
    std::vector<engine::Ref<engine::GameObject>> EffectBoxMoney;
    // The XP effect: sparks with a ParticleToTarget mover.
    const engine::Template* effectPrefabs = nullptr;
    const engine::Template* effectPrefabsMoney = nullptr;
    // Effects per pool to make at the next fill: 5 for the scene's first, 1 once the pool runs out.
    int effectCapacity = 5;
    // Parent of the pooled effects.
    engine::Ref<engine::Transform> effectLocation;
    // [1] is the XP bar, where XP effects fly to.
    std::array<engine::Ref<engine::Transform>, 2> targetPosition;

    // Launches an XP effect at `location` (screen pixels, origin bottom left) for 2 s of game
    // time. When every XP effect is flying this launch shows nothing and both pools grow by one.
    void SetAnimateXP(const engine::Vector3& location);
    // The first XP effect not flying, in pool order, or null.
    engine::GameObject* GetEffectFromEffectBox() const;
    // The first money effect not in use, in pool order, or null.
    engine::GameObject* GetEffectFromEffectBoxMoney() const;

protected:
    void Start() override;

private:
    void LoadEffect();
    // Puts `effectCapacity` switched-off copies of `prefab` into `pool`.
    void Fill(const engine::Template* prefab, std::vector<engine::Ref<engine::GameObject>>& pool, const char* kind);
    engine::Routine AnimateXPClose(engine::Ref<engine::GameObject> effect);

    // A missing template is reported once, not on every kill.
    bool reportedMissingTemplate_ = false;
};
