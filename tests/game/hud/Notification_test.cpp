// The notification banner: display times, one show per text, the warning colour of money
// messages, and a banner switched off while it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

// The fixture builds a banner and keeps a log of what it shows, and most tests judge the banner by
// that log or by its queue. Queue adds a text and RunFor steps the frames; both call Record, which
// turns the lock and the front of the queue into Shown entries with a start and an end. This works
// because a text stays at the front of the queue while it is up and leaves it when its time is
// over.
constexpr Color kNormal{0.1f, 0.2f, 0.3f, 1.0f};
constexpr Color kWarning{0.9f, 0.1f, 0.1f, 1.0f};
// A removal lands on the first frame after its time; the next text shows within one poll.
constexpr double kFrame = 1.0 / 30.0;
constexpr double kPoll = 0.1;

// One showing of one text. The end stays at -1 while the text is up, and Record takes a negative
// end to mean that the showing is still open.
struct Shown {
    std::string text;
    double start = 0.0;
    double end = -1.0;
    double duration() const { return end - start; }
};

class NotificationTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // One test calls SetUp again inside its body, so entries from the previous round have to
        // be cleared here.
        shown.clear();
        GameObject* holder = GameObject::Create("Notification");
        background = holder->AddComponent<engine::Image>();
        label = GameObject::Create("NotificationText", &holder->transform())->AddComponent<engine::Text>();
        banner = holder->AddComponent<Notification>();
        banner->notificationText = label;
        banner->image = background;
        banner->colors = {kNormal, kWarning};
    }

    // Notes when the text on show changes or leaves the queue.
    void Record() {
        const double now = engine::Time::timeAsDouble();
        const std::vector<std::string>& queue = banner->notificationList;
        // The end is noted before a new start is looked for, so when one text replaces another
        // between two calls, the old entry closes first and the new one opens at the same time.
        if (!shown.empty() && shown.back().end < 0.0 && (queue.empty() || queue.front() != shown.back().text))
            shown.back().end = now;
        // The lock separates a text that is up from one that only waits at the front; without it a
        // showing would begin when the text was queued.
        if (banner->islock && !queue.empty() && (shown.empty() || shown.back().end >= 0.0)) {
            EXPECT_EQ(label->text, queue.front());
            shown.push_back({queue.front(), now});
        }
    }
    void Queue(const std::string& text, float seconds) {
        banner->ShowNotification(text, seconds);
        // Recording at once gives a text that goes up during the call its true start, not one a
        // frame late.
        Record();
    }
    void RunFor(double seconds) {
        // The loop waits for the clock to advance, so the paused test steps with Frame instead.
        // The small margin in the condition keeps rounding in the summed frame times from adding a
        // frame.
        const double until = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < until - 1e-9) {
            Frame();
            Record();
        }
    }
    Color BackgroundColour() const { return Color::FromVector4(background->color); }

    Notification* banner = nullptr;
    engine::Image* background = nullptr;
    engine::Text* label = nullptr;
    std::vector<Shown> shown;
};

TEST_F(NotificationTest, ATextShowsForTheTimeGivenWithTheLatestNewText) {
    struct Queued {
        const char* text;
        float seconds;
    };
    struct Case {
        const char* name;
        std::vector<Queued> whileFirstShows;  // queued 1 s after the first text
        float firstSeconds;
        std::vector<double> durations;        // of every text, in the order shown
    };
    // The display time is one value shared by the queue: a new text replaces it, and each showing
    // uses the value it finds when it starts. In the third row A starts with 3 s and keeps it, B
    // then sets 5 s and C sets 3 s, so B also shows for 3 s.
    const Case cases[] = {
        {"A 3 s, then B 5 s", {{"B", 5.0f}}, 3.0f, {3.0, 5.0}},
        {"A 5 s, then B 3 s", {{"B", 3.0f}}, 5.0f, {5.0, 3.0}},
        {"A 3 s, then B 5 s and C 3 s", {{"B", 5.0f}, {"C", 3.0f}}, 3.0f, {3.0, 3.0, 3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Queue("A", c.firstSeconds);
        RunFor(1.0);
        for (const Queued& q : c.whileFirstShows) Queue(q.text, q.seconds);
        // The longest row needs 9 s of showing, three texts at 3 s, and 1 s has already run, so 14
        // s leaves ample room for the polls between texts.
        RunFor(14.0);
        ASSERT_EQ(shown.size(), c.durations.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(shown[i].text);
            EXPECT_EQ(shown[i].text, std::string(1, static_cast<char>('A' + i))) << "texts show in queue order";
            ASSERT_GE(shown[i].end, 0.0) << "every text is taken down";
            EXPECT_GE(shown[i].duration(), c.durations[i] - 1e-6);
            EXPECT_LE(shown[i].duration(), c.durations[i] + kFrame + 1e-6);
            if (i > 0) {
                // The allowed gap is one poll and two frames, 0.1 + 2 / 30, or about 0.17 s.
                EXPECT_LE(shown[i].start - shown[i - 1].end, kPoll + 2 * kFrame);
            }
        }
        EXPECT_TRUE(banner->notificationList.empty());
        EXPECT_FALSE(banner->islock);
    }
}

TEST_F(NotificationTest, AnEqualTextAlreadyQueuedIsDroppedAndKeepsTheDisplayTime) {
    Queue("Not enough Money to Build Turret", 3.0f);
    Queue("Not enough Money to Build Turret", 3.0f);
    Queue("Not enough Money to Build Turret", 10.0f);
    EXPECT_EQ(banner->notificationList.size(), 1u);
    EXPECT_EQ(banner->notificationTime, 3.0f) << "a dropped text leaves the display time alone";
    RunFor(1.0);
    // The first text is still up after one second and so still in the queue, which means that this
    // equal text is dropped as well.
    Queue("Not enough Money to Build Turret", 3.0f);
    RunFor(6.0);
    ASSERT_EQ(shown.size(), 1u) << "shown once";
    EXPECT_NEAR(shown[0].duration(), 3.0, kFrame + 1e-6);
    EXPECT_TRUE(banner->notificationList.empty());
}

TEST_F(NotificationTest, MoneyMessagesShowOnTheWarningColourAndTheNextTextOnTheNormalOne) {
    struct Case {
        const char* text;
        bool warning;
    };
    const Case cases[] = {
        {"Not enough Money to Build Turret", true},
        {"Path Block location has changed.", false},
        {"Not enough Money to Upgrade Turret", true},
        {"Not enough Money to Upgrade Effect", true},
        {"Not enough Money to add new turret limit", true},
        {"Turret Limit Reached", false},
        {"not enough money to build turret", false},  // only the exact texts warn
        {"Not enough Money to Build Turret ", false},
    };
    for (const Case& c : cases) Queue(c.text, 1.0f);
    std::size_t checked = 0;
    // The limit is 12 s of frames. Eight texts at one second each, with their short gaps, fit into
    // that, and the loop ends early once the last one has been checked.
    for (int frame = 0; frame < 30 * 12 && checked < std::size(cases); ++frame) {
        if (banner->islock && label->text == cases[checked].text) {
            SCOPED_TRACE(cases[checked].text);
            EXPECT_EQ(BackgroundColour(), cases[checked].warning ? kWarning : kNormal);
            ++checked;
        }
        Frame();
    }
    EXPECT_EQ(checked, std::size(cases));
    // The last text may have been checked on the frame it went up, so its one second has to run
    // out first.
    engine->RunFor(1.5);
    EXPECT_EQ(BackgroundColour(), kNormal) << "taking a text down restores the normal colour";
}

TEST_F(NotificationTest, APausedGameHoldsTheTextUp) {
    Queue("Core health increased.", 4.0f);
    engine::Time::SetTimeScale(0.0f);
    // Six seconds' worth of frames at 30 a second is more than the four seconds asked for, so a
    // timer that counted frames would take the text down here.
    Frame(30 * 6);
    EXPECT_TRUE(banner->islock);
    EXPECT_EQ(banner->notificationList.size(), 1u);
    engine::Time::SetTimeScale(1.0f);
    // The pause used up none of the display time, so the full four seconds are still to run, with
    // 0.2 s to spare for the removal.
    RunFor(4.2);
    EXPECT_TRUE(banner->notificationList.empty());
}

TEST_F(NotificationTest, ABannerSwitchedOffWhileItShowsShowsTheTextAgainWhenBack) {
    Queue("Path Block location has changed.", 5.0f);
    Queue("Turret Limit Reached", 3.0f);
    RunFor(1.0);
    banner->gameObject().SetActive(false);
    // Seven seconds is more than the first text had left, so a timer that ran on while the object
    // was off would have emptied at least one place in the queue.
    RunFor(7.0);
    EXPECT_EQ(banner->notificationList.size(), 2u) << "nothing is taken down while the banner is off";
    banner->gameObject().SetActive(true);
    // Both texts still have to be shown, and even at 5 s and 3 s they take 8 s, which fits into
    // the ten.
    RunFor(10.0);
    EXPECT_TRUE(banner->notificationList.empty()) << "the queue goes on instead of staying blocked";
    EXPECT_FALSE(banner->islock);
}

TEST_F(NotificationTest, ANotANumberDisplayTimeIsLoggedAndTheTextStillGoesAway) {
    // Comparisons with NaN are false, so a wait for that many seconds might not end. The banner
    // must use 3 s instead, and the 3.5 s run below covers it.
    Queue("Core health increased.", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a number of seconds"));
    EXPECT_EQ(banner->notificationTime, 3.0f);
    RunFor(3.5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].duration(), 3.0, kFrame + 1e-6);
}

TEST_F(NotificationTest, ASecondBannerStaysUnregistered) {
    // No frame runs in this test, so the instance is settled as soon as a component is added. The
    // fixture's banner took it in SetUp, and the second one must not replace it.
    auto* second = GameObject::Create("Notification (1)")->AddComponent<Notification>();
    EXPECT_EQ(Notification::instance.Get(), banner);
    EXPECT_NE(Notification::instance.Get(), second);
}

}  // namespace
