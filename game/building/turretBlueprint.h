// What a turret type costs and which templates it is built from at each of its three stages; the
// shop holds one per turret type, and a node keeps the record of the turret standing on it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Template.h"

struct turretBlueprint {
    const engine::Template* prefab_stage1 = nullptr;
    std::int32_t cost_stage1 = 0;
    const engine::Template* upgradedPrefab_stage2 = nullptr;
    std::int32_t cost_stage2 = 0;
    const engine::Template* upgradedPrefab_stage3 = nullptr;
    std::int32_t cost_stage3 = 0;
    // The last sell amount worked out; handed back for a stage name it does not know.
    std::int32_t Calgulate = 0;

    // Half the price of the given stage ("Stage_1", "Stage_2", "Max"), rounded down; the answer
    // is remembered in Calgulate. Any other stage name gets the remembered amount.
    std::int32_t GetSellAmount(std::string_view stage);
};
