// Filling the node action panel for the selected node, and its upgrade and sell buttons.
#include "game/building/NodeUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/building/BuildManager.h"
#include "game/building/Node.h"
#include "game/session/GameManager.h"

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
    transform().SetPosition(_targetNode->GetNodeUIPosition());
    if (locationArrow) {
        engine::Vector3 place = locationArrow->transform().position();
        place.x = _targetNode->GetBuildPosition().x;
        locationArrow->transform().SetPosition(place);
    }

    if (!_targetNode->turretBlueprint) {
        engine::Log::Warning("NodeUI: node '" + _targetNode->gameObject().name() +
                             "' holds no turret record; the prices are left as they are.");
    } else {
        ::turretBlueprint& record = *_targetNode->turretBlueprint;
        const std::string& stage = _targetNode->UpgradeStage;
        if (stage == "Stage_1") {
            Show(UpgradeCostText, "$" + std::to_string(record.cost_stage2));
            Show(SellAmountText, "$" + std::to_string(record.GetSellAmount("Stage_1")));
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
}

void NodeUI::Hide() {
    if (UI) UI->SetActive(false);
}

void NodeUI::Upgrade() {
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
    if (node->UpgradeStage == "Stage_1") {
        node->UpgradeTurret_Stage2();
    } else if (node->UpgradeStage == "Stage_2") {
        node->UpgradeTurret_Stage3();
    } else {
        return;
    }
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
    if (Core::GameManager::Instance) {
        Core::GameManager::Instance->LoseTurretCount();
    } else {
        engine::Log::Warning("NodeUI: there is no session manager to free the turret slot.");
    }
}
