// Where the camera of a map looks: its opening point, the intro tour, where the tour ends, and
// how far the player may pan. The designer writes ground points looked at ([x, z]); the camera
// sits at a fixed height and pitch, so its own position follows from the point it looks at.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector.h"

namespace content {

inline constexpr float kCampaignCameraHeight = 30.0f;
inline constexpr float kCampaignCameraPitch = 55.0f;  // degrees below the horizon, looking towards +Z

struct CameraPlan {
    engine::Vector2 start{0.0f};
    std::vector<engine::Vector2> tour;
    std::optional<engine::Vector2> end;
    engine::Vector2 panX{0.0f};  // [min, max] of the ground point looked at
    engine::Vector2 panZ{0.0f};
};

// Reads {"start": [x, z], "tour": [[x, z], ...], "end": [x, z], "panX": [a, b], "panZ": [a, b]};
// throws std::exception on a malformed plan.
CameraPlan ReadCameraPlan(const nlohmann::json& document);

// The camera's position when it looks at the ground point (x, z).
engine::Vector3 CameraPositionLookingAt(const engine::Vector2& ground);
// The camera's fixed rotation.
engine::Quaternion CampaignCameraRotation();

}  // namespace content
