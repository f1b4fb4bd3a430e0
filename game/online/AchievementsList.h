// The menu screen's list of achievements: each milestone with its state on the game service
// (unlocked, in progress with its percentage, or still locked), refreshed whenever the screen
// opens, and a line saying whether the player is signed in to the game service.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/online/ArchievementType.h"
#include "services/games/GameService.h"

namespace engine {
class Text;
}  // namespace engine

class AchievementsList : public engine::Component {
public:
    // One row per milestone, in milestone order; a missing row is skipped.
    std::vector<engine::Ref<engine::Text>> rows;
    engine::Ref<engine::Text> statusText;

    // Fills the rows and the status line from the bridge's table and the game service.
    void Refresh();

    // A row's text: the milestone's title and its state (percent 0 to 100; none = never reported).
    static std::string RowText(ArchievementType type, const services::AchievementState* state);

protected:
    void OnEnable() override { Refresh(); }
};
