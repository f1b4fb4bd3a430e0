// The main menu's title screen.
#include "game/shell/MainMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/online/FirebaseManager.h"
#include "game/session/SceneExit.h"
#include "game/shell/LoadAnimControl.h"

namespace {

std::string MessageAreaKey() { return "messageArea" + std::string(engine::Application::version()); }

}  // namespace

void MainMenu::Start() {
    // The online services manager applies the first-run options when it starts; the menu applies
    // them too (once per store, so only the first counts), for a menu without the manager.
    SetOneTimeOptions();
    MessageAreaControl();
    GetVersion();
}

void MainMenu::SetOneTimeOptions() {
    if (engine::PlayerPrefs::GetInt("SetOneTimeOptionsData", 0) != 0) return;
    engine::PlayerPrefs::SetInt("DamageText", 1);
    engine::PlayerPrefs::SetFloat("AudioLevel", 1.0f);
    engine::AudioListener::SetVolume(1.0f);
    engine::PlayerPrefs::SetInt("SetOneTimeOptionsData", 1);
}

void MainMenu::Play() {
    // After the first press of play, sign-in changes are no longer followed.
    if (FirebaseManager* online = FirebaseManager::Instance.Get()) online->UnsubAuthStateChance();
    LoadAnimControl* cover = loadAnimControl.Get();
    if (!cover) {
        session::LeaveTo(levelToLoad);
        return;
    }
    cover->goScene = levelToLoad;
    cover->StartCoroutine(cover->LoadOut());
}

void MainMenu::Quit() {
    engine::Log::Info("Exitting...");
    engine::Application::Quit();
}

void MainMenu::ResetALL() { engine::PlayerPrefs::DeleteAll(); }

void MainMenu::UnlockALLlevel() {
    engine::PlayerPrefs::SetInt("levelReached", 2);
    engine::PlayerPrefs::SetInt("levelReachedSurvival", 20);
}

void MainMenu::GoStore() {
    if (!storeLink.empty()) engine::Application::OpenURL(storeLink);
}

void MainMenu::ShowMessage() {
    if (messageArea) messageArea->SetActive(true);
}

void MainMenu::GetVersion() {
    if (versionText) versionText->text = std::string(engine::Application::version());
}

void MainMenu::MessageAreaControl() {
    if (messageArea) messageArea->SetActive(false);
    const std::string key = MessageAreaKey();
    if (engine::PlayerPrefs::GetInt(key, 0) != 0) return;
    if (messageArea) messageArea->SetActive(true);
    engine::PlayerPrefs::SetInt(key, 1);
}
