// Poses every walking zombie's limbs once a frame, just after the animators have taken the
// frame's parameters (so a speed set this frame shows this frame) and before drawing. Runs in
// scaled time: at time scale 0 the bodies stand still like their animators.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace content {

class LimbSwing;

class LimbPoseSystem final : public engine::EngineSystem {
public:
    int order() const override { return kAnimationOrder + 1; }
    void OnFrameEnd() override;

    void Add(LimbSwing* swing);
    void Remove(LimbSwing* swing);

private:
    static constexpr std::size_t kSwingAhead = 8;
    static constexpr std::size_t kPartsAhead = 4;

    std::vector<LimbSwing*> swings_;
};

}  // namespace content
