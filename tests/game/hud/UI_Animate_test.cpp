// The widget pulse and pages: the next button cycles the pages, the breathing scale turns at its
// limits.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/hud/UI_Animate.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::GameObject;

// Checks two separate behaviours of one widget: paging, where Next moves an index and shows the
// matching page, and breathing, where the scale changes a little each frame between two limits.
// Paging is checked straight after each call, while breathing is followed frame by frame. The
// widget has to start before either is used, so the tests add its pages first and then run a
// frame.
class UI_AnimateTest : public gametest::GameTest {
protected:
    UI_Animate* MakeWidget(int pages) {
        GameObject* root = GameObject::Create("Widget");
        auto* widget = root->AddComponent<UI_Animate>();
        for (int i = 0; i < pages; ++i)
            widget->CombinationList.emplace_back(GameObject::Create("Page" + std::to_string(i), &root->transform()));
        return widget;
    }
    static std::vector<bool> Shown(const UI_Animate& widget) {
        std::vector<bool> shown;
        for (const auto& page : widget.CombinationList) shown.push_back(page->activeSelf());
        return shown;
    }
};

TEST_F(UI_AnimateTest, NextCyclesThreePagesShowingOneAtATime) {
    UI_Animate* widget = MakeWidget(3);
    Frame();
    EXPECT_EQ(Shown(*widget), (std::vector<bool>{true, false, false})) << "page 0 at the start";
    // From page 0 the index goes 1, 2, then wraps to 0 and carries on, so the wrap is shown not to
    // leave it stuck.
    const int expected[] = {1, 2, 0, 1};
    for (int page : expected) {
        widget->Next();
        EXPECT_EQ(widget->next, page);
        std::vector<bool> only(3, false);
        only[static_cast<std::size_t>(page)] = true;
        EXPECT_EQ(Shown(*widget), only) << "page " << page;
    }
}

TEST_F(UI_AnimateTest, NextWithNoPagesStaysOnZero) {
    UI_Animate* widget = MakeWidget(0);
    Frame();
    // With an empty list there is nothing to wrap against, so the index must neither advance nor
    // be divided by the page count.
    widget->Next();
    widget->Next();
    EXPECT_EQ(widget->next, 0);
}

TEST_F(UI_AnimateTest, TheBreathGrowsToMaxLimitThenShrinksToMinLimit) {
    UI_Animate* widget = MakeWidget(0);
    engine::Transform& own = widget->transform();
    // The range from 1.0 to 1.2 takes 30 steps, which is why one direction lasts about a second.
    constexpr float kStep = 0.2f / 30.0f;  // x per frame of 1/30 s
    // Growing turns to shrinking on the frame a step reaches 1.2, which then steps back down at
    // once; shrinking turns to growing on the frame it reaches 1.0.
    struct Turn {
        bool toShrinking;
        double after;  // seconds from the previous turn
    };
    const Turn turns[] = {{true, 1.0}, {false, 1.0}, {true, 1.0}};
    int frames = 0;
    for (const Turn& turn : turns) {
        int framesToTurn = 0;
        // secontLock is true while the scale shrinks and firstLock is its opposite, so a change of
        // secontLock marks the turn.
        while (widget->secontLock != turn.toShrinking) {
            const float before = own.localScale().x;
            Frame();
            ++frames;
            ++framesToTurn;
            // Three turns need about 90 frames; the limit makes a breath that never turns fail
            // instead of looping for ever.
            ASSERT_LT(frames, 400) << "the breath never turned";
            const float x = own.localScale().x;
            if (widget->secontLock == turn.toShrinking && turn.toShrinking) {
                EXPECT_GE(before + kStep, 1.2f - 1e-4f) << "turns only once a step reaches the top";
                // One step up and one down cancel out, so the scale at the end of this frame
                // equals the one before it.
                EXPECT_NEAR(x, before, 1e-5f) << "the turning frame steps up and back down";
            } else if (widget->secontLock == turn.toShrinking) {
                EXPECT_LE(x, 1.0f + 1e-4f) << "turns only once the bottom is reached";
            } else {
                EXPECT_NEAR(x, before + (turn.toShrinking ? kStep : -kStep), 1e-5f);
            }
            EXPECT_LT(x, 1.2f);
            // The lower turn has no step back in the same frame, so the scale may end up to one
            // step below 1.0; the extra 1e-4 absorbs rounding.
            EXPECT_GE(x, 1.0f - kStep - 1e-4f);
        }
        // Adding up small float steps can reach a limit a frame early or late, hence two frames of
        // tolerance.
        EXPECT_NEAR(framesToTurn / 30.0, turn.after, 2.0 / 30.0);
        EXPECT_NE(widget->firstLock, widget->secontLock);
    }
    EXPECT_EQ(own.localScale().z, 1.0f) << "depth never breathes";
}

}  // namespace
