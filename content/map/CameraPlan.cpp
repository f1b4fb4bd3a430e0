// Reading a camera plan.
#include "content/map/CameraPlan.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace content {
namespace {

using nlohmann::json;

// Turns the JSON of a camera plan into ground points and derives the camera's own position from
// such a point. Pairs and limits are checked as they are read, so a plan that breaks a rule throws
// and is not returned half filled. The position and rotation share one fixed pitch and must agree,
// or the camera would look past the point.
engine::Vector2 ReadPair(const json& value, const char* what) {
    if (!value.is_array() || value.size() != 2) throw std::invalid_argument(std::string(what) + " must be two numbers");
    return {value[0].get<float>(), value[1].get<float>()};
}

engine::Vector2 ReadLimits(const json& value, const char* what) {
    const engine::Vector2 limits = ReadPair(value, what);
    // Equal limits pass; they pin that axis to one value.
    if (limits.x > limits.y) throw std::invalid_argument(std::string(what) + " must give its minimum first");
    return limits;
}

}  // namespace

CameraPlan ReadCameraPlan(const json& document) {
    CameraPlan plan;
    plan.start = ReadPair(document.at("start"), "camera start");
    if (document.contains("tour"))
        for (const json& point : document.at("tour")) plan.tour.push_back(ReadPair(point, "a tour point"));
    if (plan.tour.size() > 5) throw std::invalid_argument("the camera tour has at most 5 points");
    if (document.contains("end")) plan.end = ReadPair(document.at("end"), "camera end");
    plan.panX = ReadLimits(document.at("panX"), "panX");
    plan.panZ = ReadLimits(document.at("panZ"), "panZ");
    return plan;
}

engine::Vector3 CameraPositionLookingAt(const engine::Vector2& ground) {
    // With height 30 and pitch 55 degrees, back is 30 / 1.428, about 21, so looking at (0, 0) puts
    // the camera at (0, 30, -21).
    const float back = kCampaignCameraHeight / std::tan(glm::radians(kCampaignCameraPitch));
    return {ground.x, kCampaignCameraHeight, ground.y - back};
}

engine::Quaternion CampaignCameraRotation() { return engine::Euler(kCampaignCameraPitch, 0.0f, 0.0f); }

}  // namespace content
