// One entry of the tile generator's colour table: the colour of a tile picture's pixel, the
// template that a pixel of exactly this colour places, and an offset added to the tile's position.
#pragma once

#include "engine/core/Template.h"
#include "engine/render/Color.h"

struct ColorToPrefab {
    engine::Color color;
    const engine::Template* prefab = nullptr;  // none places nothing
    float offSetX = 0.0f;                      // world units
    float offSetY = 0.0f;
    float offSetZ = 0.0f;
};
