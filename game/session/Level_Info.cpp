// Level description and tutorial panels.
#include "game/session/Level_Info.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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
    if (!Tutorial) HideTutorialPanels();
}

engine::Routine Level_Info::WaitAndShowNotification() {
    co_await engine::WaitForSeconds(1.5f);
    // The notification queue shows levelInfoText for 3 s once it is part of the scene.
}

void Level_Info::CloseTutorial() {
    Tutorial = false;
    HideTutorialPanels();
}

void Level_Info::HideTutorialPanels() {
    for (const auto& panel : TutorialUI)
        if (panel) panel->SetActive(false);
}
