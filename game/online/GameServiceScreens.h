// Shows the menu's own achievements screen when the game service, having no screens of its own,
// asks the game to show one (after the bridge's ShowAchievements). The service's leaderboard
// screen is left to the menu's leaderboard.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/games/GameService.h"

namespace engine {
class GameObject;
}  // namespace engine

class GameServiceScreens : public engine::Component {
public:
    engine::Ref<engine::GameObject> achievementsPanel;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::weak_ptr<services::GameService> service_;
    services::Notification<services::GameServiceScreen>::Subscription subscription_ = 0;
};
