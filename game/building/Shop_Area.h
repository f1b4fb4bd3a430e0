// The turret shop panel's opening animation: off while the scene starts, so the panel can stand
// open long enough for the nodes to find it, then on for every time a node shows the panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class Shop_Area : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine EnableAnimator();
};
