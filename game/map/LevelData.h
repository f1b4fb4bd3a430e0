// One campaign level as the designer writes it: its map, where the camera starts and how far it
// may pan, the money and turret slots the session starts with, its waves, and the intro flags.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "game/session/Wave.h"

struct LevelData {
    int LevelID = 1;                                 // level number, 1-based; the highest is the last level
    std::string LevelName;                           // shown in the banner for 3 s when the level loads
    const engine::Template* LevelPrefab = nullptr;   // the level's map; none is reported when the level loads
    engine::Vector3 cameraFirstPlace{0.0f};          // world position the camera is given
    int startMoney = 0;
    int turretLimit = 0;
    // Camera pan limits on world x and z: [0] minimum, [1] maximum. Both limits always exist.
    std::array<float, 2> BoundX{0.0f, 0.0f};
    std::array<float, 2> BoundZ{0.0f, 0.0f};
    std::vector<Wave> waves;                         // in the order they are played
    bool isHaveBonusNode = false;                    // the intro flight shows the bonus marker
    bool isHaveBlockPath = false;                    // the intro flight points out the block nodes
    bool tutorialCheck = false;                      // the tutorial opens when the intro flight ends
};
