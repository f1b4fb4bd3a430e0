// The local game service and analytics log: reports count only while authenticated, progress is
// kept across runs, callbacks wait for the main thread; events become JSON lines.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "services/analytics/LocalAnalytics.h"
#include "services/games/LocalGameService.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

// Takes LocalGameService and LocalAnalytics through short runs in the fixture's folder. A report
// changes the progress during the call, while its callback is queued for MainThreadQueue::Drain.
// WaitIdle lets background work end, so it has to come before a second service or a file stream
// looks at the folder.
class LocalGameServiceTest : public servicestest::ServicesTest {};

TEST_F(LocalGameServiceTest, ReportsCountOnlyAfterAuthenticationAndAreKept) {
    {
        services::LocalGameService games(folder.path());
        std::vector<bool> answers;
        const auto record = [&](bool ok) { answers.push_back(ok); };
        // Sent before Authenticate: this one is answered false and must not count.
        games.ReportProgress("kill_zombie", 100.0, record);
        games.Authenticate(record);
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        engine::MainThreadQueue::Drain();
        games.ReportProgress("kill_zombie", 100.0, record);
        games.ReportProgress("level_1", 40.0, record);
        games.ReportProgress("level_1", 10.0, record);  // progress never goes back
        games.ReportScore(120, "high_score", record);
        games.ReportScore(80, "high_score", record);
        games.WaitIdle();
        engine::MainThreadQueue::Drain();
        // The answers come in call order: false for the early report, true for the authentication,
        // then five for the later reports. The lower 10 percent and the lower score of 80 are
        // answered true as well, though they change nothing.
        EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, true, true, true}));
    }
    services::LocalGameService nextRun(folder.path());
    const auto achievements = nextRun.Achievements();
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_EQ(achievements[0].id, "kill_zombie");
    EXPECT_TRUE(achievements[0].unlocked);
    EXPECT_EQ(achievements[1].id, "level_1");
    EXPECT_DOUBLE_EQ(achievements[1].percent, 40.0);
    EXPECT_FALSE(achievements[1].unlocked);
    EXPECT_EQ(nextRun.BestScore("high_score"), 120);
}

TEST_F(LocalGameServiceTest, IncrementsAddStepsUpToTheWhole) {
    services::LocalGameService games(folder.path());
    games.Authenticate({});
    games.IncrementAchievement("kills", 3, 10, {});
    games.IncrementAchievement("kills", 3, 10, {});
    ASSERT_EQ(games.Achievements().size(), 1u);
    // Two increments of 3 steps out of 10 make 60 percent.
    EXPECT_DOUBLE_EQ(games.Achievements()[0].percent, 60.0);
    // 6 + 9 = 15 of 10 steps, held at 100 percent, which also unlocks the achievement.
    games.IncrementAchievement("kills", 9, 10, {});
    EXPECT_DOUBLE_EQ(games.Achievements()[0].percent, 100.0);
    EXPECT_TRUE(games.Achievements()[0].unlocked);
    games.WaitIdle();
}

TEST_F(LocalGameServiceTest, AFailedAuthenticationKeepsReportsOff) {
    services::LocalGameService games(folder.path());
    games.FailNextAuthentication();
    // Starts as true, so that a callback that never ran cannot pass for a refusal.
    bool answer = true;
    games.Authenticate([&](bool ok) { answer = ok; });
    engine::MainThreadQueue::Drain();
    EXPECT_FALSE(answer);
    EXPECT_FALSE(games.IsAuthenticated());
}

TEST_F(LocalGameServiceTest, AnalyticsEventsAreJsonLinesOnlyWhileCollectionIsOn) {
    services::LocalAnalytics analytics(folder.path());
    analytics.LogEvent("dropped", {});
    analytics.SetAnalyticsCollectionEnabled(true);
    // 0xFF is not valid UTF-8, and nlohmann's dump throws on such text by default; the line must
    // still be written in a form that parses.
    analytics.LogEvent(services::analytics_names::kEventLevelUp,
                       {{std::string(services::analytics_names::kParameterCharacter), std::string("Ada \xff")},
                        {std::string(services::analytics_names::kParameterLevel), std::int64_t{5}}});
    analytics.WaitIdle();
    std::ifstream file(analytics.file());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    // One line only: the event logged before collection was switched on is not held back for
    // later.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_up");
    // The parameters form an array, so the order they were given in can be checked by index.
    EXPECT_EQ(lines[0]["params"][0]["name"], "character");
    EXPECT_EQ(lines[0]["params"][1]["name"], "level");
    EXPECT_EQ(lines[0]["params"][1]["value"], 5);
}

}  // namespace
