// The game's frame rate.
#include "game/shell/SystemController.h"

#include "engine/core/Application.h"

void SystemController::Awake() { engine::Application::SetTargetFrameRate(kTargetFrameRate); }
