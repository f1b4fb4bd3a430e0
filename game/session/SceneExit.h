// Leaving a game scene for another: through the scene's loading screen once scenes carry one,
// else straight to the scene.
#pragma once

namespace session {

void LeaveTo(int buildIndex);

}  // namespace session
