// The node action panel: shown beside the selected build node with the price of the next
// upgrade, the refund of a sale, and the upgrade and sell buttons; an arrow marks the node.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class Node;

class NodeUI : public engine::Component {
public:
    engine::Ref<Node> targetNode;
    engine::Ref<engine::GameObject> UI;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Text> UpgradeCostText;
    engine::Ref<engine::Text> SellAmountText;
    engine::Ref<engine::GameObject> locationArrow;
    // Tutorial panels: the first upgrade press hides [0] and shows [1].
    std::vector<engine::Ref<engine::GameObject>> tutorialUI;
    // The tutorial step of the first upgrade press is still to come.
    bool key = true;
    // The panel's frame on its screen canvas, kept just above the selected node as the camera
    // moves (inside the screen); none leaves the frame where the scene put it.
    engine::Ref<engine::RectTransform> panelFrame;
    // Canvas units between the node's point on the screen and the frame's lower edge.
    float panelLift = 30.0f;

    void SetTargetNode(Node* _targetNode);
    void Hide();
    void Upgrade();
    void Sell();
    // For a player who leaves the tutorial: its panels no longer change.
    void TutorialControl() { key = false; }
    void EventLateUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceBesideNode();
};
