// One campaign wave: which zombies come, how many, how fast they follow each other, and how fast
// they walk. Survival plays its rounds from the first record of its scene.
#pragma once

#include <vector>

#include "engine/core/Template.h"

struct Wave {
    std::vector<const engine::Template*> enemy;     // normal zombies; each spawn picks one at random
    int count = 0;
    bool bigEnemy = false;                          // not read by the game
    std::vector<const engine::Template*> BigEnemy;  // big zombies; each big spawn picks one at random
    int bigCount = 0;                               // counted down by the wave routine while it spawns
    float rate = 1.0f;                              // spawns per second
    float EnemySpeedMin = 0.5f;
    float EnemySpeedMax = 2.0f;
};
