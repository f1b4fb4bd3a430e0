// Building a map from a tile picture.
#include "game/map/LevelGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {
// Added to the running offsets per tile: a tile and its offset make 3 units between tiles.
constexpr int kTileSpread = 2;
}  // namespace

void LevelGenerator::Start() {
    offSetX = 0;
    offSetZ = 0;
    GenerateLevel();
}

void LevelGenerator::GenerateLevel() {
    if (!map) {
        engine::Log::Warning("LevelGenerator on '" + gameObject().name() + "' has no map picture; no tiles are placed.");
        return;
    }
    for (int x = 0; x < map->width(); ++x) {
        for (int z = 0; z < map->height(); ++z) {
            // The offsets must be advanced after the tile is placed. For x = 2 two columns have
            // passed, offSetX is 4, and the tile stands at 2 + 4 = 6, which is 3 * 2.
            GenerateTile(x, z);
            offSetZ += kTileSpread;
        }
        offSetX += kTileSpread;
        // Each column starts again at z = 0; without this the columns would be staggered.
        offSetZ = 0;
    }
    // Back to 0 so that another run starts at the origin; a picture 10 pixels wide would otherwise
    // shift the next map by 20 units.
    offSetX = 0;
}

void LevelGenerator::GenerateTile(int x, int z) {
    const engine::Color pixelColor = map->GetPixel(x, z);
    // Exactly zero alpha is skipped; a faintly visible pixel goes on to the colour table.
    if (pixelColor.a == 0.0f) return;
    const engine::Vector3 tile{static_cast<float>(x + offSetX), 0.0f, static_cast<float>(z + offSetZ)};
    for (const ColorToPrefab& colorMapping : colorMappings) {
        // There is no break after a match, so several entries of one colour each place their
        // template on the same tile.
        if (colorMapping.color != pixelColor || !colorMapping.prefab) continue;
        const engine::Vector3 offset{colorMapping.offSetX, colorMapping.offSetY, colorMapping.offSetZ};
        engine::Instantiate(*colorMapping.prefab, tile + offset, engine::kIdentityRotation, &transform());
    }
}
