// Taps on widgets: clicks, the hand-over to the world, hidden and unusable widgets, which of
// overlapping widgets takes the tap, and press/release pairing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Button;
using engine::EventSystem;
using engine::GameObject;
using engine::InputFeed;
using engine::Vector2;

// One event handed over to the world. The defaulted comparison lets a test compare the whole
// recorded list at once, including its order.
struct WorldCall {
    int pointerId;
    Vector2 position;
    bool press;
    friend bool operator==(const WorldCall&, const WorldCall&) = default;
};

// A HUD canvas with one button in the middle of the screen, plus two listeners: clicks counts what
// the button took, and world records what was handed on. Most checks below come down to which of
// the two changed.
class EventSystemTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = uitest::MakeCanvas("HUD");
        button = uitest::MakeWidget<Button>("Start", canvas->transform(), {0, 0});
        button->onClick.AddListener([this] { ++clicks; });
        EventSystem::current().onWorldPointer.AddListener(
            [this](int id, Vector2 at, bool press) { world.push_back({id, at, press}); });
    }
    // For tests that run several cases. The fixture object lives on between them, so the counters
    // are reset by hand, while SetUp builds a new canvas and button. Pointers to widgets taken
    // before the call must not be used after it.
    void Restart() {
        TearDown();
        clicks = 0;
        world.clear();
        SetUp();
    }
    // A tap, then the two frames that show its press and its release.
    void TapAndSettle(Vector2 at) {
        InputFeed::Current().Tap(at);
        Frame(2);
    }

    // Plain pointers that own nothing. SetUp points them at new objects each time.
    engine::Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<WorldCall> world;
};

TEST_F(EventSystemTest, ATapOnAButtonClicksItAndNeverReachesTheWorld) {
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "finger" : "mouse");
        Restart();
        engine::Input::SetTouchSupported(touch);
        TapAndSettle(uitest::CenterOf(*button));
        EXPECT_EQ(clicks, 1);
        // Neither half of the tap may leak: a release without its press would also show up here.
        EXPECT_TRUE(world.empty());
    }
}

// A ball in the world straight ahead of the camera, with a receiver of world taps.
class Pad final : public engine::Component, public engine::PointerReceiver {
public:
    // Kept in the order of the calls, so a test can check that the release is reported before the
    // click.
    std::vector<std::string> heard;
    void OnMouseDown() override { heard.push_back("down"); }
    void OnMouseUp() override { heard.push_back("up"); }
    void OnMouseUpAsButton() override { heard.push_back("click"); }
};

TEST_F(EventSystemTest, AButtonKeepsItsTapFromTheWorldObjectBehindIt) {
    GameObject* eye = GameObject::Create("Main Camera");
    // The tag marks this as the camera that taps into the world are aimed through.
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    GameObject* ball = GameObject::Create("Pad");
    ball->transform().SetPosition({0, 0, 10});
    ball->AddComponent<engine::SphereCollider>()->radius = 2.0f;
    Pad* pad = ball->AddComponent<Pad>();
    // The button covers the screen centre, where the ball is; 80 pixels above it the ball is bare.
    ASSERT_EQ(uitest::CenterOf(*button), Vector2(640, 360));

    TapAndSettle({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pad->heard.empty());
    TapAndSettle({640, 440});
    EXPECT_EQ(clicks, 1);
    // Exactly one set of calls after two taps, so the tap on the button left nothing behind for
    // the ball.
    EXPECT_EQ(pad->heard, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, ATapOutsideEveryWidgetGoesToTheWorldAsPressThenRelease) {
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "finger" : "mouse");
        Restart();
        engine::Input::SetTouchSupported(touch);
        const Vector2 ground(50, 50);
        // The first finger has id 0, and the mouse is reported as -1.
        const int pointer = touch ? 0 : -1;
        TapAndSettle(ground);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(world, (std::vector<WorldCall>{{pointer, ground, true}, {pointer, ground, false}}));
    }
}

TEST_F(EventSystemTest, HiddenWidgetsLetTheTapThroughAndUnusableOnesSwallowIt) {
    struct Case {
        const char* name;
        std::function<void(Button&, engine::Canvas&)> setup;
        bool reachesWorld;
    };
    // What stops a tap is the image. As long as it is shown and takes raycasts, an unusable or
    // disabled button still swallows the tap without a click. Once the image, its object or its
    // canvas is out of play, or the group lets raycasts through, the world gets the tap.
    const Case cases[] = {
        {"not interactable", [](Button& b, engine::Canvas&) { b.interactable = false; }, false},
        {"group not interactable",
         [](Button&, engine::Canvas& c) { c.gameObject().AddComponent<engine::CanvasGroup>()->interactable = false; },
         false},
        {"button component disabled", [](Button& b, engine::Canvas&) { b.SetEnabled(false); }, false},
        {"object inactive", [](Button& b, engine::Canvas&) { b.gameObject().SetActive(false); }, true},
        {"image disabled", [](Button& b, engine::Canvas&) { b.GetComponent<engine::Image>()->SetEnabled(false); }, true},
        {"image not a raycast target",
         [](Button& b, engine::Canvas&) { b.GetComponent<engine::Image>()->raycastTarget = false; }, true},
        {"group lets raycasts through",
         [](Button&, engine::Canvas& c) { c.gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; },
         true},
        {"canvas disabled", [](Button&, engine::Canvas& c) { c.SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Measured before the case changes anything, so the position comes from the visible,
        // working button even when the case then hides it.
        const Vector2 at = uitest::CenterOf(*button);
        c.setup(*button, *canvas);
        TapAndSettle(at);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(!world.empty(), c.reachesWorld);
    }
}

TEST_F(EventSystemTest, ALabelDoesNotTakeTapsButALabelOnAButtonLeavesItClickable) {
    // Child of the button and on the same centre, so this tap falls on the label and the button at
    // once.
    auto* label = uitest::MakeElement("Label", button->transform(), {0, 0}, {200, 80})->AddComponent<engine::Text>();
    label->text = "Start";
    auto* loose = uitest::MakeElement("Loose", canvas->transform(), {400, 0}, {200, 80})->AddComponent<engine::Text>();
    TapAndSettle(uitest::CenterOf(*label));
    TapAndSettle(uitest::CenterOf(*loose));
    EXPECT_EQ(clicks, 1);
    // Two entries for one tap: its press and its release. The tap on the button's label added
    // none.
    EXPECT_EQ(world.size(), 2u);  // the tap on the loose label went through
}

TEST_F(EventSystemTest, TheTopmostOfOverlappingWidgetsTakesTheTap) {
    struct Case {
        const char* name;
        // Built by a function because each Restart replaces the first button, and the other one
        // has to be attached to the current one.
        std::function<Button*(Button& first)> buildOther;  // the one expected to take the tap
    };
    const Case cases[] = {
        {"later sibling",
         [](Button& first) {
             // Same parent and added afterwards, so it lies on top. The shift of 20 pixels is
             // small enough that both still cover the first button's centre.
             return uitest::MakeWidget<Button>("Later", *first.transform().parent(), {20, 0});
         }},
        {"child over its parent",
         [](Button& first) { return uitest::MakeWidget<Button>("Child", first.transform(), {20, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Button* other = c.buildOther(*button);
        int otherClicks = 0;
        other->onClick.AddListener([&otherClicks] { ++otherClicks; });
        TapAndSettle(uitest::CenterOf(*button));  // inside both
        // Only the upper widget hears the tap. It isn't passed down to the one beneath, even when
        // that is its own parent.
        EXPECT_EQ(otherClicks, 1);
        EXPECT_EQ(clicks, 0);
        // Compared by object name, because the raycast may return another component of the same
        // object than the Button.
        EXPECT_EQ(EventSystem::current().RaycastTopmost(uitest::CenterOf(*button))->gameObject().name(),
                  other->gameObject().name());
    }
    // Between canvases the sorting order decides, not which canvas came later.
    Restart();
    // Made after the HUD but with order -1 against the HUD's 0. Had the newer canvas won, the
    // click would have gone to this button.
    auto* below = uitest::MakeWidget<Button>("Below", uitest::MakeCanvas("Back", -1)->transform(), {0, 0});
    int belowClicks = 0;
    below->onClick.AddListener([&belowClicks] { ++belowClicks; });
    TapAndSettle(uitest::CenterOf(*button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(EventSystemTest, AClickIsAReleaseOverTheWidgetThatTookThePress) {
    Button* other = uitest::MakeWidget<Button>("Other", canvas->transform(), {400, 0});
    int otherClicks = 0;
    other->onClick.AddListener([&otherClicks] { ++otherClicks; });
    InputFeed& feed = InputFeed::Current();
    const Vector2 on = uitest::CenterOf(*button);

    // The press belongs to the first button and the release happens over the second, so neither
    // has both halves of a click.
    feed.FingerDown(0, on);
    Frame();
    feed.FingerMove(0, uitest::CenterOf(*other));
    Frame();
    feed.FingerUp(0, uitest::CenterOf(*other));  // released over another button
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);

    // Where the finger went in between doesn't matter; the press and the release are both over the
    // button, and that makes the click.
    feed.FingerDown(0, on);
    Frame();
    feed.FingerMove(0, {10, 10});
    Frame();
    feed.FingerUp(0, on + Vector2(5, 5));  // wandered off and came back
    Frame();
    EXPECT_EQ(clicks, 1);

    feed.FingerDown(0, on);
    Frame();
    feed.FingerUp(0, {10, 10});  // released over nothing: no click, and not handed to the world
    Frame();
    EXPECT_EQ(clicks, 1);
    // Holds for all three gestures: once a widget has taken the press, the rest of that gesture
    // stays away from the world, wherever it ends.
    EXPECT_TRUE(world.empty());
}

TEST_F(EventSystemTest, IsPointerOverGameObjectFollowsEachPointer) {
    InputFeed& feed = InputFeed::Current();
    // Two fingers go down in the same frame, one on the button and one on bare ground, so the
    // answers must be kept apart by pointer id.
    feed.FingerDown(0, uitest::CenterOf(*button));
    feed.FingerDown(1, {10, 10});
    Frame();
    const EventSystem& events = EventSystem::current();
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
    EXPECT_FALSE(events.IsPointerOverGameObject(1));
    EXPECT_FALSE(events.IsPointerOverGameObject(7));   // not down
    EXPECT_TRUE(events.IsPointerOverGameObject(-1));   // the mouse follows the first finger
    button->gameObject().SetActive(false);
    // No frame has passed since the button was hidden, so the answer must follow the present state
    // and not one stored during the last frame.
    EXPECT_FALSE(events.IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, AHandlerThatFailsIsLoggedAndTheFrameGoesOn) {
    // Added after the counting listener from SetUp, which has therefore already run when this one
    // throws. The exception must end up in the log and not escape from Frame().
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    TapAndSettle(uitest::CenterOf(*button));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
}

// ---- what the interface's drawing reads ---------------------------------------------------

TEST_F(EventSystemTest, TheControlUnderAPointIsTheOneAPressThereWouldReach) {
    engine::GameObject* label = uitest::MakeElement("Caption", button->transform(), {0, 0}, {100, 40});
    auto* caption = label->AddComponent<engine::Text>();
    const EventSystem& events = EventSystem::current();
    // The label lies over the button at this point, but it is no control, so the lookup has to
    // give the button it sits on.
    EXPECT_EQ(events.ControlUnder(uitest::CenterOf(*caption)), button) << "through the label to its button";
    EXPECT_EQ(events.ControlUnder({10, 10}), nullptr);
    button->interactable = false;
    // Agrees with the taps above: a button that isn't interactable gives no click but still keeps
    // the press from the world.
    EXPECT_EQ(events.ControlUnder(uitest::CenterOf(*button)), button) << "an unusable control still takes the press";
}

TEST_F(EventSystemTest, AControlIsHeldDownFromThePressToTheRelease) {
    InputFeed& feed = InputFeed::Current();
    const EventSystem& events = EventSystem::current();
    feed.MouseDown(0, uitest::CenterOf(*button));
    Frame();
    EXPECT_TRUE(events.IsHeldDown(*button));
    // The pointer is no longer over the button, yet the held state depends on who took the press
    // and not on where the pointer is now.
    feed.MouseMove({10, 10});
    Frame();
    EXPECT_TRUE(events.IsHeldDown(*button)) << "dragged off, the press is still its";
    feed.MouseUp(0, {10, 10});
    Frame();
    // The release clears the state even though it happens away from the button.
    EXPECT_FALSE(events.IsHeldDown(*button));
}

TEST_F(EventSystemTest, CanvasesDrawByTheirOrderThenByCreation) {
    engine::Canvas* top = uitest::MakeCanvas("Pause", 10);
    // Created after the HUD and the pause canvas, yet drawn first, because a lower order goes
    // further back.
    engine::Canvas* back = uitest::MakeCanvas("Back", -1);
    engine::Canvas* later = uitest::MakeCanvas("Notes");  // order 0, like the HUD, made after it
    std::vector<engine::Canvas*> order;
    // The entries are references to canvases; taking the plain pointers lets the list be compared
    // by identity.
    for (const auto& entry : EventSystem::current().canvasesInDrawOrder()) order.push_back(entry.Get());
    // By order this is -1, 0, 0, 10. The tie at 0 is settled by age, so the HUD from SetUp comes
    // before the notes.
    EXPECT_EQ(order, (std::vector<engine::Canvas*>{back, canvas, later, top}));
    top->SetEnabled(false);
    // Three of the four remain, and the change shows at once, without a frame in between.
    EXPECT_EQ(EventSystem::current().canvasesInDrawOrder().size(), 3u) << "a disabled canvas leaves";
}

}  // namespace
