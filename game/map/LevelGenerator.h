// The tile generator: builds a map out of tiles by reading a picture. Every pixel is one tile,
// 3 units from its neighbours, and places the template of every colour table entry of exactly
// its colour; a transparent pixel places nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"
#include "game/map/ColorToPrefab.h"

class LevelGenerator : public engine::Component {
public:
    std::shared_ptr<engine::Texture2D> map;
    std::vector<ColorToPrefab> colorMappings;
    // Running offsets of the walk that spread the tiles apart; 0 between runs.
    int offSetX = 0;
    int offSetZ = 0;

    // Places every tile of the picture, column by column: tile (x, z) at world (3 x, 0, 3 z).
    void GenerateLevel();
    // Places what pixel (x, z) of the picture asks for, as children of the generator
    // [Limits: 0 <= x < width, 0 <= z < height].
    void GenerateTile(int x, int z);

protected:
    void Start() override;
};
