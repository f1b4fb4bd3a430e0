// Whether a query finds trigger colliders (the Core's reach, build-node pads) or only solid ones.
#pragma once

#include <cstdint>

namespace engine {

enum class QueryTriggerInteraction : std::uint8_t {
    Collide,  // triggers are found like any collider (the default of every query)
    Ignore,   // triggers are passed over
};

}  // namespace engine
