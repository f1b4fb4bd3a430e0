// Counting up the rounds.
#include "game/session/RoundSurvival.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/session/PlayerStats.h"

// Waits 0.2 s, then raises the label by one every 0.15 s, rereading the target each step; with
// zero rounds it stays at "0".
engine::Routine RoundSurvival::AnimateText() {
    int shown = 0;
    if (roundsText) roundsText->text = "0";
    co_await engine::WaitForSeconds(0.2f);
    while (shown < PlayerStats::Rounds) {
        ++shown;
        if (roundsText) roundsText->text = std::to_string(shown);
        co_await engine::WaitForSeconds(0.15f);
    }
}
