// The experience curve.
#include "game/session/LevelAndXP.h"

#include <cmath>

float LevelAndXP::GetMaxXP(int getLevel) {
    for (int i = 1; i < MaxLvl; ++i) {
        // For level 2, 2^1.3 is about 2.4623, so the result is 2462, kept in LevelMaxXP for later
        // calls.
        if (i == getLevel) LevelMaxXP = std::floor(baseXP * std::pow(static_cast<float>(getLevel), 1.3f));
    }
    return LevelMaxXP;
}

int LevelAndXP::GetSkillPoint(int nextLevel) const { return nextLevel >= 36 ? 2 : 1; }
