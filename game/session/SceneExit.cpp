// Leaving a game scene.
#include "game/session/SceneExit.h"

#include "engine/core/Scene.h"

namespace session {

void LeaveTo(int buildIndex) { engine::SceneManager::LoadScene(buildIndex); }

}  // namespace session
