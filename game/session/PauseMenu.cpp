// Pausing the session.
#include "game/session/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/map/GroundCheck.h"
#include "game/session/GameManager.h"
#include "game/session/SceneExit.h"
#include "game/shell/GoogleAdsManager.h"
#include "game/shell/LoadAnimControl.h"

// The panel starts hidden and the ground search runs in the background. From then on Toogle ties
// the panel's visibility to the game clock and the banner ad, and Leave goes through Toogle before
// changing scene.
void PauseMenu::Start() {
    if (PauseUI) PauseUI->SetActive(false);
    StartCoroutine(FindGround());
}

engine::Routine PauseMenu::FindGround() {
    // Until this wait ends groundCheck is empty, and Toogle skips the ground step.
    co_await engine::WaitForSeconds(0.7f);
    if (engine::GameObject* ground = engine::GameObject::FindWithTag("Ground")) {
        Ground = ground;
        groundCheck = ground->GetComponent<GroundCheck>();
    } else {
        engine::Log::Warning("Ground not found.");
    }
}

void PauseMenu::Toogle() {
    if (!PauseUI) return;
    PauseUI->SetActive(!PauseUI->activeSelf());
    if (GroundCheck* ground = groundCheck.Get()) ground->CloseWithUI();
    // The panel has already been flipped, so this tests the new state: active means the game has
    // just been paused.
    if (PauseUI->activeSelf()) {
        engine::Time::SetTimeScale(0.0f);
        if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) ads->ShowBannerAd();
    } else {
        engine::Time::SetTimeScale(Core::GameManager::ChosenTimeScale());
        if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) ads->DestroyBannerAd();
    }
}

void PauseMenu::PauseTime() {
    // Any rate other than the chosen one counts as paused: with 1.9 chosen, 1.9 becomes 0 and 0
    // becomes 1.9.
    engine::Time::SetTimeScale(engine::Time::timeScale() == Core::GameManager::ChosenTimeScale() ? 0.0f : Core::GameManager::ChosenTimeScale());
}

void PauseMenu::Retry() { Leave(engine::SceneManager::GetActiveScene().buildIndex); }

void PauseMenu::Menu() { Leave(menuSceneName); }

void PauseMenu::Leave(int buildIndex) {
    LoadAnimControl* screen = loadAnimControl.Get();
    // The scene is already being left (a key pressed during the fade): nothing more to do.
    if (screen && screen->leaving()) return;
    // Toogle sets the time scale itself, so it must run before the rate is forced to 1.
    Toogle();
    // The fade-in runs on game time: at the normal rate whatever speed the player had chosen.
    engine::Time::SetTimeScale(1.0f);
    if (!screen) {
        session::LeaveTo(nullptr, buildIndex);
        return;
    }
    // LoadOut takes no argument, so the target index is stored on the screen before the coroutine
    // starts.
    screen->goScene = buildIndex;
    screen->StartCoroutine(screen->LoadOut());
}
