// Keys read once a frame, while the session runs.
#include "game/session/KeyboardShortcuts.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "game/session/AdminControl.h"
#include "game/session/GameManager.h"
#include "game/session/PauseMenu.h"
#include "game/session/UpdateManager.h"

using engine::Input;
using engine::KeyCode;
using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

void KeyboardShortcuts::OnEnable() {
    UpdateManager::SubscribeToUpdate(MakeCallback<&KeyboardShortcuts::EventUpdate>(this));
}

void KeyboardShortcuts::OnDisable() {
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&KeyboardShortcuts::EventUpdate>(this));
}

void KeyboardShortcuts::EventUpdate() {
    // Once the session is over its end panel is the way out; the pause panel stays shut.
    if (Core::GameManager::GameIsOver) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (PauseMenu* pause = pauseMenu.Get()) pause->Toogle();
    }
    DeveloperKeys();
}

void KeyboardShortcuts::DeveloperKeys() {
    AdminControl* controls = AdminControl::Instance.Get();
    if (controls == nullptr) return;
    if (Input::GetKeyDown(KeyCode::M)) controls->TakeMoney();
    if (Input::GetKeyDown(KeyCode::U)) controls->UnlockAllLevel();
    if (Input::GetKeyDown(KeyCode::N)) controls->NextLevel();
}
