// Sliders, toggles, images and widget events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::InputFeed;
using engine::Rect;
using engine::Slider;
using engine::Toggle;
using engine::GameObject;
using engine::Vector2;

// Exercises sliders, toggles, images and the event type they report through. Each widget test puts
// one control on the fixture's canvas, then changes it by setter or by pointer input. Setters act
// at once, while taps and drags need frames before the result can be read. Listeners that record
// into a local list show both what was told and when a control kept quiet. The last test uses an
// event alone, without a widget.
class WidgetsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = uitest::MakeCanvas("Menu");
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(WidgetsTest, SliderValuesAreClampedAndRoundedWhenWhole) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float expected;
    };
    // Whole sliders round, so 3.6 gives 4, and 12 is clamped to the top of 0..10. With the ends
    // reversed, 4 still lies between 10 and 0, while 11 is pulled back to 10.
    const Case cases[] = {
        {0, 10, true, 3.4f, 3}, {0, 10, true, 3.6f, 4}, {0, 10, true, 2.5f, 2},  // halves go to even
        {0, 10, true, 12, 10},  {0, 10, true, -2, 0},   {0, 1, false, 0.25f, 0.25f},
        {0, 1, false, 1.5f, 1}, {10, 0, false, 4, 4},   {10, 0, false, 11, 10},  // a reversed range
    };
    auto* slider = uitest::MakeWidget<Slider>("Volume", canvas->transform(), {0, 0});
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + " in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        slider->SetValueWithoutNotify(c.min);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        // Set again because the first call was still clamped to the previous case's range. Every
        // case thus starts at its own minimum, and clearing the list drops whatever the range
        // changes reported.
        slider->SetValueWithoutNotify(c.min);
        heard.clear();
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected);
        // An event is due only when the value moves. Setting -2 in 0..10 lands on 0, where the
        // slider already stood, so nothing is heard.
        EXPECT_EQ(heard, (c.expected == c.min ? std::vector<float>{} : std::vector<float>{c.expected}));
    }
}

TEST_F(WidgetsTest, SliderRangeChangesReclampAndBadNumbersAreRefused) {
    auto* slider = uitest::MakeWidget<Slider>("XP", canvas->transform(), {0, 0});
    slider->SetMaxValue(100);
    slider->SetValue(80);
    std::vector<float> heard;
    // Added after the value is 80, so the list starts with the drop to 50 that the smaller maximum
    // forces.
    slider->onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    slider->SetMaxValue(50);
    EXPECT_EQ(slider->value(), 50);
    slider->SetWholeNumbers(true);  // 50 is whole already: nothing to tell
    // Neither NaN nor infinity may reach the slider: value and minimum keep what they had, and no
    // event follows.
    slider->SetValue(std::nanf(""));
    slider->SetMinValue(INFINITY);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(slider->minValue(), 0);
    EXPECT_EQ(heard, std::vector<float>{50});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Slider 'XP': value nan is not a finite number"));
}

TEST_F(WidgetsTest, DraggingTheSliderSetsTheValueFromThePointerAndMovesFillAndHandle) {
    // A 400-unit track centred on the 1280-wide screen: x from 440 to 840.
    auto* slider = uitest::MakeWidget<Slider>("Volume", canvas->transform(), {0, 0}, {400, 40});
    // With a size of zero, the fill's width comes entirely from the anchors that the slider moves.
    GameObject* fill = uitest::MakeElement("Fill", slider->transform(), {0, 0}, {0, 0});
    GameObject* handle = uitest::MakeElement("Handle", slider->transform(), {0, 0}, {20, 20});
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    InputFeed& feed = InputFeed::Current();

    // (541 - 440) / 400 is 25.25 percent, rounded to 25. The anchors are then expected at 0.25, so
    // they follow the rounded value and not the raw pointer.
    feed.FingerDown(0, {541, 360});
    Frame();
    EXPECT_EQ(slider->value(), 25);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.25f);

    feed.FingerMove(0, {1000, 200});  // past the end, and off the slider: still dragging it
    Frame();
    EXPECT_EQ(slider->value(), 100);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMax.x, 1.0f);

    // Now the value counts from the right end: (840 - 740) / 400 gives 25 again, and the fill
    // covers the track from 0.75 to its right end.
    slider->direction = engine::SliderDirection::RightToLeft;
    feed.FingerMove(0, {740, 360});
    Frame();
    EXPECT_EQ(slider->value(), 25);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.75f);

    // Ends the drag before the slider is switched off, so the tap that follows is a new press.
    feed.FingerUp(0, {740, 360});
    Frame();
    slider->interactable = false;
    feed.Tap({840, 360});
    Frame(2);
    EXPECT_EQ(slider->value(), 25);
}

TEST_F(WidgetsTest, ToggleClicksFlipItAndTellTheNewState) {
    auto* toggle = uitest::MakeWidget<Toggle>("DamageText", canvas->transform(), {0, 0});
    auto* mark = uitest::MakeElement("Check", toggle->transform(), {0, 0}, {20, 20})->AddComponent<engine::Image>();
    toggle->graphic = mark;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });

    // Fixes the starting state whatever the default is. The listener is already attached, so the
    // final list also shows that this call was silent.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark->enabled());
    toggle->SetIsOn(false);  // unchanged: nothing to tell
    InputFeed::Current().Tap(uitest::CenterOf(*toggle));
    Frame(2);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    InputFeed::Current().Tap(uitest::CenterOf(*toggle));
    Frame(2);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, ImageFillIsClampedAndPreserveAspectLetterboxesThePicture) {
    auto* image = uitest::MakeElement("Bar", canvas->transform(), {0, 0}, {400, 100})->AddComponent<engine::Image>();
    image->SetFillAmount(-0.2f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    image->SetFillAmount(0.4f);
    // NaN is ignored rather than clamped, so the 0.4 set before it remains.
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->fillAmount(), 0.4f);

    const Rect whole{440, 310, 400, 100};
    EXPECT_EQ(image->DrawRect(1.0f), whole);  // stretched while preserveAspect is off
    image->preserveAspect = true;
    struct Case {
        float aspect;
        Rect expected;
    };
    // The aspect is width over height. At 1 the height limits the picture to 100 x 100, moved in
    // by 150; at 8 the width limits it to 400 x 50, moved up by 25. An aspect of 0 describes no
    // shape, so the full rectangle is used.
    const Case cases[] = {{1.0f, {590, 310, 100, 100}}, {8.0f, {440, 335, 400, 50}}, {0.0f, whole}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        EXPECT_EQ(image->DrawRect(c.aspect), c.expected);
    }
}

TEST_F(WidgetsTest, UIEventListenersChangedDuringAnInvokeTakeEffectAfterIt) {
    engine::UIEvent<int> event;
    std::vector<std::string> calls;
    // Captured by reference because the first listener needs an id that is known only once the
    // second has been added.
    int second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The removed listener has not run yet and is skipped in this same invoke, while the one
        // added next has to wait for a later invoke.
        event.RemoveListener(second);
        event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    // The exception must end up in the log and not leave Invoke.
    event.AddListener([](int) { throw std::runtime_error("listener broke"); });

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener broke"));
    // The first, the throwing one and the one added during the invoke.
    EXPECT_EQ(event.listenerCount(), 3u);
    event.RemoveAllListeners();
    event.Invoke(2);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
