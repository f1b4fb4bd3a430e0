// Level description and tutorial panels.
#include "game/session/Level_Info.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/CameraController.h"
#include "game/hud/Notification.h"
#include "game/shell/AudioManager.h"

void Level_Info::Awake() {
    if (instance) {
        engine::Log::Error("More than one Level Info Script in Scene");
        return;
    }
    instance = this;
}

void Level_Info::Start() {
    // The short title is the description up to its first " -", when that is not at the start.
    const auto cut = levelInfoText.find(" -");
    if (cut != std::string::npos && cut > 0) levelText = levelInfoText.substr(0, cut);
    audioManager = AudioManager::Instance;
    CameraControl = CameraController::instance;
    notification = Notification::instance;
    // The menu's tune gives way to the level's.
    if (AudioManager* audio = audioManager.Get()) {
        audio->StopSound(MusicName::MainMusic);
        audio->PlaySound(MusicName::Level1);
    }
    if (Tutorial) return;
    HideTutorialPanels();
    // Without a tutorial the first pan and the first zoom switch no tutorial panels.
    if (CameraController* camera = CameraControl.Get()) {
        camera->tutorialLockPan();
        camera->tutorialLockZoom();
    }
}

engine::Routine Level_Info::WaitAndShowNotification() {
    co_await engine::WaitForSeconds(1.5f);
    if (notification) notification->ShowNotification(levelInfoText, 3.0f);
}

void Level_Info::CloseTutorial() {
    Tutorial = false;
    HideTutorialPanels();
}

void Level_Info::HideTutorialPanels() {
    for (const auto& panel : TutorialUI)
        if (panel) panel->SetActive(false);
}
