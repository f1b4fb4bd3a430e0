// Developer controls.
#include "game/session/AdminControl.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/session/PlayerStats.h"

void AdminControl::Start() {
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void AdminControl::NextLevel() {
    // Winning a level from here needs a signed-in account; without account sign-in it does nothing.
}

void AdminControl::UnlockAllLevel() { engine::PlayerPrefs::SetInt("levelReached", 50); }

void AdminControl::TakeMoney() { PlayerStats::Money += 10000.0f; }
