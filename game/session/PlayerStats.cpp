// Money at the start of a session.
#include "game/session/PlayerStats.h"

void PlayerStats::Start() {
    Money = static_cast<float>(startMoney);
    Rounds = 0;
}
