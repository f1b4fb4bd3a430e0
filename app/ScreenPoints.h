// Where the player would click: each build node's and each shown button's place in the window,
// printed as one line `screen_points {json}` at the start and again whenever it changes (a panel
// opens or closes). Scripts that drive the window with real clicks read it. Positions are pixels
// from the top left of the drawing area, the way the desktop counts them:
// {"nodes":{"Node1":[x,y],...},"buttons":{"StartWaveButton":{"center":[x,y],"size":[w,h]},...},
//  "camera":{"position":[x,y,z],"fov":f,"movable":true},"shop_node":"Node1"}: the camera's place in
// world units, its field of view in degrees and whether the player can drag and zoom it now, and
// the node the turret shop was last opened for, if any.
#pragma once

#include <string>

namespace app {

class ScreenPoints {
public:
    // Prints the line when the points differ from those printed last.
    void PrintWhenChanged();

private:
    std::string printed_;
};

}  // namespace app
