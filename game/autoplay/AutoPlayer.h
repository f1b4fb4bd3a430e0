// The built-in player: plays a session only through the taps a person has — on build nodes, on
// the turret shop's buttons and on the node panel's upgrade button — sent through the input feed
// at screen positions. Its plan is plain and greedy: build where the roads meet first, mixing
// elements, while slots and money allow; otherwise upgrade the cheapest turret it can pay for.
// Each decision is logged.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Node;

class AutoPlayer : public engine::Component {
public:
    static inline engine::Ref<AutoPlayer> instance;
    // Seconds between two decisions.
    float thinkInterval = 0.5f;

    // What it achieved: turrets built by type name, upgrades, money spent.
    std::map<std::string, int> built;
    int upgrades = 0;
    float moneySpent = 0.0f;

protected:
    void Awake() override { instance = this; }
    void Start() override { StartCoroutine(Play()); }

private:
    engine::Routine Play();
    bool TryBuild();
    bool TryUpgrade();
    void TapWorld(const engine::Vector3& point);
    void TapWidget(const char* objectName);
    std::vector<Node*> NodesNearestTheCoreFirst() const;

    int plannedType_ = 0;
    // The button to press once the tapped node's panel is open, and what it should buy.
    std::string pendingButton_;
    engine::Ref<Node> pendingNode_;
    std::string pendingType_;
    int pendingPrice_ = 0;
};
