// The looks of the controls the player works: a button's face by its state, and the text entry's
// caret, as drawn on a real OpenGL context.
#include "backend/sdl_gl/UiControlLook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "tests/backend/sdl_gl/UiPainterFixture.h"

namespace {

using engine::Vector2;
using uipaint::GameObject;
using uipaint::UiPainterTest;

constexpr float kFace = 0.5f;  // the face's grey in its normal look

struct LookCase {
    const char* name;
    // Puts the button (centred on the screen at `centre`) into the state.
    std::function<void(engine::Button&, Vector2 centre)> enter;
    int shade;  // the face against its normal look: -1 darker, 0 the same, +1 lighter
};

class ButtonLookTest : public UiPainterTest, public testing::WithParamInterface<LookCase> {};

TEST_P(ButtonLookTest, TheFaceShowsTheButtonsState) {
    UITEST_OPEN(320, 180);
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeElement(canvas, "Panel", {0.0f, 0.0f}, {600.0f, 300.0f});
    engine::Image& face = MakeImage(panel, {0.0f, 0.0f}, {400.0f, 200.0f}, {kFace, kFace, kFace, 1.0f});
    auto* button = face.gameObject().AddComponent<engine::Button>();
    const Vector2 centre = face.rectTransform().screenRect().center();
    GetParam().enter(*button, centre);
    Frame();  // the input reaches the event system

    const int red = Snap().At(static_cast<int>(centre.x), static_cast<int>(centre.y)).r;
    const int normal = static_cast<int>(kFace * 255.0f + 0.5f);
    switch (GetParam().shade) {
        case -1: EXPECT_LT(red, normal - 20); break;
        case 0: EXPECT_NEAR(red, normal, 2); break;
        default: EXPECT_GT(red, normal + 10); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonLookTest,
    testing::Values(
        LookCase{"Normal", [](engine::Button&, Vector2) {}, 0},
        LookCase{"Disabled", [](engine::Button& b, Vector2) { b.interactable = false; }, -1},
        LookCase{"InAGroupThatIsNotInteractable",
                 [](engine::Button& b, Vector2) {
                     b.transform().parent()->gameObject().AddComponent<engine::CanvasGroup>()->interactable = false;
                 },
                 -1},
        LookCase{"HeldDown", [](engine::Button&, Vector2 c) { engine::InputFeed::Current().MouseDown(0, c); }, -1},
        LookCase{"MouseOver", [](engine::Button&, Vector2 c) { engine::InputFeed::Current().MouseMove(c); }, +1},
        LookCase{"MouseElsewhere",
                 [](engine::Button&, Vector2 c) { engine::InputFeed::Current().MouseMove(c + Vector2(150.0f, 0.0f)); },
                 0},
        LookCase{"SwitchedOffButtonKeepsItsFace", [](engine::Button& b, Vector2) { b.SetEnabled(false); }, 0}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(UiPainterTest, AButtonThatCannotBeUsedFadesItsCaption) {
    UITEST_OPEN(320, 180);
    GameObject& face = MakeImage(MakeCanvas(), {0.0f, 0.0f}, {500.0f, 200.0f}, {0.0f, 0.0f, 0.0f, 1.0f}).gameObject();
    auto* button = face.AddComponent<engine::Button>();
    MakeText(face, {0.0f, 0.0f}, {500.0f, 200.0f}, "Upgrade", 80, uipaint::kGreen);
    const auto brightest = [&] {
        const uipaint::Snapshot frame = Snap();
        int most = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) most = std::max(most, frame.At(x, y).g);
        return most;
    };
    EXPECT_GT(brightest(), 240);
    button->interactable = false;
    EXPECT_LT(brightest(), 200);
}

// ---- the text entry's caret ----------------------------------------------------------------

class CaretTest : public UiPainterTest {
protected:
    void MakeField() {
        GameObject& entry = MakeElement(MakeCanvas(), "Entry", {0.0f, 0.0f}, {800.0f, 120.0f});
        entry.AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 1.0f};
        field = entry.AddComponent<engine::InputField>();
        engine::Text& label = MakeText(entry, {0.0f, 0.0f}, {760.0f, 100.0f}, "", 60, uipaint::kGreen);
        label.alignment = engine::TextAnchor::MiddleLeft;
        field->textComponent = &label;
        field->SetText("Ada");
    }
    // The right-most lit column and the count of lit pixels.
    struct Lit {
        int rightmost = -1;
        int count = 0;
    };
    Lit Look() {
        const uipaint::Snapshot frame = Snap();
        Lit lit;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.At(x, y).g > 128) {
                    ++lit.count;
                    lit.rightmost = std::max(lit.rightmost, x);
                }
        return lit;
    }
    engine::InputField* field = nullptr;
};

TEST_F(CaretTest, AFocusedEntryShowsABlinkingCaretAfterItsText) {
    UITEST_OPEN(640, 360);
    MakeField();
    const Lit unfocused = Look();
    ASSERT_GT(unfocused.count, 0);
    field->ActivateInputField();

    const Lit shown = Look();
    EXPECT_GT(shown.count, unfocused.count) << "the caret shows at once";
    EXPECT_GT(shown.rightmost, unfocused.rightmost) << "after the last letter";
    EXPECT_LT(shown.rightmost, unfocused.rightmost + 12) << "right after it";
    engine->RunFrames(18, 1.0f / 30.0f);  // 0.6 s
    EXPECT_EQ(Look().count, unfocused.count) << "then it blinks off";
    engine->RunFrames(15, 1.0f / 30.0f);  // 1.1 s
    EXPECT_EQ(Look().count, shown.count) << "and on again";
    field->DeactivateInputField();
    EXPECT_EQ(Look().count, unfocused.count) << "an entry that is not focused has none";
}

}  // namespace
