// Victory panel buttons.
#include "game/session/WinLevel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/session/SceneExit.h"

namespace {
constexpr int kOperationScene = 2;
constexpr int kCampaignEndScene = 3;
}  // namespace

void WinLevel::NextLevel() {
    const int reached = engine::PlayerPrefs::GetInt("levelReached", 0);
    engine::Log::Info("Mevcut Level Reach : " + std::to_string(reached) + " Level to unlock : " +
                      std::to_string(levelToUnlock));
    if (reached < levelToUnlock) engine::PlayerPrefs::SetInt("levelReached", levelToUnlock);
    // The level to unlock is the one after the level just won.
    session::LeaveTo(levelToUnlock <= maxLevel ? kOperationScene : kCampaignEndScene);
}

void WinLevel::Menu() { session::LeaveTo(menuSceneName); }
