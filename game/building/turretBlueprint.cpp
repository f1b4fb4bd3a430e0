// The refund of a sale: half the price of the stage the turret stands at.
#include "game/building/turretBlueprint.h"

std::int32_t turretBlueprint::GetSellAmount(std::string_view stage) {
    if (stage == "Stage_1") {
        Calgulate = cost_stage1 / 2;
    } else if (stage == "Stage_2") {
        Calgulate = cost_stage2 / 2;
    } else if (stage == "Max") {
        Calgulate = cost_stage3 / 2;
    }
    return Calgulate;
}
