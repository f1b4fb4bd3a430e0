// Filling the node action panel for the selected node, keeping it beside the node on screen, and
// its upgrade and sell buttons.
#include "game/building/NodeUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/BuildManager.h"
#include "game/building/Node.h"
#include "game/session/GameManager.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Deselect() {
    if (BuildManager::instance) {
        BuildManager::instance->DeselectNode();
    } else {
        engine::Log::Warning("NodeUI: there is no build manager to deselect the node.");
    }
}

}  // namespace

void NodeUI::SetTargetNode(Node* _targetNode) {
    if (!_targetNode) {
        engine::Log::Warning("NodeUI: no node was given; the panel stays as it is.");
        return;
    }
    targetNode = _targetNode;
    // This object's own position serves as the world point that PlaceBesideNode projects to the
    // screen, so it has to be set before that call.
    transform().SetPosition(_targetNode->GetNodeUIPosition());
    if (locationArrow) {
        engine::Vector3 place = locationArrow->transform().position();
        // The arrow follows the node along x and keeps its own y and z.
        place.x = _targetNode->GetBuildPosition().x;
        locationArrow->transform().SetPosition(place);
    }

    if (!_targetNode->turretBlueprint) {
        engine::Log::Warning("NodeUI: node '" + _targetNode->gameObject().name() +
                             "' holds no turret record; the prices are left as they are.");
    } else {
        ::turretBlueprint& record = *_targetNode->turretBlueprint;
        // The upgrade label shows the price of the next stage, the sell label the refund for the
        // current one. A stage outside these three leaves the labels and the button as they were.
        const std::string& stage = _targetNode->UpgradeStage;
        if (stage == "Stage_1") {
            Show(UpgradeCostText, "$" + std::to_string(record.cost_stage2));
            Show(SellAmountText, "$" + std::to_string(record.GetSellAmount("Stage_1")));
            // One panel serves all nodes, so the button must be switched on again here after a
            // node at "Max" has switched it off.
            if (upgradeButton) upgradeButton->interactable = true;
        } else if (stage == "Stage_2") {
            Show(UpgradeCostText, "$" + std::to_string(record.cost_stage3));
            Show(SellAmountText, "$" + std::to_string(record.GetSellAmount("Stage_2")));
            if (upgradeButton) upgradeButton->interactable = true;
        } else if (stage == "Max") {
            Show(UpgradeCostText, "Max");
            Show(SellAmountText, "$" + std::to_string(record.GetSellAmount("Max")));
            if (upgradeButton) upgradeButton->interactable = false;
        }
    }
    if (UI) UI->SetActive(true);
    // Placing the frame at once avoids showing it at the previous node's spot until the next late
    // update.
    PlaceBesideNode();
}

void NodeUI::OnEnable() { UpdateManager::SubscribeToLateUpdate(MakeCallback<&NodeUI::EventLateUpdate>(this)); }

void NodeUI::OnDisable() { UpdateManager::UnsubscribeFromLateUpdate(MakeCallback<&NodeUI::EventLateUpdate>(this)); }

void NodeUI::EventLateUpdate() {
    if (UI && UI->activeInHierarchy()) PlaceBesideNode();
}

void NodeUI::PlaceBesideNode() {
    engine::Camera* camera = engine::Camera::main();
    if (!panelFrame || !targetNode || !camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform().position());
    if (screen.z <= 0.0f) return;  // behind the camera: leave it where it was
    engine::Transform* parent = panelFrame->transform().parent();
    auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    const engine::RectFrame around = parentRect ? parentRect->frame() : engine::Canvas::ScreenFrame(1.0f);
    const engine::Vector2 half = panelFrame->sizeDelta * 0.5f;
    // The frame's position is treated as its centre, so half its height is added to the lift: with
    // a lift of 30 and a height of 80 the centre lies 70 above the node's point and the lower edge
    // 30 above it.
    engine::Vector2 place = around.ScreenToLocal({screen.x, screen.y}) + engine::Vector2{0.0f, panelLift + half.y};
    // Wholly on the screen, so both buttons can be tapped wherever the node is.
    const engine::Vector2 low = around.local.min() + half;
    // A frame larger than the screen would give an upper limit below the lower one, which clamp
    // does not allow. With a screen from -100 to 100 and a half size of 120, low is 20 and high
    // would be -20; it is raised to 20, so the frame starts at the lower edge.
    const engine::Vector2 high = glm::max(low, around.local.max() - half);
    place = glm::clamp(place, low, high);
    panelFrame->anchorMin = panelFrame->anchorMax = {0.5f, 0.5f};
    panelFrame->anchoredPosition = place;
}

void NodeUI::Hide() {
    if (UI) UI->SetActive(false);
}

void NodeUI::Upgrade() {
    // The tutorial step is used up by the first press, even if the upgrade then fails for lack of
    // money or of a node.
    if (key) {
        if (tutorialUI.size() >= 2) {
            if (tutorialUI[0]) tutorialUI[0]->SetActive(false);
            if (tutorialUI[1]) tutorialUI[1]->SetActive(true);
        }
        key = false;
    }
    Node* node = targetNode.Get();
    if (!node) {
        engine::Log::Warning("NodeUI: there is no node to upgrade.");
        return;
    }
    // The else matters: UpgradeTurret_Stage2 changes the stage to "Stage_2", so two separate tests
    // would buy both upgrades with one press.
    if (node->UpgradeStage == "Stage_1") {
        node->UpgradeTurret_Stage2();
    } else if (node->UpgradeStage == "Stage_2") {
        node->UpgradeTurret_Stage3();
    } else {
        // At "Max" nothing is bought, and the panel stays open because Deselect is skipped.
        return;
    }
    // The panel closes whether or not the upgrade was paid for. Its prices are filled in again the
    // next time a node is selected.
    Deselect();
}

void NodeUI::Sell() {
    Node* node = targetNode.Get();
    if (!node || !node->turret) {
        // Nothing stands there: no refund, and the slot count is left alone.
        engine::Log::Warning("NodeUI: there is no turret to sell.");
        Deselect();
        return;
    }
    node->SellTurret();
    Deselect();
    // SellTurret leaves the slot count alone, so the slot is freed here, once for each turret
    // sold.
    if (Core::GameManager::Instance) {
        Core::GameManager::Instance->LoseTurretCount();
    } else {
        engine::Log::Warning("NodeUI: there is no session manager to free the turret slot.");
    }
}
