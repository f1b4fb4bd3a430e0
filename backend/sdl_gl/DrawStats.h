// What drawing one frame cost: the figures the window reports and its benchmark reads.
#pragma once

namespace backend {

struct DrawStats {
    int drawCalls = 0;   // glDraw* calls this frame, scene and interface together
    int triangles = 0;   // triangles sent (instances counted one by one)
    double drawMilliseconds = 0.0;  // wall time spent issuing the frame's drawing

    void Clear() { *this = DrawStats{}; }
};

}  // namespace backend
