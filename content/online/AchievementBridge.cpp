// Placing the achievement bridge with its configured ids.
#include "content/online/AchievementBridge.h"

#include "content/data/EmbeddedData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/online/GPGSIds.h"
#include "game/online/PlayGamesManager.h"

namespace content {

bool LoadAchievementIds(std::string_view text, std::string_view sourceName) { return GPGSIds::Load(text, sourceName); }

void PlaceAchievementBridge() {
    // The ids only matter to the first bridge of the run: a later copy removes itself.
    if (!PlayGamesManager::Instance) {
        constexpr std::string_view kFile = "achievements.json";
        if (const auto text = EmbeddedData(kFile)) {
            LoadAchievementIds(*text, kFile);
        } else {
            GPGSIds::Clear();
            engine::Log::Error("Game service ids 'achievements.json' are missing; achievements are off");
        }
    }
    engine::GameObject::Create("PlayGamesManager")->AddComponent<PlayGamesManager>();
}

}  // namespace content
