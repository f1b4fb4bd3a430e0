// The update prompt: a newer published version opens it on a Google Play build; equal versions,
// other stores, cached or default settings, an unreadable published version and a missing network
// leave it closed. Versions compare part by part.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "game/online/RemoteConfigUpdate.h"
#include "game/online/VersionNumber.h"
#include "game/shell/GoogleAdsManager.h"
#include "tests/game/online/ExtrasFixture.h"

namespace {

using onlinetest::ExtrasTest;
using services::ConfigSource;

// Sets up a remote configuration double and an ads manager carrying the store, lets the prompt
// component run past its half-second delay, and then checks the prompt, the version text, the log
// and the number of fetches. The version text starts as kUntouched, which separates a response
// that was ignored from one that was read but offered no update. The remaining tests check version
// parsing and ordering directly, without a scene, except the last, which covers removing the
// component after its fetch.
constexpr const char* kUntouched = "untouched";

// Whether the prompt opens and what the text shows are separate expectations, because the text can
// be filled in while the prompt stays closed.
struct PromptCase {
    const char* name;
    const char* running;
    std::optional<std::string> remote;  // the "UpdateStr" setting; none when missing
    ConfigSource source;
    AdMobType store;
    bool online;
    bool opens;
    const char* shownVersion;
    bool warns = false;  // a published version that cannot be read is logged
};

// Googletest finds this by argument lookup and prints the case's name in failures instead of the
// struct's bytes.
void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

class UpdatePromptTest : public ExtrasTest, public ::testing::WithParamInterface<PromptCase> {
protected:
    // Reachability is static, so the offline case has to put it back for the tests that follow.
    // This also runs when an assertion has failed.
    void TearDown() override {
        engine::Application::SetNetworkReachable(true);
        ExtrasTest::TearDown();
    }
};

TEST_P(UpdatePromptTest, OpensOnlyForANewerVersionFromTheService) {
    const PromptCase& c = GetParam();
    engine::Application::SetNetworkReachable(c.online);
    doubles.remoteConfig->source = c.source;
    // A missing setting leaves the key out altogether, which is different from an empty text.
    if (c.remote) doubles.remoteConfig->settings["UpdateStr"] = *c.remote;
    // The store is read from this component, so it has to be in the scene before the prompt runs.
    engine::GameObject::Create("GoogleAdsManager")->AddComponent<GoogleAdsManager>()->admob = c.store;
    engine::GameObject* prompt = engine::GameObject::Create("UpdatePrompt");
    auto* versionText = engine::GameObject::Create("NewVersionText")->AddComponent<engine::Text>();
    versionText->text = kUntouched;
    auto* update = engine::GameObject::Create("RemoteConfigUpdate")->AddComponent<RemoteConfigUpdate>();
    update->popUpTransform = prompt;
    update->newVersionText = versionText;
    update->runningVersionText = c.running;

    Frame();
    EXPECT_FALSE(prompt->activeSelf()) << "hidden at scene start";
    // The two runs lie on either side of the delay: about 0.4 seconds is too early, and about 0.6
    // is past it.
    engine->RunFor(0.4);
    EXPECT_EQ(doubles.remoteConfig->fetches, 0) << "the fetch waits half a second";
    engine->RunFor(0.2);

    EXPECT_EQ(doubles.remoteConfig->fetches, c.online ? 1 : 0);
    EXPECT_EQ(prompt->activeSelf(), c.opens);
    EXPECT_EQ(versionText->text, c.shownVersion);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Update is avaitable"), c.opens ? 1 : 0);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "cannot be read; no update is offered"), c.warns);
}

constexpr auto kPlay = AdMobType::GooglePlayStore;

// Another store, a cached response and defaults leave the text untouched, so they are turned away
// before the version is shown. Equal and older versions do show it: 1.3 against 1.3 fills in "1.3"
// and stays closed. A missing setting shows "0", which is older than 1.2. Texts that cannot be
// parsed, "+2" among them, show nothing and log a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdatePromptTest,
    ::testing::Values(
        PromptCase{"OlderRunningVersionOffers", "1.2", "1.3", ConfigSource::Remote, kPlay, true, true, "1.3"},
        PromptCase{"EqualVersionDoesNot", "1.3", "1.3", ConfigSource::Remote, kPlay, true, false, "1.3"},
        PromptCase{"NewerRunningVersionDoesNot", "1.4", "1.3", ConfigSource::Remote, kPlay, true, false, "1.3"},
        PromptCase{"AnotherStoreDoesNot", "1.2", "1.3", ConfigSource::Remote, AdMobType::GalaxyStore, true, false, kUntouched},
        PromptCase{"CachedResponseDoesNot", "1.2", "1.3", ConfigSource::Cache, kPlay, true, false, kUntouched},
        PromptCase{"DefaultsDoNot", "1.2", "1.3", ConfigSource::Defaults, kPlay, true, false, kUntouched},
        PromptCase{"MissingSettingDoesNot", "1.2", std::nullopt, ConfigSource::Remote, kPlay, true, false, "0"},
        PromptCase{"NewerPatchOffers", "0.1.0", "0.1.1", ConfigSource::Remote, kPlay, true, true, "0.1.1"},
        PromptCase{"MissingPartsCountAsZero", "0.1.0", "0.1", ConfigSource::Remote, kPlay, true, false, "0.1"},
        PromptCase{"TenIsNewerThanNine", "1.9", "1.10", ConfigSource::Remote, kPlay, true, true, "1.10"},
        PromptCase{"NineIsOlderThanTen", "1.10", "1.9", ConfigSource::Remote, kPlay, true, false, "1.9"},
        PromptCase{"UnreadablePublishedVersionDoesNot", "0.1.0", "beta", ConfigSource::Remote, kPlay, true, false, kUntouched, true},
        PromptCase{"SignedPublishedVersionDoesNot", "0.1.0", "+2", ConfigSource::Remote, kPlay, true, false, kUntouched, true},
        PromptCase{"OfflineFetchesNothing", "1.2", "1.3", ConfigSource::Remote, kPlay, false, false, kUntouched}),
    [](const auto& info) { return std::string(info.param.name); });

struct VersionCase {
    const char* name;
    const char* older;
    const char* newer;
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.name; }

class VersionOrderTest : public ::testing::TestWithParam<VersionCase> {};

// The comparison is checked from both sides, so an operator that ignored the order of its operands
// would fail.
TEST_P(VersionOrderTest, ComparesPartByPart) {
    const std::optional<VersionNumber> older = VersionNumber::Parse(GetParam().older);
    const std::optional<VersionNumber> newer = VersionNumber::Parse(GetParam().newer);
    // Stops the test here when a text does not parse, since the lines below dereference both
    // values.
    ASSERT_TRUE(older && newer);
    EXPECT_LT(*older, *newer);
    EXPECT_GT(*newer, *older);
    EXPECT_NE(*older, *newer);
}

// Parts are whole numbers, not decimals: 1.10 follows 1.9 because 10 is greater than 9. The first
// difference decides, so 0.99.99 comes before 1. In 1.2 against 1.2.1 the missing third part
// counts as 0, which is less than 1.
INSTANTIATE_TEST_SUITE_P(Cases, VersionOrderTest,
                         ::testing::Values(VersionCase{"Patch", "0.1.0", "0.1.1"}, VersionCase{"Minor", "0.1.1", "0.2"},
                                           VersionCase{"OneDecimal", "1.2", "1.3"}, VersionCase{"TenAfterNine", "1.9", "1.10"},
                                           VersionCase{"Major", "0.99.99", "1"}, VersionCase{"ExtraPart", "1.2", "1.2.1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VersionNumberTest, EqualVersionsMayDifferInTrailingZeros) {
    // A missing part equals an explicit zero, so 0.2 and 0.2.0 are the same version. White space
    // around the text is ignored.
    for (const auto& [a, b] : {std::pair{"1.3", "1.3"}, std::pair{"0.2", "0.2.0"}, std::pair{" 1.3\t", "1.3"}}) {
        const std::optional<VersionNumber> left = VersionNumber::Parse(a);
        const std::optional<VersionNumber> right = VersionNumber::Parse(b);
        // The pair is printed because a loop has no case name to show which one failed.
        ASSERT_TRUE(left && right) << a << " / " << b;
        EXPECT_EQ(*left, *right) << a << " / " << b;
    }
}

struct UnreadableCase {
    const char* name;
    const char* text;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableVersionTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableVersionTest, IsRefused) { EXPECT_FALSE(VersionNumber::Parse(GetParam().text).has_value()); }

// Several of these would pass a general number parser, such as "-1.5", ".5" and "1.3e1", so the
// parts have to be read as digits only. The huge part is beyond 64 bits and must be refused, not
// wrapped or cut to a maximum. Space is allowed around a version but not inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableVersionTest,
    ::testing::Values(UnreadableCase{"Empty", ""}, UnreadableCase{"Words", "beta"}, UnreadableCase{"EmptyPart", "1..2"},
                      UnreadableCase{"LeadingDot", ".5"}, UnreadableCase{"TrailingDot", "1."},
                      UnreadableCase{"Sign", "-1.5"}, UnreadableCase{"Exponent", "1.3e1"},
                      UnreadableCase{"DecimalComma", "1,5"}, UnreadableCase{"Suffix", "1.2-beta"},
                      UnreadableCase{"HugePart", "1.99999999999999999999"}, UnreadableCase{"SpaceInside", "1. 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The component subscribes for its fetch, so it must unsubscribe when destroyed. The notification
// is then raised by hand, as a late response would do, and must find no handler that leads into
// the destroyed object.
TEST_F(ExtrasTest, NoNotificationReachesAPromptThatIsGone) {
    auto* update = engine::GameObject::Create("RemoteConfigUpdate")->AddComponent<RemoteConfigUpdate>();
    engine->RunFor(0.6);
    ASSERT_EQ(doubles.remoteConfig->fetchCompleted().HandlerCount(), 1u);
    engine::Object::Destroy(&update->gameObject());
    Frame();
    EXPECT_EQ(doubles.remoteConfig->fetchCompleted().HandlerCount(), 0u);
    doubles.remoteConfig->fetchCompleted().Raise(services::ConfigResponse{ConfigSource::Remote, {}});
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Update is avaitable"), 0);
}

}  // namespace
