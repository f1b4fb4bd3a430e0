// The update prompt: a newer published version opens it on a Google Play build; equal versions,
// other stores, cached or default settings and a missing network leave it closed.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "game/online/RemoteConfigUpdate.h"
#include "game/shell/GoogleAdsManager.h"
#include "tests/game/online/ExtrasFixture.h"

namespace {

using onlinetest::ExtrasTest;
using services::ConfigSource;

constexpr const char* kUntouched = "untouched";

struct PromptCase {
    const char* name;
    const char* running;
    std::optional<std::string> remote;  // the "UpdateStr" setting; none when missing
    ConfigSource source;
    AdMobType store;
    bool online;
    bool opens;
    const char* shownVersion;
};

void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

class UpdatePromptTest : public ExtrasTest, public ::testing::WithParamInterface<PromptCase> {
protected:
    void TearDown() override {
        engine::Application::SetNetworkReachable(true);
        ExtrasTest::TearDown();
    }
};

TEST_P(UpdatePromptTest, OpensOnlyForANewerVersionFromTheService) {
    const PromptCase& c = GetParam();
    engine::Application::SetNetworkReachable(c.online);
    doubles.remoteConfig->source = c.source;
    if (c.remote) doubles.remoteConfig->settings["UpdateStr"] = *c.remote;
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
    engine->RunFor(0.4);
    EXPECT_EQ(doubles.remoteConfig->fetches, 0) << "the fetch waits half a second";
    engine->RunFor(0.2);

    EXPECT_EQ(doubles.remoteConfig->fetches, c.online ? 1 : 0);
    EXPECT_EQ(prompt->activeSelf(), c.opens);
    EXPECT_EQ(versionText->text, c.shownVersion);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Update is avaitable"), c.opens ? 1 : 0);
}

constexpr auto kPlay = AdMobType::GooglePlayStore;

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
        PromptCase{"ThreePartVersionCountsAsZero", "0.1.0", "0.1", ConfigSource::Remote, kPlay, true, true, "0.1"},
        PromptCase{"OfflineFetchesNothing", "1.2", "1.3", ConfigSource::Remote, kPlay, false, false, kUntouched}),
    [](const auto& info) { return std::string(info.param.name); });

struct VersionCase {
    const char* name;
    const char* text;
    float value;
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.name; }

class VersionTextTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, ReadsOneDecimalNumberOrZero) {
    EXPECT_EQ(RemoteConfigUpdate::ParseVersion(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionTextTest,
                         ::testing::Values(VersionCase{"Plain", "1.2", 1.2f}, VersionCase{"SpacesAround", " 1.5\t", 1.5f},
                                           VersionCase{"PlusSign", "+2", 2.0f}, VersionCase{"MinusSign", "-1.5", -1.5f},
                                           VersionCase{"Exponent", "1.3e1", 13.0f},
                                           VersionCase{"ThreeParts", "1.2.3", 0.0f},
                                           VersionCase{"DecimalComma", "1,5", 0.0f}, VersionCase{"Words", "beta", 0.0f},
                                           VersionCase{"Empty", "", 0.0f}, VersionCase{"TwoSigns", "+-1", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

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
