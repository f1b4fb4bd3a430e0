// The wall a road block puts across a road: a barrier with a collider of its size that the
// zombies cannot walk through, as it carves its footprint out of the navigation mesh while it
// stands. Its long side lies along X, across a road that runs along Z.
#pragma once

namespace engine {
class Template;
}

namespace content {

const engine::Template& RoadBlockWall();
// The puff of dust where a wall goes up.
const engine::Template& RoadBlockDust();

}  // namespace content
