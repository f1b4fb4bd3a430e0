// The intro flight: the camera tours the map's waypoints, marking where the zombies come from,
// then hands itself to the player.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/camera/CameraFixture.h"
#include "tests/support/CaseName.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Flies the intro over small maps built from tagged markers and checks the stages it passes, the
// images it shows and the moment the player gets control. PlaceMap and PlaceTouringCamera come
// before any frame, because the controller collects the markers about a second after it starts.
// From then on the tests just run frames and watch cameraStage, the images and isfirstRun, which
// turns false at the hand-over. The variants change flags on the controller before the first
// frame, and the last two tests follow the log and the block nodes passed to the road manager.
struct TourCase {
    int waypoints;
    std::vector<int> stages;  // cameraStage as it changes
    float secondsStillRunning;
    float secondsDone;
};

void PrintTo(const TourCase& c, std::ostream* os) { *os << c.waypoints << " waypoints"; }

// The helpers are public because the setUp functions of the variants call Marker from outside the
// class.
class TourTest : public cameratest::CameraTest {
public:
    GameObject* Marker(const std::string& tag, const Vector3& at) {
        GameObject* marker = GameObject::Create(tag);
        marker->SetTag(tag);
        marker->transform().SetPosition(at);
        return marker;
    }

    // The Core, an enemy node beside each waypoint after the first, and the waypoints themselves.
    void PlaceMap(int waypoints) {
        Marker("Core", {0, 0, 0});
        Marker("CameraFirstPosition", {0, 30, -20});
        // Starts at 1, as the first position counts as a waypoint: three waypoints give moves to x
        // 10 and 20 with an enemy node beside each.
        for (int index = 1; index < waypoints; ++index) {
            Marker("CameraMovePosition" + std::to_string(index), {10.0f * index, 30, -20});
            Marker("EnemyNode" + std::to_string(index), {10.0f * index, 0, 0});
        }
    }

    // The camera at the first waypoint with its five marker images, all hidden.
    CameraController& PlaceTouringCamera(std::vector<GameObject*>& images) {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0, 30, -20});
        object->AddComponent<engine::Camera>();
        // isfirstRun is left alone, so the controller's own default starts the intro.
        auto* controller = object->AddComponent<CameraController>();
        // The order matters, since the controller picks images by index: 1 marks an enemy node, 2
        // is the closing hint, 3 marks the bonus node and 4 the block path.
        for (int index = 0; index < 5; ++index) {
            images.push_back(GameObject::Create("Image" + std::to_string(index)));
            images.back()->SetActive(false);
            controller->Images.emplace_back(images.back());
        }
        return *controller;
    }

    // Runs the tour for 30 s after the markers' second; which images were ever shown.
    std::vector<bool> Tour(const std::vector<GameObject*>& images) {
        std::vector<bool> shown(images.size(), false);
        // Thirty frames make a second, so 32 get past the wait for the markers. What shows during
        // them is not recorded.
        Frame(32);
        for (int frame = 0; frame < 900; ++frame) {
            Frame();
            for (std::size_t index = 0; index < images.size(); ++index)
                shown[index] = shown[index] || images[index]->activeSelf();
        }
        return shown;
    }
};

class CameraIntroTest : public TourTest, public ::testing::WithParamInterface<TourCase> {};

TEST_P(CameraIntroTest, TheTourVisitsEachWaypointThenHandsOverTheCamera) {
    PlaceMap(GetParam().waypoints);
    std::vector<GameObject*> images;
    CameraController* controller = &PlaceTouringCamera(images);
    // Read before the first frame so that stage 0 is on the list; later entries are added when the
    // stage changes.
    std::vector<int> stages{controller->cameraStage};
    Frame(32);  // the markers are collected after a second
    ASSERT_TRUE(controller->isInitialize);
    const float collected = engine::Time::time();
    if (controller->cameraStage != stages.back()) stages.push_back(controller->cameraStage);
    // -1 stands for not yet. If the hint never went, the 2 s check below would fail on it.
    float handedOver = -1.0f;
    float hintGone = -1.0f;
    bool enemyNodeMarked = false;
    while (engine::Time::time() - collected < 20.0f) {
        Frame();
        const float now = engine::Time::time() - collected;
        if (controller->cameraStage != stages.back()) stages.push_back(controller->cameraStage);
        enemyNodeMarked = enemyNodeMarked || images[1]->activeSelf();
        // Taken in the first frame after the hand-over, when the hint has to be up already; the
        // next condition can then catch the frame in which it goes.
        if (handedOver < 0.0f && !controller->isfirstRun) {
            handedOver = now;
            EXPECT_TRUE(images[2]->activeSelf()) << "the end-of-tour hint shows";
        }
        if (handedOver >= 0.0f && hintGone < 0.0f && !images[2]->activeSelf()) hintGone = now;
    }
    EXPECT_TRUE(enemyNodeMarked) << "the zombies' way in is marked";
    EXPECT_NEAR(hintGone - handedOver, 2.0f, 0.1f) << "the hint shows for 2 s";
    EXPECT_EQ(stages, GetParam().stages);
    EXPECT_GT(handedOver, GetParam().secondsStillRunning);
    EXPECT_LT(handedOver, GetParam().secondsDone);
    EXPECT_FALSE(images[2]->activeSelf()) << "the hint goes after 2 s";
    const Vector3 start{0, 30, -20};
    // With six waypoints the last is 50 units from the start, so the camera must be nearer than
    // 49; with two it must be nearer than 9.
    const Vector3 lastWaypoint{10.0f * (GetParam().waypoints - 1), 30, -20};
    EXPECT_LT(engine::Distance(controller->transform().position(), start), engine::Distance(lastWaypoint, start) - 1.0f)
        << "the camera glides back towards the start";
}

// Waypoint n has stage n + 1, and stage 7 is the way back. Two waypoints therefore go from stage 2
// straight to 7, and six pass through 2 to 6 first.
INSTANTIATE_TEST_SUITE_P(Cases, CameraIntroTest,
                         ::testing::Values(TourCase{2, {0, 1, 2, 7}, 3.5f, 5.0f},
                                           TourCase{6, {0, 1, 2, 3, 4, 5, 6, 7}, 11.0f, 13.0f}),
                         [](const auto& info) { return testsupport::CaseName(info.param.waypoints, "Waypoints"); });

// Variants of a three-waypoint tour: what the level's flags and markers change.
struct VariantCase {
    const char* name;
    std::function<void(TourTest&, CameraController&)> setUp;
    std::function<void(CameraController&, const std::vector<bool>& shown)> check;
};

void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

std::vector<VariantCase> VariantCases() {
    return {
        {"TheLastPositionEndsTheTourThere",
         [](TourTest& test, CameraController& c) {
             c.CameralastPosition = &test.Marker("End", {-30, 30, -20})->transform();
         },
         [](CameraController& c, const std::vector<bool>&) {
             // The waypoints lie at x 0, 10 and 20, so an x below -5 cannot come from the usual
             // return to the start.
             EXPECT_LT(c.transform().position().x, -5.0f) << "the camera glides to the last position";
         }},
        {"ABonusNodeHasItsOwnMarkerFirst", [](TourTest&, CameraController& c) { c.isHaveBonusNode = true; },
         [](CameraController&, const std::vector<bool>& shown) {
             EXPECT_TRUE(shown[3]) << "the bonus marker at the first enemy node";
             EXPECT_TRUE(shown[1]) << "the second stage still marks its enemy node";
         }},
        // A longer wait lets the walk pass its 1 s timer twice: it stops at the third block node.
        {"TheBlockMarkerWalksToTheLastBlockNode",
         [](TourTest& test, CameraController& c) {
             c.isHaveBlockPath = true;
             c.CameraWaitTime = 3.0f;
             for (int index = 1; index <= 3; ++index)
                 test.Marker("BlockNode" + std::to_string(index), {5.0f * index, 0, 5});
         },
         [](CameraController& c, const std::vector<bool>& shown) {
             EXPECT_TRUE(shown[4]);
             // Three nodes are counted, and the walk ends on index 2, the third one, counted from
             // 0.
             EXPECT_EQ(c.pathCount, 3);
             EXPECT_EQ(c.tempPathCount, 2);
         }},
    };
}

class CameraTourVariantTest : public TourTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(CameraTourVariantTest, TheLevelsFlagsShapeTheTour) {
    PlaceMap(3);
    std::vector<GameObject*> images;
    CameraController& controller = PlaceTouringCamera(images);
    // Has to come after the camera exists and before the frames in which it collects the markers.
    GetParam().setUp(*this, controller);
    const std::vector<bool> shown = Tour(images);
    EXPECT_FALSE(controller.isfirstRun);
    GetParam().check(controller, shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraTourVariantTest, ::testing::ValuesIn(VariantCases()),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

// The road manager gets the map's block markers, in order, when the camera collects them.
// Someone reading the log can follow the flight: each stage once, as it begins, then the hand-over.
TEST_F(TourTest, TheLogFollowsTheFlight) {
    PlaceMap(2);
    std::vector<GameObject*> images;
    PlaceTouringCamera(images);
    Tour(images);
    // The text from " at " on is cut so the positions do not matter. Where it is missing, find
    // gives npos and the message stays whole, as with the closing line.
    std::vector<std::string> flight;
    for (const auto& entry : log.Lines())
        if (entry.message.starts_with("Intro flight")) flight.push_back(entry.message.substr(0, entry.message.find(" at ")));
    EXPECT_EQ(flight, (std::vector<std::string>{"Intro flight: stage 0", "Intro flight: stage 1, the Core",
                                                 "Intro flight: stage 2, to waypoint 1",
                                                 "Intro flight: stage 7, back to the start", "Intro flight over"}));
}

TEST_F(TourTest, TheRoadManagerGetsTheBlockMarkers) {
    PlaceMap(2);
    std::vector<GameObject*> blocks;
    for (int index = 1; index <= 3; ++index) blocks.push_back(Marker("BlockNode" + std::to_string(index), {5.0f * index, 0, 5}));
    GameObject* holder = GameObject::Create("RoadManager");
    holder->SetActive(false);  // no wall template: its pool stays empty
    RoadManager* roads = holder->AddComponent<RoadManager>();
    holder->SetActive(true);
    std::vector<GameObject*> images;
    PlaceTouringCamera(images);
    Frame(32);
    // A size mismatch has to end the test here, or the loop could index past the end of the
    // shorter list.
    ASSERT_EQ(roads->Nodes.size(), blocks.size());
    for (std::size_t index = 0; index < blocks.size(); ++index)
        EXPECT_EQ(roads->Nodes[index].Get(), &blocks[index]->transform()) << "block node " << index + 1;
}

}  // namespace
