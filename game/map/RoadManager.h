// The road blocks: a pool of wall objects, one per block location, and the walls that stand at a
// chosen few of those locations so that the zombies must walk another way. On campaign levels 6,
// 7, 9 and 17 the walls move at fixed waves and the player is told so.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

class Notification;

class RoadManager : public engine::Component {
public:
    // The registered road manager; a later one destroys its own object.
    static inline engine::Ref<RoadManager> instance;

    // The notification queue's instance, taken at scene start; optional.
    engine::Ref<Notification> notification;
    // The wall; its collision closes the road to the zombies where it stands.
    const engine::Template* otoWallPrefab = nullptr;
    // Block locations (a wall's position and rotation), entries 0 to 3. Their number when the road
    // manager is made is the size of the wall pool; the camera later puts the level's block
    // markers here.
    std::vector<engine::Ref<engine::Transform>> Nodes;
    // Parent of all walls.
    engine::Ref<engine::Transform> otoWallLocation;
    // Played where a wall is placed; each goes after 4 s. Optional.
    const engine::Template* buildEffect = nullptr;
    // The wall pool, one wall per block location.
    std::vector<engine::Ref<engine::GameObject>> blockBox;

    // Takes every wall down, then puts one at `Nodes` entry 0, 1, 2 or 3 for each argument that
    // equals 1; any other value leaves that location open.
    void SetBlock(int node1, int node2, int node3, int node4);
    // Moves the walls when the campaign level's table has a row for the current wave, and tells
    // the player. Does nothing outside the campaign.
    void RoadMechanic();

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadBlock();
    engine::GameObject* GetBlockFromBlockBox() const;
    void TakeDownAllWalls();
    // Stands a free wall at `Nodes` entry `index`.
    void PlaceWall(int index);
};
