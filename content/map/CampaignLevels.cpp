// The campaign's level files and map templates.
#include "content/map/CampaignLevels.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/data/EmbeddedData.h"
#include "content/map/MapBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace content {
namespace {

using engine::GameObject;

// Level files are looked for up to this id; the campaign is whatever of them the build holds.
constexpr int kHighestLevelId = 99;

// The tag doubles as the object's name, so a marker can be found by either. Rotation matters for
// the road blocks; the other callers leave it at the identity.
void PlaceMarker(engine::Transform& parent, const std::string& tag, const engine::Vector3& position,
                 const engine::Quaternion& rotation = engine::kIdentityRotation) {
    GameObject* marker = GameObject::Create(tag, &parent);
    marker->SetTag(tag);
    marker->transform().SetPositionAndRotation(position, rotation);
}

// The camera's waypoints are camera positions; the zombie and road-block markers stand on the map.
void PlaceIntroMarkers(const LevelFile& file, engine::Transform& parent) {
    // The plan holds ground points, so each camera marker goes through CameraPositionLookingAt
    // first.
    PlaceMarker(parent, "CameraFirstPosition", CameraPositionLookingAt(file.camera.start));
    // Numbers in the tags start at 1: tour[0] becomes CameraMovePosition1.
    for (std::size_t i = 0; i < file.camera.tour.size(); ++i)
        PlaceMarker(parent, "CameraMovePosition" + std::to_string(i + 1), CameraPositionLookingAt(file.camera.tour[i]));
    // The last position is handed to the camera by name; it carries no tag of its own.
    if (file.camera.end) {
        GameObject* last = GameObject::Create("CameraLastPosition", &parent);
        last->transform().SetPosition(CameraPositionLookingAt(*file.camera.end));
    }
    // Without enemy nodes the spawn points stand in for them. CheckIntroNeeds in LevelFile.cpp
    // counts markers by the same rule, so the two must change together.
    const auto& enemies = file.map.enemyNodes.empty() ? file.map.spawnPoints : file.map.enemyNodes;
    for (std::size_t i = 0; i < enemies.size(); ++i) PlaceMarker(parent, "EnemyNode" + std::to_string(i + 1), enemies[i]);
    for (std::size_t i = 0; i < file.map.blockNodes.size(); ++i) {
        const BlockNode& block = file.map.blockNodes[i];
        PlaceMarker(parent, "BlockNode" + std::to_string(i + 1), block.position, engine::Euler(0.0f, block.turn, 0.0f));
    }
}

// Makes a level's template on first request and hands out the same pointer afterwards. An id
// without a readable level leaves a null entry, so a later call asks CampaignLevel again, which
// answers from its own cache.
const engine::Template* MapTemplate(int id) {
    static std::map<int, std::unique_ptr<engine::Template>> templates;
    auto& made = templates[id];
    if (!made) {
        const LevelFile* file = CampaignLevel(id);
        if (!file) return nullptr;
        // The lambda keeps the bare file pointer for later use. It stays valid because
        // CampaignLevel never erases or replaces a level it has stored.
        made = std::make_unique<engine::Template>(
            file->map.name, [file](GameObject& root) { PlaceLevelMap(*file, root.transform()); });
    }
    return made.get();
}

}  // namespace

const LevelFile* CampaignLevel(int id) {
    static std::map<int, std::optional<LevelFile>> levels;
    const auto known = levels.find(id);
    // Two kinds of absence are told apart here: no entry means the id was not asked for yet, an
    // empty optional means it was tried and gave no level.
    if (known != levels.end()) return known->second ? &*known->second : nullptr;
    // The entry is made before reading, so a missing or malformed file is remembered and not
    // parsed or logged again. References into a std::map survive later insertions, which keeps the
    // returned pointers good.
    std::optional<LevelFile>& level = levels[id];
    const std::string name = LevelFileName(id);
    if (const auto text = EmbeddedData(name)) level = ParseLevelFile(*text, name);
    return level ? &*level : nullptr;
}

// Gaps in the ids are closed up: with files 1 and 3 alone, level 3 sits at index 1, so an index
// must not be used as an id.
std::vector<LevelData> CampaignCatalogue() {
    std::vector<LevelData> catalogue;
    for (int id = 1; id <= kHighestLevelId; ++id)
        if (const LevelFile* file = CampaignLevel(id)) catalogue.push_back(ToLevelData(*file, MapTemplate(id)));
    return catalogue;
}

LevelData ToLevelData(const LevelFile& file, const engine::Template* map) {
    LevelData level;
    level.LevelID = file.levelId;
    level.LevelName = file.levelName;
    level.LevelPrefab = map;
    level.cameraFirstPlace = CameraPositionLookingAt(file.camera.start);
    level.startMoney = file.startMoney;
    level.turretLimit = file.turretLimit;
    // The pan limits are ground points too, so both corners are shifted like the camera itself. X
    // stays as it is and Z moves back by about 21: a panZ of [-10, 20] becomes a BoundZ of about
    // [-31, -1].
    const engine::Vector3 low = CameraPositionLookingAt({file.camera.panX.x, file.camera.panZ.x});
    const engine::Vector3 high = CameraPositionLookingAt({file.camera.panX.y, file.camera.panZ.y});
    level.BoundX = {low.x, high.x};
    level.BoundZ = {low.z, high.z};
    level.waves = file.waves;
    level.isHaveBonusNode = !file.map.bonusNodes.empty();
    level.isHaveBlockPath = !file.map.blockNodes.empty();
    level.tutorialCheck = file.tutorial;
    return level;
}

void PlaceLevelMap(const LevelFile& file, engine::Transform& parent) {
    PlaceRoadMap(file.map, file.coreHealth, &parent);
    PlaceIntroMarkers(file, parent);
}

}  // namespace content
