// A bare building scene: a campaign session with its slot counter, the notification banner, the
// turret box, build pads, the node action panel, the build selection and the turret shop, with
// laser turrets that need nothing but their own component.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/building/BuildingContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/building/BuildManager.h"
#include "game/building/Node.h"
#include "game/building/NodeUI.h"
#include "game/building/ShopController.h"
#include "game/combat/Turret.h"
#include "game/hud/Notification.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "tests/game/session/SessionFixture.h"

namespace buildingtest {

// A laser turret of one stage, tagged "Turret", with the default range of 15 and a range circle.
inline const engine::Template& TestTurret(int stage) {
    static const auto make = [](const char* name) {
        return engine::Template(name, [](engine::GameObject& root) {
            root.SetTag("Turret");
            auto* turret = root.AddComponent<Turret>();
            turret->selectedTurretType = Turret::TurretType::Laser;
            turret->useLaser = true;
            engine::GameObject* circle = engine::GameObject::Create("RangeCircle", &root.transform());
            turret->line = circle->AddComponent<engine::LineRenderer>();
        });
    };
    static const engine::Template stages[3] = {make("Laser1"), make("Laser2"), make("Laser3")};
    return stages[stage - 1];
}

inline turretBlueprint Record(int cost1, int cost2, int cost3) {
    turretBlueprint record;
    record.prefab_stage1 = &TestTurret(1);
    record.cost_stage1 = cost1;
    record.upgradedPrefab_stage2 = &TestTurret(2);
    record.cost_stage2 = cost2;
    record.upgradedPrefab_stage3 = &TestTurret(3);
    record.cost_stage3 = cost3;
    return record;
}

class BuildingTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session = MakeSession(Core::GameType::Operation, {MakeWave(1, 0, 1.0f)});
        engine::GameObject::Create("TurretBox#100");
        banner = engine::GameObject::Create("Banner")->AddComponent<Notification>();
        panel = content::PlaceNodePanel();
        manager = content::PlaceBuildManager(panel);
        shop = content::PlaceTurretShop({Record(100, 150, 200), Record(110, 160, 210), Record(120, 170, 220),
                                         Record(130, 180, 230), Record(140, 190, 240)});
        node = MakeNode("Node1");
    }

    // A pad tagged "Node" with its own renderer and mesh filter.
    static Node* MakeNode(const std::string& name, float bonusRange = 0.0f) {
        engine::GameObject* pad = engine::GameObject::Create(name);
        pad->SetTag("Node");
        pad->AddComponent<engine::MeshFilter>();
        pad->AddComponent<engine::MeshRenderer>();
        auto* built = pad->AddComponent<Node>();
        built->NodeBonusRange = bonusRange;
        return built;
    }

    // Runs the scene's first frame, then sets the money and the slots.
    void Begin(float money, int count = 0, int limit = 3) {
        Frame();
        PlayerStats::Money = money;
        session->turretCount = count;
        session->turretLimit = limit;
    }

    std::string Banner() const {
        std::string texts;
        for (const std::string& text : banner->notificationList) texts += (texts.empty() ? "" : "|") + text;
        return texts;
    }

    Core::GameManager* session = nullptr;
    Notification* banner = nullptr;
    NodeUI* panel = nullptr;
    BuildManager* manager = nullptr;
    ShopController* shop = nullptr;
    Node* node = nullptr;
};

}  // namespace buildingtest
