// What the camera shows on the screen during a campaign level's intro flight and the level 1
// tutorial, on a canvas of their own, all hidden until the camera (or the tutorial's own steps)
// shows them.
//
// The marker images, in the camera's order: [0] an arrow over the Core, [1] a ring with a
// zombie's head at the zombies' way in, [2] the end-of-tour hint "Tap a pad to build a turret",
// [3] a star at the bonus pad, [4] a barrier at a road that closes.
//
// The tutorial's steps, in the order a player meets them:
//   0 "Drag to look around the map"       opened by the camera when the tour ends,
//   1 "Pinch or scroll to zoom"           after the first pan,
//   2 "Tap a grey pad to build a turret"  and 5, a pointer at the money, after the first zoom,
//   3 "Tap Start Wave when you are ready" after the first turret is bought,
//   4 "Tap a turret to upgrade it"        when the first wave is started,
//   6 "Well done! ..." with "Got it"      after the first upgrade.
// Steps 0 to 4 have a "Skip" button that ends the tutorial.
#pragma once

#include <array>
#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class CameraController;
class Level_Info;
class NodeUI;
class ShopController;

namespace content {

struct CameraGuides {
    engine::GameObject* canvas = nullptr;
    std::array<engine::GameObject*, 5> images{};
};

// Builds the canvas "CameraGuides" with the five marker images and hands them to the camera's
// `Images`, with the height factor of the Core's marker.
CameraGuides PlaceCameraGuides(CameraController& camera);

// The parts of the scene that move the tutorial on; any may be null.
struct TutorialHooks {
    ShopController* shop = nullptr;
    NodeUI* nodePanel = nullptr;
    engine::Button* startWaveButton = nullptr;
};

struct TutorialSteps {
    // The seven steps above, in their numbers' order.
    std::vector<engine::GameObject*> steps;
    // The "Skip" buttons and the last step's "Got it".
    std::vector<engine::Button*> closeButtons;
};

// For a level that starts with a tutorial (its level information's `Tutorial` set; otherwise
// nothing is built): the seven steps on the guides' canvas. The camera gets steps 0 to 5 as its
// `tutorialUI` and step 0 as its `Tutorial`; the level information holds every step. The turret
// shop's first purchase hides the build hints and shows step 3; starting the first wave while
// step 3 shows moves on to step 4; the node panel's first upgrade moves from step 4 to step 6. A
// close button runs the level information's CloseTutorial and keeps the camera, the shop and the
// node panel from opening more steps.
TutorialSteps PlaceTutorial(const CameraGuides& guides, CameraController& camera, Level_Info& levelInfo,
                            const TutorialHooks& hooks);

}  // namespace content
