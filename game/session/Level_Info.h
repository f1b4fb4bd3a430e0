// The level's own description and tutorial panels.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AudioManager;
class CameraController;
class Notification;

class Level_Info : public engine::Component {
public:
    static inline engine::Ref<Level_Info> instance;
    engine::Ref<Notification> notification;
    engine::Ref<AudioManager> audioManager;

    std::string levelInfoText;
    std::string levelText;
    engine::Ref<CameraController> CameraControl;
    bool Tutorial = false;
    std::vector<engine::Ref<engine::GameObject>> TutorialUI;

    // Shows the level's description a moment after the level opens.
    engine::Routine WaitAndShowNotification();
    void CloseTutorial();

protected:
    void Awake() override;
    void Start() override;

private:
    void HideTutorialPanels();
};
