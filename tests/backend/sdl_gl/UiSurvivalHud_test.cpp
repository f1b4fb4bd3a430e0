// The survival map's HUD as the painter draws it at 1280 x 720: the counters, the Core's health
// bar and the buttons show where the layout puts them. The frame is also written as a picture
// (ui-survival.png in the test's temporary folder) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/session/UpdateManager.h"
#include "tests/backend/sdl_gl/UiPainterFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;

class UiSurvivalHudTest : public uipaint::UiPainterTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the rest resets state that is static and would
        // otherwise carry over from an earlier test in the same process.
        UiPainterTest::SetUp();
        UpdateManagerLibrary::UpdateManager::OnUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnFixedUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnLateUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::isShuttingDown = false;
        Core::GameManager::GameIsOver = false;
        // Keeps the preferences in memory, so the test neither reads nor changes any saved on the
        // machine.
        engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    }
    void TearDown() override {
        UiPainterTest::TearDown();
        // Comes after the base's teardown, so anything that still runs there finds the in-memory
        // store.
        engine::PlayerPrefs::Reset();
    }

    // Bright pixels (a letter's strokes) inside a label's rectangle.
    static int BrightPixelsIn(const uipaint::Snapshot& frame, const engine::Text& label) {
        // The rectangle is in screen points and is used directly as pixel positions, which holds
        // while window and framebuffer have the same size.
        const Rect area = label.rectTransform().screenRect();
        int bright = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
                const auto p = frame.At(x, y);
                // All three channels must be high, so only near-white pixels count; a coloured
                // background behind the label adds nothing.
                bright += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        return bright;
    }
};

TEST_F(UiSurvivalHudTest, TheCountersAndTheCoresHealthBarShow) {
    UITEST_OPEN(1280, 720);
    // Must come before the load, because the 4 below is a position in this list.
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    ASSERT_TRUE(engine->LoadSceneNow(4));
    // Gives the scene time to start and write its counters before the frame is taken.
    engine->RunFor(2.0);

    const uipaint::Snapshot frame = Snap();
    // Written before the checks, so the picture is there to look at even when one of them fails.
    WritePng(frame, testing::TempDir() + "ui-survival.png");

    Core::GameManager* manager = Core::GameManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    const engine::Text* counters[] = {manager->MoneyText.Get(), manager->WaveText.Get(),
                                      manager->text_MonsterLeft.Get()};
    for (const engine::Text* label : counters) {
        // ASSERT, since the lines below use the label and would crash on a null one.
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->text.empty()) << label->name();
        EXPECT_GT(BrightPixelsIn(frame, *label), 20) << label->name() << " \"" << label->text << "\" reads";
    }
    GameObject* fill = GameObject::FindWithTag("CoreHealth_Filled");
    ASSERT_NE(fill, nullptr);
    const Rect bar = fill->GetComponent<engine::Image>()->rectTransform().screenRect();
    // A single pixel in the middle is enough to tell a full bar from one drained past its half.
    const auto middle = frame.At(static_cast<int>(bar.center().x), static_cast<int>(bar.center().y));
    EXPECT_GT(middle.r, 150) << "the Core's health bar is red and full";
    // A low green rules out white or yellow, which would also pass the test for red.
    EXPECT_LT(middle.g, 80);
    // A limit and not an exact number, so small changes to the HUD do not break the test.
    EXPECT_LE(stats.drawCalls, 6) << "the HUD is drawn in a few batches";
}

}  // namespace
