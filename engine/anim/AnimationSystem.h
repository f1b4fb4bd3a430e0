// Moves every playing animation state machine on once per frame: after the frame's game calls and
// destroys (so parameters set during the frame are seen that frame) and before drawing. It runs in
// scaled time: at time scale 0 the models stand still, no transition is taken and triggers wait.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimationSystem final : public EngineSystem {
public:
    int order() const override { return kAnimationOrder; }
    void OnFrameEnd() override;

    // Animators register while enabled on an active object; order of registration is kept.
    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t animatorCount() const { return animators_.size(); }

private:
    static constexpr std::size_t kObjectAhead = 8;
    static constexpr std::size_t kValuesAhead = 4;

    std::vector<Animator*> animators_;
};

}  // namespace engine
