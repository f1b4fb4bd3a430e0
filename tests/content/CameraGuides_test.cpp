// The intro flight's marker images and the level 1 tutorial as the content builds them: the camera
// finds them at the indices it switches, hidden; the flight shows each marker in turn where its
// target is on the screen; and the tutorial's steps follow the player's first pan, zoom, purchase,
// wave and upgrade, or end at once when the player skips them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/hud/CameraGuides.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/building/NodeUI.h"
#include "game/building/ShopController.h"
#include "game/session/Level_Info.h"
#include "tests/game/camera/CameraFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kStart{0.0f, 30.0f, -20.0f};

class CameraGuidesTest : public cameratest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        CameraController::instance.Reset();
        Level_Info::instance.Reset();
        ShopController::instance.Reset();
        engine::Input::SetTouchSupported(false);
    }

    void Marker(const std::string& tag, const Vector3& at) {
        GameObject* marker = GameObject::Create(tag);
        marker->SetTag(tag);
        marker->transform().SetPosition(at);
    }

    // The Core ahead of the camera, two more waypoints to the right, each with its enemy node.
    void PlaceMap(int blockNodes) {
        Marker("Core", {0, 0, 0});
        Marker("CameraFirstPosition", kStart);
        for (int index = 1; index <= 2; ++index) {
            Marker("CameraMovePosition" + std::to_string(index), {6.0f * index, 30, -20});
            Marker("EnemyNode" + std::to_string(index), {6.0f * index, 0, 4});
        }
        for (int index = 1; index <= blockNodes; ++index)
            Marker("BlockNode" + std::to_string(index), {-4.0f * index, 0, 2});
    }

    // The camera at the start, looking down at the Core, with its guides; the markers are
    // collected a second after the start.
    CameraController& PlaceTouringCamera(bool withTutorial) {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition(kStart);
        object->transform().LookAt({0, 0, 0});
        object->AddComponent<engine::Camera>()->fieldOfView = kStartFieldOfView;
        auto* camera = object->AddComponent<CameraController>();
        camera->isTutorialEnable = withTutorial;
        auto* levelInfo = GameObject::Create("LevelInfo")->AddComponent<Level_Info>();
        levelInfo->Tutorial = withTutorial;
        shop = GameObject::Create("TurretShop")->AddComponent<ShopController>();
        nodePanel = GameObject::Create("NodeUI")->AddComponent<NodeUI>();
        startWave = GameObject::Create("StartWaveButton")->AddComponent<engine::Button>();
        guides = content::PlaceCameraGuides(*camera);
        tutorial = content::PlaceTutorial(guides, *camera, *levelInfo, {shop, nodePanel, startWave});
        return *camera;
    }

    // Plays frames until the camera hands itself to the player and the end-of-tour hint has gone,
    // at most 30 s: the player has read the first step.
    void FinishTour(const CameraController& camera) {
        for (int frame = 0; frame < 900 && (camera.isfirstRun || guides.images[2]->activeSelf()); ++frame) Frame();
    }

    // The numbers of the tutorial steps on the screen.
    std::vector<int> ShownSteps() const {
        std::vector<int> shown;
        for (std::size_t index = 0; index < tutorial.steps.size(); ++index)
            if (tutorial.steps[index]->activeInHierarchy()) shown.push_back(static_cast<int>(index));
        return shown;
    }

    content::CameraGuides guides;
    content::TutorialSteps tutorial;
    ShopController* shop = nullptr;
    NodeUI* nodePanel = nullptr;
    engine::Button* startWave = nullptr;
};

TEST_F(CameraGuidesTest, TheCameraFindsItsImagesAndStepsHiddenWhereItLooksForThem) {
    CameraController& camera = PlaceTouringCamera(true);
    Frame();
    const std::vector<std::string> images{"CoreMarker", "EnemyNodeMarker", "TourEndHint", "BonusNodeMarker",
                                          "RoadBlockMarker"};
    ASSERT_EQ(camera.Images.size(), images.size());
    for (std::size_t index = 0; index < images.size(); ++index) {
        ASSERT_TRUE(camera.Images[index]) << index;
        EXPECT_EQ(camera.Images[index]->name(), images[index]);
        EXPECT_FALSE(camera.Images[index]->activeSelf()) << images[index];
    }
    ASSERT_EQ(camera.tutorialUI.size(), 6u);
    for (std::size_t index = 0; index < camera.tutorialUI.size(); ++index)
        EXPECT_EQ(camera.tutorialUI[index].Get(), tutorial.steps[index]) << index;
    EXPECT_EQ(camera.Tutorial.Get(), tutorial.steps[0]) << "the tour's end opens the first step";
    EXPECT_EQ(Level_Info::instance->TutorialUI.size(), tutorial.steps.size());
    EXPECT_TRUE(ShownSteps().empty());
}

// ---- the flight shows the markers in turn, over their targets -----------------------------

struct FlightCase {
    const char* name;
    bool bonusNode;
    int blockNodes;
    // The marker images on the screen each time that changes, from the start until the camera is
    // the player's and the end-of-tour hint has gone.
    std::vector<std::string> shown;
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class CameraGuidesFlightTest : public CameraGuidesTest, public ::testing::WithParamInterface<FlightCase> {
protected:
    // The images shown, by number: "0", "1 4", or "" for none.
    std::string ShownImages() const {
        std::string shown;
        for (std::size_t index = 0; index < guides.images.size(); ++index)
            if (guides.images[index]->activeSelf()) shown += (shown.empty() ? "" : " ") + std::to_string(index);
        return shown;
    }

    // Every marker on the screen is drawn at the point the camera gave it.
    void ExpectDrawnWherePlaced(int frame) const {
        for (std::size_t index = 0; index < guides.images.size(); ++index) {
            GameObject* image = guides.images[index];
            if (!image->activeSelf() || index == 2) continue;  // the hint keeps its own place
            const engine::Vector2 pivot = image->GetComponent<engine::RectTransform>()->frame().pivotOnScreen;
            EXPECT_NEAR(pivot.x, image->transform().position().x, 0.5f) << image->name() << " frame " << frame;
            EXPECT_NEAR(pivot.y, image->transform().position().y, 0.5f) << image->name() << " frame " << frame;
        }
    }
};

TEST_P(CameraGuidesFlightTest, EachMarkerShowsAndGoesInTurnWhereTheCameraPutsIt) {
    PlaceMap(GetParam().blockNodes);
    CameraController& camera = PlaceTouringCamera(true);
    camera.isHaveBonusNode = GetParam().bonusNode;
    camera.isHaveBlockPath = GetParam().blockNodes > 0;
    std::vector<std::string> shown{ShownImages()};
    bool tutorialOpenedAtTheEnd = false;
    for (int frame = 0; frame < 900 && (camera.isfirstRun || guides.images[2]->activeSelf()); ++frame) {
        const bool flying = camera.isfirstRun;
        Frame();
        if (flying && !camera.isfirstRun) tutorialOpenedAtTheEnd = ShownSteps() == std::vector<int>{0};
        if (ShownImages() != shown.back()) shown.push_back(ShownImages());
        ExpectDrawnWherePlaced(frame);
    }
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_TRUE(tutorialOpenedAtTheEnd) << "the first tutorial step opens when the camera is handed over";
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraGuidesFlightTest,
                         ::testing::Values(FlightCase{"EnemyNodes", false, 0, {"", "0", "", "1", "", "1", "", "2", ""}},
                                           FlightCase{"BonusNode", true, 0, {"", "0", "", "3", "", "1", "", "2", ""}},
                                           FlightCase{"RoadBlocks", false, 2, {"", "0", "", "1", "", "4", "", "2", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Core's marker stands over the Core: in the middle of the screen's width, its arrow's tip a
// little above the Core's foot.
TEST_F(CameraGuidesTest, TheCoreMarkerPointsDownAtTheCore) {
    PlaceMap(0);
    CameraController& camera = PlaceTouringCamera(true);
    GameObject* marker = guides.images[0];
    for (int frame = 0; frame < 90 && !marker->activeSelf(); ++frame) Frame();
    ASSERT_TRUE(marker->activeSelf());
    const Vector3 core = camera.cam->WorldToScreenPoint({0, 0, 0});
    const engine::Rect drawn = marker->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(drawn.center().x, core.x, 1.0f);
    EXPECT_GT(drawn.yMin(), core.y + 0.5f * drawn.height) << "above the Core";
    EXPECT_LT(drawn.yMin(), core.y + 2.0f * drawn.height) << "and close to it";
}

// A zombies' way in beyond the top of the screen is marked at the top of the map, below the HUD's
// counters (they reach 180 units down), and a point off to the side at the side.
TEST_F(CameraGuidesTest, AMarkerOffTheScreenStaysOnItBelowTheCounters) {
    PlaceTouringCamera(true);
    Frame();
    GameObject* marker = guides.images[1];
    auto* canvas = guides.canvas->GetComponent<engine::Canvas>();
    const engine::Vector2 screen = canvas->size() * canvas->scaleFactor();
    const float hudBottom = screen.y - 180.0f * canvas->scaleFactor();
    for (const engine::Vector2 point : {engine::Vector2{screen.x * 0.5f, screen.y + 400.0f}, engine::Vector2{-300.0f, 10.0f}}) {
        marker->transform().SetPosition({point.x, point.y, 0.0f});
        marker->SetActive(true);
        Frame();
        const engine::Rect drawn = marker->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(drawn.xMin(), 0.0f) << point.x << ", " << point.y;
        EXPECT_GE(drawn.yMin(), 0.0f) << point.x << ", " << point.y;
        EXPECT_LE(drawn.yMax(), hudBottom) << point.x << ", " << point.y;
    }
}

// ---- the tutorial's steps ------------------------------------------------------------------

TEST_F(CameraGuidesTest, TheStepsFollowThePlayersFirstMoves) {
    PlaceMap(0);
    CameraController& camera = PlaceTouringCamera(true);
    FinishTour(camera);
    ASSERT_FALSE(camera.isfirstRun);
    EXPECT_EQ(ShownSteps(), std::vector<int>{0}) << "look around";
    Drag(false, {600, 300}, {640, 320});
    EXPECT_EQ(ShownSteps(), std::vector<int>{1}) << "zoom";
    Scroll(0.1f);
    EXPECT_EQ(ShownSteps(), (std::vector<int>{2, 5})) << "build, and the money";
    shop->CloseExampleUI();  // as the first purchase does
    EXPECT_EQ(ShownSteps(), std::vector<int>{3}) << "start the wave";
    startWave->onClick.Invoke();
    EXPECT_EQ(ShownSteps(), std::vector<int>{4}) << "upgrade";
    nodePanel->Upgrade();
    EXPECT_EQ(ShownSteps(), std::vector<int>{6}) << "well done";
    tutorial.closeButtons.back()->onClick.Invoke();
    EXPECT_TRUE(ShownSteps().empty());
    EXPECT_FALSE(Level_Info::instance->Tutorial);
}

// Skipping at the first step hides it, and no pan, zoom, purchase, wave or upgrade opens another;
// neither do the flight's last steps, which end one after another during the second after the
// camera is handed over.
struct SkipCase {
    const char* name;
    bool atTheHandOver;  // else once the end-of-tour hint has gone
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class CameraGuidesSkipTest : public CameraGuidesTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(CameraGuidesSkipTest, SkippingEndsTheTutorialForGood) {
    PlaceMap(0);
    CameraController& camera = PlaceTouringCamera(true);
    if (GetParam().atTheHandOver)
        for (int frame = 0; frame < 900 && camera.isfirstRun; ++frame) Frame();
    else
        FinishTour(camera);
    ASSERT_EQ(ShownSteps(), std::vector<int>{0});
    tutorial.closeButtons.front()->onClick.Invoke();
    EXPECT_TRUE(ShownSteps().empty());
    EXPECT_FALSE(Level_Info::instance->Tutorial);

    Frame(60);
    EXPECT_TRUE(ShownSteps().empty()) << "the flight's last steps open nothing";
    Drag(false, {600, 300}, {640, 320});
    Scroll(0.1f);
    shop->CloseExampleUI();
    startWave->onClick.Invoke();
    nodePanel->Upgrade();
    EXPECT_TRUE(ShownSteps().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraGuidesSkipTest,
                         ::testing::Values(SkipCase{"AfterReading", false}, SkipCase{"AtTheHandOver", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraGuidesTest, ALevelWithoutTutorialHasNoSteps) {
    PlaceMap(0);
    CameraController& camera = PlaceTouringCamera(false);
    FinishTour(camera);
    EXPECT_TRUE(tutorial.steps.empty());
    EXPECT_TRUE(camera.tutorialUI.empty());
    EXPECT_TRUE(shop->exampleUI.empty());
    EXPECT_TRUE(nodePanel->tutorialUI.empty());
    EXPECT_EQ(GameObject::Find("TutorialLook"), nullptr);
}

}  // namespace
