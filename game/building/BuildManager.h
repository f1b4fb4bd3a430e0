// The build selection: which node the player has selected (its action panel is shown) and which
// turret record the shop has chosen to build.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/building/turretBlueprint.h"

class Node;
class NodeUI;

class BuildManager : public engine::Component {
public:
    // The first build manager of the scene; a later one leaves it in place.
    static inline engine::Ref<BuildManager> instance;

    std::optional<::turretBlueprint> turretToBuild;
    // Shown where a turret is built or upgraded, and where one is sold; each goes after 5 s.
    const engine::Template* buildEffect = nullptr;
    const engine::Template* sellEffect = nullptr;
    engine::Ref<Node> selectedNode;
    engine::Ref<NodeUI> nodeUI;

    // Selects the node and shows its action panel; selecting the selected node again deselects it.
    void SelectNode(Node* node);
    // Clears the selection and hides the action panel.
    void DeselectNode();
    // Remembers the shop's choice and clears any node selection.
    void SelectTurretToBuild(const ::turretBlueprint& turret);
    const std::optional<::turretBlueprint>& getTurretToBuild() const { return turretToBuild; }

protected:
    void Awake() override;
};
