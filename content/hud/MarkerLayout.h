// Lays a canvas's marker images out at the screen points their positions hold (pixels, origin
// bottom left). The intro flight places its markers by setting their positions to the screen
// points of the Core, the zombies' way in and the road blocks; this puts each picture there,
// whatever the canvas's scale. It sits on the canvas, which stays active, and runs after the
// camera it was placed for, so a marker is drawn in its place from the frame it is shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace content {

class MarkerLayout : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> markers;

    void EventLateUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void PlaceAtItsPoint(engine::RectTransform& marker);
};

}  // namespace content
