// The nodes' and buttons' places in the window.
#include "app/ScreenPoints.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/building/Node.h"
#include "game/camera/CameraController.h"
#include "game/building/ShopController.h"

namespace app {
namespace {

// A tap on a node aims a little above its pad, where its collider is sure to be hit.
const engine::Vector3 kNodeAim{0.0f, 0.4f, 0.0f};

// Engine pixels (origin bottom left) to whole window pixels from the top left.
nlohmann::json WindowPoint(const engine::Vector2& at) {
    const float fromTop = static_cast<float>(engine::Screen::height()) - at.y;
    return nlohmann::json::array({std::lround(at.x), std::lround(fromTop)});
}

nlohmann::json NodePoints() {
    nlohmann::json nodes = nlohmann::json::object();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nodes;
    for (const Node* node : engine::GameObject::FindObjectsOfType<Node>()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(node->transform().position() + kNodeAim);
        if (screen.z > 0.0f) nodes[node->name()] = WindowPoint({screen.x, screen.y});
    }
    return nodes;
}

nlohmann::json ButtonPoints() {
    nlohmann::json buttons = nlohmann::json::object();
    for (const engine::Button* button : engine::GameObject::FindObjectsOfType<engine::Button>()) {
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect area = rect->screenRect();
        buttons[button->name()] = {{"center", WindowPoint(area.center())},
                                   {"size", {std::lround(area.width), std::lround(area.height)}}};
    }
    return buttons;
}

// Where the game camera stands (world units), its field of view (degrees), and whether the
// player can move it now.
nlohmann::json CameraPoint() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Vector3 at = camera->transform().position();
    const CameraController* controller = CameraController::instance.Get();
    const bool movable = controller && controller->isActiveAndEnabled() && controller->isInitialize &&
                         !controller->isfirstRun && !controller->isShopOpen;
    return {{"position", {at.x, at.y, at.z}}, {"fov", camera->fieldOfView}, {"movable", movable}};
}

}  // namespace

void ScreenPoints::PrintWhenChanged() {
    nlohmann::json points{{"nodes", NodePoints()}, {"buttons", ButtonPoints()}, {"camera", CameraPoint()}};
    const ShopController* shop = ShopController::instance.Get();
    if (shop && shop->selectedNode) points["shop_node"] = shop->selectedNode->name();
    std::string line = points.dump();
    if (line == printed_) return;
    std::cout << "screen_points " << line << std::endl;
    printed_ = std::move(line);
}

}  // namespace app
