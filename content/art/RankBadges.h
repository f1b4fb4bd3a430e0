// The rank badges over a strong zombie, one shape per rank as well as one colour: a silver
// coin, a gold star and an ice-blue diamond, each about 0.15 across, built to read from any
// side (crossed or round).
#pragma once

#include <memory>

namespace engine {
class Mesh;
}

namespace content {

enum class RankBadge { Silver, Gold, Diamond };

std::shared_ptr<engine::Mesh> RankBadgeMesh(RankBadge rank);

}  // namespace content
