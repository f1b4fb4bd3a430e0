// Pausing the session.
#include "game/session/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/map/GroundCheck.h"
#include "game/session/GameManager.h"
#include "game/session/SceneExit.h"

void PauseMenu::Start() {
    if (PauseUI) PauseUI->SetActive(false);
    StartCoroutine(FindGround());
}

engine::Routine PauseMenu::FindGround() {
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
    engine::Time::SetTimeScale(PauseUI->activeSelf() ? 0.0f : Core::GameManager::ChosenTimeScale());
}

void PauseMenu::PauseTime() {
    engine::Time::SetTimeScale(engine::Time::timeScale() == Core::GameManager::ChosenTimeScale() ? 0.0f : Core::GameManager::ChosenTimeScale());
}

void PauseMenu::Retry() {
    Toogle();
    engine::Time::SetTimeScale(1.0f);
    session::LeaveTo(engine::SceneManager::GetActiveScene().buildIndex);
}

void PauseMenu::Menu() {
    Toogle();
    engine::Time::SetTimeScale(1.0f);
    session::LeaveTo(menuSceneName);
}
