// Lays a canvas's marker images out at the screen points their positions hold (pixels, origin
// bottom left). The intro flight places its markers by setting their positions to the screen
// points of the Core, the zombies' way in and the road blocks; this puts each picture there,
// whatever the canvas's scale. It sits on the canvas, which stays active, and runs after the
// camera it was placed for, so a marker is drawn in its place from the frame it is shown. A point
// nearer an edge of the screen than its margin (or off the screen) puts the marker at the margin,
// so that no marker hides under the HUD's counters.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace content {

class MarkerLayout : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> markers;
    // Canvas units kept clear at each edge of the screen.
    float marginLeft = 0.0f;
    float marginRight = 0.0f;
    float marginBottom = 0.0f;
    float marginTop = 0.0f;

    void EventLateUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector2 WithinMargins(const engine::RectTransform& marker, engine::Vector2 point) const;
    void PlaceAtItsPoint(engine::RectTransform& marker) const;
};

}  // namespace content
