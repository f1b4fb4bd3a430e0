// Showing the achievements and their state.
#include "game/online/AchievementsList.h"

#include <cmath>

#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "game/online/PlayGamesManager.h"

namespace {

// Shows each achievement's state in a text row and the sign-in state in a status line. Refresh
// takes one list of states from the game service; for each row BestState picks the furthest state
// among the ids the bridge's table gives that milestone, and the row's text and colour both follow
// from it. Without a bridge or a service the rows read as locked.
constexpr engine::Color kUnlockedColor{0.45f, 0.90f, 0.45f, 1.0f};
constexpr engine::Color kLockedColor{0.70f, 0.74f, 0.80f, 1.0f};

// The best state any of the milestone's ids has on the service, or none.
const services::AchievementState* BestState(const PlayGamesManager& bridge, ArchievementType type,
                                            const std::vector<services::AchievementState>& states) {
    const services::AchievementState* best = nullptr;
    // A milestone may have several ids. Of the percentages 40, 75 and 75 the first 75 is kept. The
    // result points into the states vector, so it must not outlive it.
    for (const ArchievementList& entry : bridge.archievementLists) {
        if (entry.archievementType != type) continue;
        for (const services::AchievementState& state : states) {
            if (state.id == entry.archievementCode && (!best || state.percent > best->percent)) best = &state;
        }
    }
    return best;
}

std::string StatusLine(const PlayGamesManager* bridge, const services::GameService* service) {
    if (!bridge || !service) return "The game service is not available";
    if (!service->IsAuthenticated()) return "Not signed in to the game service";
    return "Signed in to the game service";
}

}  // namespace

std::string AchievementsList::RowText(ArchievementType type, const services::AchievementState* state) {
    const std::string title(ArchievementTypeTitle(type));
    // Refresh repeats this test for the row's colour, so the two must change together.
    if (state && (state->unlocked || state->percent >= 100.0)) return title + ": Unlocked";
    // Rounding down keeps an unfinished row below 100: 99.9 shows as 99 %.
    if (state && state->percent > 0.0)
        return title + ": " + std::to_string(static_cast<int>(std::floor(state->percent))) + " %";
    return title + ": Locked";
}

void AchievementsList::Refresh() {
    PlayGamesManager* bridge = PlayGamesManager::Instance.Get();
    // The lock keeps the service alive until the refresh ends.
    const std::shared_ptr<services::GameService> service = PlayGamesManager::platform.lock();
    const std::vector<services::AchievementState> states =
        service ? service->Achievements() : std::vector<services::AchievementState>{};
    if (engine::Text* status = statusText.Get()) status->text = StatusLine(bridge, service.get());
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(kArchievementTypeCount); ++i) {
        engine::Text* row = rows[i].Get();
        if (!row) continue;
        const auto type = static_cast<ArchievementType>(i);
        const services::AchievementState* state = bridge ? BestState(*bridge, type, states) : nullptr;
        row->text = RowText(type, state);
        const bool unlocked = state && (state->unlocked || state->percent >= 100.0);
        row->color = (unlocked ? kUnlockedColor : kLockedColor).ToVector4();
    }
}
