// End panel and speed buttons.
#include "game/session/GameOver.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/session/GameManager.h"
#include "game/session/SceneExit.h"
#include "game/shell/LoadAnimControl.h"

// Both exits pass the panel's loading screen and a build index to one shared helper; Retry uses
// the active scene's own index, so the same scene loads again.
void GameOver::Retry() { session::LeaveTo(LoadAnimControl.Get(), engine::SceneManager::GetActiveScene().buildIndex); }

void GameOver::Menu() { session::LeaveTo(LoadAnimControl.Get(), menuSceneName); }

void GameOver::MuteSound() {
    if (unlockSound) {
        unlockSound = false;
        engine::AudioListener::SetPause(false);
    } else {
        unlockSound = true;
        engine::AudioListener::SetPause(true);
    }
}

void GameOver::GameFast(bool getkey) {
    const float rate = getkey ? 1.9f : 1.0f;
    engine::Time::SetTimeScale(rate);
    // Closing the pause panel restores tempTimeScale, so without this copy a resume would lose the
    // chosen 1.9.
    if (Core::GameManager* manager = Core::GameManager::Instance.Get()) manager->tempTimeScale = rate;
}
