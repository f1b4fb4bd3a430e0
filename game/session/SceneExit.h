// Leaving a game scene for another: through the scene's loading screen when it has one (the cover
// fades in, then the next scene loads behind it), else straight to the scene.
#pragma once

class LoadAnimControl;

namespace session {

// `screen` may be none (a scene built without a loading screen).
void LeaveTo(LoadAnimControl* screen, int buildIndex);
// Straight to the scene, for a caller that has no loading screen.
void LeaveTo(int buildIndex);

}  // namespace session
