// Developer controls.
#include "game/session/AdminControl.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "services/registry/OnlineServices.h"

// Keeps the first control object as Instance, destroys later ones, and offers shortcuts that act
// on the running session, the stored progress and the money.
void AdminControl::Start() {
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void AdminControl::NextLevel() {
    // Winning a level from here needs a signed-in account; the authentication service is asked.
    services::OnlineServices* online = services::OnlineServices::Find();
    // Tested left to right, so a missing registry, service or user ends the call before it is
    // dereferenced.
    if (!online || !online->auth || !online->auth->currentUser()) return;
    if (Core::GameManager* session = Core::GameManager::Instance.Get()) session->WinLevel();
}

void AdminControl::UnlockAllLevel() { engine::PlayerPrefs::SetInt("levelReached", 50); }

void AdminControl::TakeMoney() { PlayerStats::Money += 10000.0f; }
