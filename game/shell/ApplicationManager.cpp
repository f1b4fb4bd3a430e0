// Quitting the game.
#include "game/shell/ApplicationManager.h"

#include "engine/core/Application.h"

void ApplicationManager::Quit() { engine::Application::Quit(); }
