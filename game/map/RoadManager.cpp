// Placing and moving the road-block walls.
#include "game/map/RoadManager.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/hud/Notification.h"
#include "game/map/LevelDataStorage.h"
#include "game/session/GameManager.h"

namespace {

// Where the walls stand from a given wave of a campaign level on.
struct BlockChange {
    int level;
    int currentWave;
    // Entry k stands for Nodes[k]; 1 puts a wall there, any other value leaves the road open.
    std::array<int, 4> walls;  // the SetBlock arguments
    float notificationSeconds;
};

// A row gives the complete set of walls, not a difference, and holds until the next row of its
// level. Level 6 blocks nodes 0, 1 and 3 from wave 1; wave 4 turns to {0, 1, 1, 1}, so node 0
// opens and node 2 closes. Waves 2 and 3 have no row and change nothing. A row of four zeros opens
// every road.
constexpr std::array<BlockChange, 11> kBlockChanges{{
    {6, 1, {1, 1, 0, 1}, 10.0f},
    {6, 4, {0, 1, 1, 1}, 5.0f},
    {6, 7, {0, 1, 0, 1}, 5.0f},
    {7, 1, {0, 1, 0, 0}, 5.0f},
    {7, 5, {1, 0, 0, 0}, 5.0f},
    {9, 1, {0, 1, 0, 0}, 5.0f},
    {9, 4, {1, 0, 0, 0}, 5.0f},
    {9, 7, {0, 0, 0, 0}, 5.0f},
    {17, 1, {1, 0, 0, 0}, 5.0f},
    {17, 6, {0, 1, 0, 0}, 5.0f},
    {17, 8, {0, 0, 0, 0}, 5.0f},
}};

// Matches the exact wave, not the latest row before it, so null is the normal answer for a wave
// without a change. A wave that is skipped over takes its change with it.
const BlockChange* FindBlockChange(int level, int wave) {
    for (const BlockChange& change : kBlockChanges)
        if (change.level == level && change.currentWave == wave) return &change;
    return nullptr;
}

constexpr float kBuildEffectSeconds = 4.0f;

}  // namespace

void RoadManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    // Reached by the registered manager alone, so a duplicate makes no walls of its own.
    LoadBlock();
}

void RoadManager::Start() { notification = Notification::instance; }

void RoadManager::LoadBlock() {
    if (!otoWallPrefab) {
        if (!Nodes.empty()) engine::Log::Error("RoadManager: there is no wall template; no road can be blocked.");
        return;
    }
    // One wall per node, so the pool can block every listed road at the same time.
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        // Made at the template's own world placement, then hung under the wall parent.
        engine::GameObject* wall =
            engine::Instantiate(*otoWallPrefab, engine::vec3::zero, engine::kIdentityRotation, otoWallLocation.Get());
        // A failed copy ends the filling early; the walls made so far remain usable, and PlaceWall
        // warns when they run out.
        if (!wall) return;
        // Inactive is the mark of a free wall, so a new one must be switched off before the pool
        // can hand it out.
        wall->SetActive(false);
        blockBox.emplace_back(wall);
    }
}

// Reserves nothing: the same wall is returned again until the caller activates it, as PlaceWall
// does. Null means that every wall is standing.
engine::GameObject* RoadManager::GetBlockFromBlockBox() const {
    for (const auto& wall : blockBox)
        if (wall && !wall->activeSelf()) return wall.Get();
    return nullptr;
}

void RoadManager::SetBlock(int node1, int node2, int node3, int node4) {
    // Must come first: it returns the standing walls to the pool for reuse and clears roads that
    // the new set leaves open.
    TakeDownAllWalls();
    const std::array<int, 4> wanted{node1, node2, node3, node4};
    for (int k = 0; k < 4; ++k)
        if (wanted[k] == 1) PlaceWall(k);
}

void RoadManager::TakeDownAllWalls() {
    if (otoWallLocation) {
        // Goes through the parent's children rather than the pool, so any other object hung under
        // otoWallLocation is switched off as well.
        for (std::size_t i = 0; i < otoWallLocation->childCount(); ++i)
            otoWallLocation->GetChild(i)->gameObject().SetActive(false);
        return;
    }
    // Without a parent the walls stand at the top of the scene; the pool still knows them.
    for (const auto& wall : blockBox)
        if (wall) wall->SetActive(false);
}

void RoadManager::PlaceWall(int index) {
    const std::string where = "block location " + std::to_string(index);
    // A missing location costs just this one wall; SetBlock goes on with the others.
    if (index >= static_cast<int>(Nodes.size()) || !Nodes[index]) {
        engine::Log::Warning("RoadManager: there is no " + where + "; that road stays open.");
        return;
    }
    engine::GameObject* wall = GetBlockFromBlockBox();
    if (!wall) {
        engine::Log::Warning("RoadManager: no free wall is left for " + where + "; that road stays open.");
        return;
    }
    // Activation takes the wall out of the pool, so the next PlaceWall call of the same SetBlock
    // gets a different one.
    wall->SetActive(true);
    wall->transform().SetPositionAndRotation(Nodes[index]->position(), Nodes[index]->rotation());
    if (!buildEffect) return;
    engine::GameObject* effect =
        engine::Instantiate(*buildEffect, wall->transform().position(), engine::kIdentityRotation);
    if (effect) engine::Object::Destroy(effect, kBuildEffectSeconds);
}

// Expects currentWave to be the wave whose walls are wanted. Calling it again in the same wave
// repeats the message, the placement and the build effects.
void RoadManager::RoadMechanic() {
    if (Core::GameManager::gameTypeStatic != Core::GameType::Operation) return;
    if (!Core::GameManager::Instance) {
        engine::Log::Warning("RoadManager: there is no session manager to tell the wave; the walls stay.");
        return;
    }
    const LevelDataStorage* selection = LevelDataStorage::Instance.Get();
    if (selection == nullptr) {
        engine::Log::Warning("RoadManager: there is no level selection to tell the level; the walls stay.");
        return;
    }
    const BlockChange* change = FindBlockChange(selection->SelectedLevel, Core::GameManager::Instance->currentWave);
    // No row for this wave: the walls of the last change stay up.
    if (!change) return;
    if (notification) notification->ShowNotification("Path Block location has changed.", change->notificationSeconds);
    SetBlock(change->walls[0], change->walls[1], change->walls[2], change->walls[3]);
}
