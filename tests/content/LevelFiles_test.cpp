// The designer files of the campaign levels and of survival maps 2 and 3: each one reads, its
// zombies walk from road ends to the Core, its pads stand beside the roads, its intro flight finds
// a marker for every waypoint, its walls close a road without ever cutting the Core off, and its
// hills stand where the camera rises over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/data/EmbeddedData.h"
#include "content/map/LevelFile.h"
#include "content/map/SurvivalFile.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

constexpr int kLevelCount = 20;
constexpr float kPadHalfSize = 1.5f;  // a build pad is 3 x 3
constexpr float kOnRoad = 0.25f;      // how near a centre line a point counts as on it

struct Point {
    float x = 0.0f;
    float z = 0.0f;
};

Point Flat(const json& point) { return {point.at(0).get<float>(), point.at(2).get<float>()}; }

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Segment {
    Point a, b;
    // Where along the segment the point's foot lies [0..1 on it], and how far it is from there.
    float Along(Point p) const {
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float length2 = dx * dx + dz * dz;
        return length2 > 0.0f ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2 : 0.0f;
    }
    float DistanceTo(Point p) const {
        const float t = std::clamp(Along(p), 0.0f, 1.0f);
        return Distance(p, {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t});
    }
    bool Holds(Point p) const { return DistanceTo(p) < kOnRoad; }
};

std::vector<Segment> Segments(const json& roads) {
    std::vector<Segment> segments;
    for (const json& road : roads)
        for (std::size_t i = 0; i + 1 < road.size(); ++i) segments.push_back({Flat(road[i]), Flat(road[i + 1])});
    return segments;
}

float DistanceToRoads(const std::vector<Segment>& segments, Point p) {
    float nearest = INFINITY;
    for (const Segment& segment : segments) nearest = std::min(nearest, segment.DistanceTo(p));
    return nearest;
}

// The road network as a graph: every road bend, junction, crossing and wall marker is a node; a
// wall standing at a marker removes that node, which cuts the road there.
class RoadGraph {
public:
    RoadGraph(const json& roads, const std::vector<Point>& markers) {
        const std::vector<Segment> segments = Segments(roads);
        std::vector<Point> stops = markers;
        for (const Segment& segment : segments) stops.insert(stops.end(), {segment.a, segment.b});
        for (std::size_t i = 0; i < segments.size(); ++i)
            for (std::size_t j = i + 1; j < segments.size(); ++j) AddCrossing(segments[i], segments[j], stops);
        for (const Segment& segment : segments) Link(segment, stops);
    }

    bool Connects(Point from, Point to, const std::vector<Point>& walls) const {
        std::set<Key> closed;
        for (Point wall : walls) closed.insert(KeyOf(wall));
        std::set<Key> seen{KeyOf(from)};
        std::vector<Key> open{KeyOf(from)};
        while (!open.empty()) {
            const Key here = open.back();
            open.pop_back();
            if (here == KeyOf(to)) return true;
            const auto next = links_.find(here);
            if (next == links_.end()) continue;
            for (const Key& there : next->second)
                if (!closed.contains(there) && seen.insert(there).second) open.push_back(there);
        }
        return false;
    }

private:
    using Key = std::pair<long, long>;
    static Key KeyOf(Point p) { return {std::lround(p.x * 2.0f), std::lround(p.z * 2.0f)}; }

    static void AddCrossing(const Segment& s, const Segment& t, std::vector<Point>& stops) {
        const float d = (s.b.x - s.a.x) * (t.b.z - t.a.z) - (s.b.z - s.a.z) * (t.b.x - t.a.x);
        if (std::abs(d) < 1e-6f) return;
        const float u = ((t.a.x - s.a.x) * (t.b.z - t.a.z) - (t.a.z - s.a.z) * (t.b.x - t.a.x)) / d;
        const float v = ((t.a.x - s.a.x) * (s.b.z - s.a.z) - (t.a.z - s.a.z) * (s.b.x - s.a.x)) / d;
        if (u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)
            stops.push_back({s.a.x + (s.b.x - s.a.x) * u, s.a.z + (s.b.z - s.a.z) * u});
    }

    void Link(const Segment& segment, const std::vector<Point>& stops) {
        std::vector<std::pair<float, Point>> onIt;
        for (Point stop : stops)
            if (segment.Holds(stop)) onIt.push_back({segment.Along(stop), stop});
        std::sort(onIt.begin(), onIt.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
        for (std::size_t i = 0; i + 1 < onIt.size(); ++i) {
            const Key a = KeyOf(onIt[i].second), b = KeyOf(onIt[i + 1].second);
            if (a == b) continue;
            links_[a].insert(b);
            links_[b].insert(a);
        }
    }

    std::map<Key, std::set<Key>> links_;
};

// ---- the files ------------------------------------------------------------------------------

std::string LevelFileName(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.json", id);
    return name;
}

std::vector<std::string> LevelFileNames() {
    std::vector<std::string> names;
    for (int id = 1; id <= kLevelCount; ++id) names.push_back(LevelFileName(id));
    return names;
}

std::vector<std::string> MapFileNames() {
    std::vector<std::string> names = LevelFileNames();
    names.insert(names.end(), {"survival_map_02.json", "survival_map_03.json"});
    return names;
}

json Read(const std::string& fileName) {
    const auto text = content::EmbeddedData(fileName);
    if (!text) ADD_FAILURE() << fileName << " is not built in";
    return text ? json::parse(*text, nullptr, false) : json();
}

// A level keeps its map under "map"; a survival file is the map itself.
const json& MapOf(const json& document) { return document.contains("map") ? document.at("map") : document; }

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param.substr(0, info.param.find('.'));
}

void ExpectRange(const json& range, const std::string& what) {
    ASSERT_TRUE(range.is_array() && range.size() == 2) << what;
    EXPECT_LE(range[0].get<float>(), range[1].get<float>()) << what;
}

void ExpectWave(const json& wave, const std::string& what) {
    static const std::set<std::string> kZombies{"NormalZombie", "BigZombie"};
    for (const char* list : {"zombies", "bigZombies"})
        for (const json& name : wave.at(list)) EXPECT_TRUE(kZombies.contains(name.get<std::string>())) << what << ": " << name;
    EXPECT_TRUE(wave.at("count").get<int>() <= 0 || !wave.at("zombies").empty()) << what;
    EXPECT_TRUE(wave.at("bigCount").get<int>() <= 0 || !wave.at("bigZombies").empty()) << what;
    EXPECT_GT(wave.at("rate").get<float>(), 0.0f) << what;
    ExpectRange(wave.at("speed"), what + " speed");
}

// ---- every map ------------------------------------------------------------------------------

class MapFileTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        document = Read(GetParam());
        ASSERT_TRUE(document.is_object()) << GetParam() << " does not parse";
        map = MapOf(document);
        roads = Segments(map.at("roads"));
    }
    json document, map;
    std::vector<Segment> roads;
};

// The game's own reader takes every file whole: nothing the designer wrote is dropped on the way.
TEST_P(MapFileTest, TheGameReadsItWhole) {
    engine::MemoryLogSink log;
    const auto text = content::EmbeddedData(GetParam());
    ASSERT_TRUE(text);
    const content::RoadMapData* read = nullptr;
    std::optional<content::LevelFile> level;
    std::optional<content::SurvivalFile> survival;
    if (document.contains("levelId")) {
        level = content::ParseLevelFile(*text, GetParam());
        ASSERT_TRUE(level) << GetParam();
        EXPECT_EQ(level->waves.size(), document.at("waves").size());
        EXPECT_EQ(level->camera.tour.size(), document.at("camera").at("tour").size());
        read = &level->map;
    } else {
        survival = content::ParseSurvivalFile(*text, GetParam());
        ASSERT_TRUE(survival) << GetParam();
        read = &survival->map;
    }
    EXPECT_EQ(read->roads.size(), map.at("roads").size());
    EXPECT_EQ(read->spawnPoints.size(), map.at("spawnPoints").size());
    EXPECT_EQ(read->buildNodes.size(), map.at("buildNodes").size());
    EXPECT_EQ(read->bonusNodes.size(), map.value("bonusNodes", json::array()).size());
    EXPECT_EQ(read->raisedGround.size(), map.value("raisedGround", json::array()).size());
    EXPECT_EQ(read->enemyNodes.size(), map.value("enemyNodes", json::array()).size());
    EXPECT_EQ(read->blockNodes.size(), map.value("blockNodes", json::array()).size());
    EXPECT_EQ(read->tiles.has_value(), map.contains("tiles"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
}

TEST_P(MapFileTest, SpawnPointsStartRoadsAndTheCoreEndsOne) {
    std::vector<Point> ends;
    for (const json& road : map.at("roads")) {
        ASSERT_GE(road.size(), 2u);
        ends.insert(ends.end(), {Flat(road.front()), Flat(road.back())});
    }
    auto atAnEnd = [&](Point p) {
        return std::any_of(ends.begin(), ends.end(), [&](Point end) { return Distance(p, end) < kOnRoad; });
    };
    ASSERT_FALSE(map.at("spawnPoints").empty());
    for (const json& spawn : map.at("spawnPoints")) EXPECT_TRUE(atAnEnd(Flat(spawn))) << spawn;
    EXPECT_TRUE(atAnEnd(Flat(map.at("core"))));
}

// A pad stands clear of every road, within the ground, at the height of the hill it stands on.
TEST_P(MapFileTest, PadsStandBesideTheRoadsAtTheirGroundsHeight) {
    const float clearance = map.at("roadWidth").get<float>() * 0.5f + kPadHalfSize;
    const json& size = map.at("ground").at("size");
    std::vector<json> pads(map.at("buildNodes").begin(), map.at("buildNodes").end());
    for (const json& bonus : map.value("bonusNodes", json::array())) {
        EXPECT_GT(bonus.at("range").get<float>(), 0.0f);
        pads.push_back(bonus.at("at"));
    }
    ASSERT_FALSE(pads.empty());
    const json hills = map.value("raisedGround", json::array());
    for (const json& pad : pads) {
        const Point p = Flat(pad);
        EXPECT_GE(DistanceToRoads(roads, p), clearance) << pad;
        EXPECT_LE(std::abs(p.x) + kPadHalfSize, size[0].get<float>() * 0.5f) << pad;
        EXPECT_LE(std::abs(p.z) + kPadHalfSize, size[1].get<float>() * 0.5f) << pad;
        float ground = 0.0f;
        for (const json& hill : hills)
            if (p.x >= hill["min"][0] && p.x <= hill["max"][0] && p.z >= hill["min"][1] && p.z <= hill["max"][1])
                ground = hill.at("height").get<float>();
        EXPECT_EQ(pad.at(1).get<float>(), ground) << pad;
    }
}

TEST_P(MapFileTest, HillsStandOffTheRoads) {
    const float half = map.at("roadWidth").get<float>() * 0.5f;
    for (const json& hill : map.value("raisedGround", json::array())) {
        ExpectRange({hill["min"][0], hill["max"][0]}, "hill x");
        ExpectRange({hill["min"][1], hill["max"][1]}, "hill z");
        EXPECT_GT(hill.at("height").get<float>(), 0.0f);
        // Points along the hill's edge and through its middle: none of them on a road.
        const Point low = {hill["min"][0], hill["min"][1]}, high = {hill["max"][0], hill["max"][1]};
        for (float fx = 0.0f; fx <= 1.0f; fx += 0.05f)
            for (float fz = 0.0f; fz <= 1.0f; fz += 0.05f) {
                const Point p{low.x + (high.x - low.x) * fx, low.z + (high.z - low.z) * fz};
                EXPECT_GT(DistanceToRoads(roads, p), half) << hill << " at " << p.x << ", " << p.z;
            }
    }
}

TEST_P(MapFileTest, WavesNameKnownZombies) {
    if (document.contains("waves")) {
        ASSERT_FALSE(document.at("waves").empty());
        for (std::size_t i = 0; i < document.at("waves").size(); ++i)
            ExpectWave(document.at("waves")[i], "wave " + std::to_string(i + 1));
        return;
    }
    // A survival map's rounds grow from its one wave, which needs both kinds of zombie.
    const json& wave = map.at("wave");
    ExpectWave(wave, "survival wave");
    EXPECT_FALSE(wave.at("zombies").empty());
    EXPECT_FALSE(wave.at("bigZombies").empty());
    EXPECT_GE(wave.at("bigCount").get<int>(), 1);
    const json& session = map.at("session");
    for (const char* key : {"startMoney", "turretLimit", "coreHealth", "timeBetweenWaves"})
        EXPECT_GT(session.at(key).get<float>(), 0.0f) << key;
    EXPECT_FALSE(session.at("levelInfo").get<std::string>().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, MapFileTest, ::testing::ValuesIn(MapFileNames()), TestName);

// ---- campaign levels ------------------------------------------------------------------------

// The walls the road manager raises on the road-block levels, by `Nodes` entry, one row per change
// (the first state is no wall at all).
const std::map<int, std::vector<std::vector<int>>> kWallRows{
    {6, {{}, {0, 1, 3}, {1, 2, 3}, {1, 3}}},
    {7, {{}, {1}, {0}}},
    {9, {{}, {1}, {0}, {}}},
    {17, {{}, {0}, {1}, {}}},
};

class CampaignLevelFileTest : public MapFileTest {
protected:
    int Id() const { return document.at("levelId").get<int>(); }
};

TEST_P(CampaignLevelFileTest, SettingsAreInRange) {
    EXPECT_EQ(LevelFileName(Id()), GetParam());
    const std::string name = document.at("levelName").get<std::string>();
    EXPECT_EQ(name.rfind("Level " + std::to_string(Id()) + " - ", 0), 0u) << name;
    EXPECT_NE(document.at("levelInfo").get<std::string>().find(" -"), std::string::npos);
    for (const char* key : {"startMoney", "turretLimit", "coreHealth"}) EXPECT_GT(document.at(key).get<int>(), 0) << key;
    EXPECT_GT(document.value("timeBetweenWaves", 5.0f), 0.0f);
    EXPECT_EQ(document.at("tutorial").get<bool>(), Id() == 1) << "the tutorial belongs to level 1 alone";
}

// The intro flight marks enemy node k at waypoint k; the camera stays within its pan limits.
TEST_P(CampaignLevelFileTest, TheIntroFindsAMarkerForEveryWaypoint) {
    const json& camera = document.at("camera");
    ExpectRange(camera.at("panX"), "panX");
    ExpectRange(camera.at("panZ"), "panZ");
    const json& tour = camera.at("tour");
    EXPECT_GE(tour.size(), 1u);
    EXPECT_LE(tour.size(), 5u);
    const json& enemyNodes = map.contains("enemyNodes") ? map.at("enemyNodes") : map.at("spawnPoints");
    EXPECT_LE(enemyNodes.size(), 5u);
    EXPECT_GE(enemyNodes.size(), tour.size());
    const float minX = camera["panX"][0], maxX = camera["panX"][1];
    const float minZ = camera["panZ"][0], maxZ = camera["panZ"][1];
    std::vector<json> stops(tour.begin(), tour.end());
    stops.push_back(camera.at("start"));
    if (camera.contains("end")) stops.push_back(camera.at("end"));
    for (const json& stop : stops) {
        EXPECT_TRUE(stop[0] >= minX && stop[0] <= maxX && stop[1] >= minZ && stop[1] <= maxZ) << stop;
    }
    if (map.contains("bonusNodes")) {
        EXPECT_LT(Distance(Flat(enemyNodes[0]), Flat(map["bonusNodes"][0]["at"])), kOnRoad)
            << "the intro shows the bonus marker at enemy node 1";
    }
}

TEST_P(CampaignLevelFileTest, WallsCloseARoadButNeverTheLastWayToTheCore) {
    const auto rows = kWallRows.find(Id());
    const json markers = map.value("blockNodes", json::array());
    if (rows == kWallRows.end()) {
        EXPECT_TRUE(markers.empty()) << "walls belong to the road-block levels";
        return;
    }
    std::size_t needed = 0;
    for (const auto& row : rows->second)
        for (int entry : row) needed = std::max(needed, static_cast<std::size_t>(entry) + 1);
    ASSERT_GE(markers.size(), needed);
    std::vector<Point> at;
    for (const json& marker : markers) {
        const Point p = Flat(marker.at("at"));
        at.push_back(p);
        // Across the middle of one straight road: the wall's long side lies along X when turn is
        // 0, so it closes a road running along Z, and one along X when turn is 90.
        const auto road = std::find_if(roads.begin(), roads.end(), [&](const Segment& s) { return s.Holds(p); });
        ASSERT_NE(road, roads.end()) << marker << " is on no road";
        const bool alongZ = road->a.x == road->b.x;
        EXPECT_EQ(marker.at("turn").get<int>(), alongZ ? 0 : 90) << marker;
        const float width = map.at("roadWidth").get<float>();
        EXPECT_GE(std::min(Distance(p, road->a), Distance(p, road->b)), width) << marker << " is too near a bend";
    }
    const RoadGraph graph(map.at("roads"), at);
    for (const auto& row : rows->second) {
        std::vector<Point> walls;
        for (int entry : row) walls.push_back(at[static_cast<std::size_t>(entry)]);
        for (const json& spawn : map.at("spawnPoints"))
            EXPECT_TRUE(graph.Connects(Flat(spawn), Flat(map.at("core")), walls))
                << "walls at " << ::testing::PrintToString(row) << " cut " << spawn << " off the Core";
    }
    // And the walls do close something: all of them at once leave some spawn point cut off.
    bool anyCut = false;
    for (const json& spawn : map.at("spawnPoints")) anyCut |= !graph.Connects(Flat(spawn), Flat(map.at("core")), at);
    EXPECT_TRUE(anyCut) << "the walls close no road";
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignLevelFileTest, ::testing::ValuesIn(LevelFileNames()), TestName);

TEST(CampaignFilesTest, EveryLevelIdOnce) {
    std::multiset<int> ids;
    for (const std::string& name : LevelFileNames()) {
        const json document = Read(name);
        ids.insert(document.is_object() ? document.value("levelId", 0) : 0);
    }
    for (int id = 1; id <= kLevelCount; ++id) EXPECT_EQ(ids.count(id), 1u) << "level " << id;
    EXPECT_FALSE(content::EmbeddedData(LevelFileName(kLevelCount + 1))) << "the campaign ends at level 20";
}

// The camera rises (or sinks) by a fixed height over part of these levels; the hills must be
// there, so that it keeps its distance to the ground. The rule keys on the ground point looked at.
struct EasingCase {
    const char* name;
    int level;
    float height;
    bool (*eased)(Point lookedAt);
    bool hillsWhereEased;  // false: the low ground is where the camera sinks, hills elsewhere
};

const EasingCase kEasings[] = {
    {"Level4HillInTheNorth", 4, 2.0f, [](Point p) { return p.z >= 9.0f; }, true},
    {"Level10RidgeInTheNorth", 10, 1.0f, [](Point p) { return p.z >= 31.0f; }, true},
    {"Level17HillInTheNorth", 17, 2.0f, [](Point p) { return p.z >= 27.0f; }, true},
    {"Level19PitAroundTheCore", 19, 2.0f, [](Point p) { return p.x > 3.0f && p.x < 30.0f && p.z < 33.0f; }, false},
};

void PrintTo(const EasingCase& easing, std::ostream* out) { *out << easing.name; }

class EasingTest : public ::testing::TestWithParam<EasingCase> {};

TEST_P(EasingTest, HillsStandWhereTheCameraEases) {
    const EasingCase& easing = GetParam();
    const json hills = MapOf(Read(LevelFileName(easing.level))).value("raisedGround", json::array());
    ASSERT_FALSE(hills.empty());
    for (const json& hill : hills) {
        EXPECT_EQ(hill.at("height").get<float>(), easing.height) << hill;
        // The hill's corners and its middle all lie on the same side of the easing's edge.
        const float x0 = hill["min"][0], z0 = hill["min"][1], x1 = hill["max"][0], z1 = hill["max"][1];
        const std::array<Point, 5> probes{{{x0, z0}, {x1, z0}, {x0, z1}, {x1, z1}, {(x0 + x1) / 2, (z0 + z1) / 2}}};
        for (Point p : probes) {
            // A corner on the pocket's own edge belongs to both sides.
            const bool onEdge = !easing.hillsWhereEased && (p.x == 3.0f || p.x == 30.0f || p.z == 33.0f);
            if (onEdge) continue;
            EXPECT_EQ(easing.eased(p), easing.hillsWhereEased) << hill << " at " << p.x << ", " << p.z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EasingTest, ::testing::ValuesIn(kEasings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
