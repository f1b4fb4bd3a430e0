// The built-in player: plays a session only through the taps a person has — on build nodes, on
// the turret shop's buttons, on the node panel's upgrade and sell buttons, on the HUD's
// start-wave and buy-slot buttons and in the effect upgrade shop — sent through the input feed at
// screen positions. It waits while the camera's intro flight runs. Its plan is plain and greedy:
// start the wave when asked, move a turret that the zombies' way no longer passes (sell it, to
// build beside their road), build on the nodes beside the zombies' current paths, nearest the
// Core first (mixing elements; in the campaign, whose slots cannot be bought, the damage dealers
// first and the slowing turret last), while slots and money allow, upgrade the cheapest turret it can pay for,
// then buy turret slots, and effect levels for the combinations its elements make (while a slot
// is still to come, only levels that cost at most a tenth of it). The basic strategy builds and
// upgrades machine guns only and buys slots, never effect levels. Each decision is logged.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoPlayStrategy.h"
#include "game/autoplay/ZombieRoads.h"

class Node;

class AutoPlayer : public engine::Component {
public:
    static inline engine::Ref<AutoPlayer> instance;
    // Seconds between two decisions (unscaled: the player keeps thinking while the clock stands).
    float thinkInterval = 0.5f;
    // Set before the scene starts.
    AutoPlayStrategy strategy = AutoPlayStrategy::Full;

    // What it achieved: turrets built by type name, upgrades, slots and effect levels bought,
    // money spent.
    std::map<std::string, int> built;
    int upgrades = 0;
    int slotsBought = 0;
    std::map<std::string, int> effectLevels;
    float moneySpent = 0.0f;
    // Turrets sold because the zombies' way no longer passed them.
    int turretsMoved = 0;

protected:
    void Awake() override { instance = this; }
    void Start() override { StartCoroutine(Play()); }

private:
    engine::Routine Play();
    // Each returns whether it found something to do, and leaves the routine to do it in `action_`.
    bool PlanStartWave();
    bool PlanMove();
    bool PlanBuild();
    bool PlanUpgrade();
    bool PlanSlot();
    bool PlanEffectLevel();
    // Carries out the planned taps, a short pause after each, and books what the money says.
    engine::Routine Carry();

    void TapWorld(const engine::Vector3& point);
    bool TapWidget(const std::string& objectName);
    const std::vector<Node*>& NodesNearestTheCoreFirst();
    bool AllTurretsAtTheirLastStage();
    // Whether a first-stage turret on the node reaches the zombies' current way (every node does
    // while that way is not known).
    bool BesideTheRoad(const Node& node) const;
    int NodesBesideTheRoad();
    bool IntroFlightRunning();
    // Looks at the zombies' way again and logs when it has changed.
    void LookAtTheRoads();

    enum class Kind { None, StartWave, Sell, Build, Upgrade, Slot, EffectLevel };
    struct Action {
        Kind kind = Kind::None;
        engine::Ref<Node> node;           // a node to tap first, if any
        std::vector<std::string> taps;    // then these widgets, in order
        std::string what;                 // the turret type or effect line bought
    };
    Action action_;
    int plannedType_ = 0;
    std::vector<Node*> nodes_;
    std::vector<engine::Ref<Node>> nodeRefs_;
    ZombieRoads roads_;
    bool waitingForIntro_ = false;
};
