// The level-up analytics event: sent once with the player's name and the new level while someone
// is signed in, refused with its message while nobody is.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "engine/prefs/PlayerPrefs.h"
#include "game/online/AnalyticsEvents.h"
#include "tests/game/online/ExtrasFixture.h"

namespace {

using onlinetest::ExtrasTest;

// Compared with the logged text, so the two must be changed together.
constexpr const char* kRefused = "FirebaseEvents system is failed. User not found.";

struct LevelUpCase {
    const char* name;
    bool signedIn;
    int events;
    int refusals;
};

// gtest finds this overload through the namespace of the type and prints the case name; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const LevelUpCase& c, std::ostream* out) { *out << c.name; }

class LevelUpEventTest : public ExtrasTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelUpEventTest, ALevelUpSendsOneEventWhenSignedIn) {
    const LevelUpCase& c = GetParam();
    if (c.signedIn) doubles.auth->user = std::make_shared<services::AuthUser>(services::AuthUser{"uid-1", "Ada Lovelace", ""});
    engine::PlayerPrefs::SetInt("CoreXP", 1);
    // One point short of a level-up: the GetXP(1) below makes 1001, which is more than 1000.
    engine::PlayerPrefs::SetFloat("CoreCurrentXP", 1000.0f);  // level 1 needs 1000
    Core::GameManager* manager = MakeSession(Core::GameType::Survival, {MakeWave(5, 1, 2)});
    Frame();
    manager->GetXP(1);
    // The level rises whether or not someone is signed in; only the event depends on the user.
    // Checking this first rules out a missing level-up as the reason for a missing event.
    ASSERT_EQ(engine::PlayerPrefs::GetInt("CoreXP", 0), 2);
    ASSERT_EQ(doubles.analytics->events.size(), static_cast<std::size_t>(c.events));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, kRefused), c.refusals);
    // The signed-out case ends here, because front() on an empty list is undefined.
    if (c.events == 0) return;
    const auto& event = doubles.analytics->events.front();
    EXPECT_EQ(event.name, services::analytics_names::kEventLevelUp);
    ASSERT_EQ(event.parameters.size(), 2u);
    EXPECT_EQ(event.parameters[0].name, services::analytics_names::kParameterCharacter);
    EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "Ada Lovelace");
    EXPECT_EQ(event.parameters[1].name, services::analytics_names::kParameterLevel);
    // std::get throws if the value holds another type, so the level must be sent as a 64-bit
    // integer. It is the new level 2, not the old 1.
    EXPECT_EQ(std::get<std::int64_t>(event.parameters[1].value), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelUpEventTest,
                         ::testing::Values(LevelUpCase{"SignedIn", true, 1, 0}, LevelUpCase{"SignedOut", false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtrasTest, XpBelowTheThresholdSendsNoEvent) {
    // Someone is signed in, so the missing event can only be due to the threshold: 999 plus 1 is
    // 1000.
    doubles.auth->user = std::make_shared<services::AuthUser>(services::AuthUser{"uid-1", "Ada", ""});
    engine::PlayerPrefs::SetInt("CoreXP", 1);
    engine::PlayerPrefs::SetFloat("CoreCurrentXP", 999.0f);
    Core::GameManager* manager = MakeSession(Core::GameType::Survival, {MakeWave(5, 1, 2)});
    Frame();
    manager->GetXP(1);  // exactly 1000 is not more than the threshold
    EXPECT_TRUE(doubles.analytics->events.empty());
}

}  // namespace
