// Remote settings from the data folder: a file gives remote values, a missing or damaged one the
// defaults; the fetch-completed notification comes before the fetch's continuation.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "services/remoteconfig/LocalRemoteConfig.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using servicestest::Await;
using services::ConfigSource;

// Drives the folder-backed settings through a whole fetch: a test may write the file, starts
// FetchAndActivate, waits for its task, then looks at the source or reads values through the
// getters. Tests that read values also drain the main-thread queue first.
class LocalRemoteConfigTest : public servicestest::ServicesTest {
protected:
    std::shared_ptr<services::LocalRemoteConfig> config = std::make_shared<services::LocalRemoteConfig>(folder.path());

    void WriteSettings(const char* text) {
        std::ofstream(folder.path() / services::LocalRemoteConfig::kFileName) << text;
    }
};

TEST_F(LocalRemoteConfigTest, AFileGivesRemoteValuesAfterTheNotification) {
    WriteSettings(R"({"UpdateStr": "1.3", "Ratio": 0.5, "List": [1]})");
    std::vector<std::string> events;
    // Subscribed before the fetch starts, so the notification cannot be missed and its place in
    // the event list is meaningful.
    config->fetchCompleted().Subscribe([&](const services::ConfigResponse& response) {
        events.push_back(response.source == ConfigSource::Remote ? "remote" : "other");
    });
    const auto fetch = config->FetchAndActivate({}, {});
    fetch.ContinueWith([&](const auto&) { events.push_back("continued"); });
    EXPECT_EQ(config->GetText("UpdateStr"), std::nullopt) << "active before the fetch ended";
    ASSERT_TRUE(Await(fetch));
    // Runs what is still queued for the main thread, so both events are recorded before their
    // order is compared.
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(events, (std::vector<std::string>{"remote", "continued"}));
    // The file holds this value as text, and the number getter converts it. The list below has no
    // text form and reads as absent.
    EXPECT_DOUBLE_EQ(config->GetDouble("UpdateStr"), 1.3);
    EXPECT_DOUBLE_EQ(config->GetDouble("Ratio"), 0.5);
    EXPECT_EQ(config->GetText("List"), std::nullopt);
    EXPECT_DOUBLE_EQ(config->GetDouble("Missing", 7.0), 7.0);
}

TEST_F(LocalRemoteConfigTest, MissingFileGivesDefaultsQuietly) {
    const auto fetch = config->FetchAndActivate({}, {});
    ASSERT_TRUE(Await(fetch));
    EXPECT_EQ(fetch.Result().source, ConfigSource::Defaults);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Remote settings"));
}

TEST_F(LocalRemoteConfigTest, DamagedFileGivesDefaultsAndAnErrorLine) {
    // Without the surrounding braces this is a JSON string with leftovers behind it, not an
    // object.
    WriteSettings("\"UpdateStr\": 1.3");
    const auto fetch = config->FetchAndActivate({}, {});
    ASSERT_TRUE(Await(fetch));
    EXPECT_EQ(fetch.Result().source, ConfigSource::Defaults);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged"));
}

TEST_F(LocalRemoteConfigTest, TextThatIsNotOneNumberReadsAsTheFallback) {
    // The whole text must be one number: "1.2.3" begins like one but has a rest, while blanks
    // around 2.5 do no harm. 1e400 is beyond the range of a double and gives the fallback instead
    // of infinity.
    WriteSettings(R"({"A": "1.2.3", "B": "abc", "C": " 2.5 ", "D": "1e400"})");
    ASSERT_TRUE(Await(config->FetchAndActivate({}, {})));
    engine::MainThreadQueue::Drain();
    EXPECT_DOUBLE_EQ(config->GetDouble("A", -1), -1);
    EXPECT_DOUBLE_EQ(config->GetDouble("B", -1), -1);
    EXPECT_DOUBLE_EQ(config->GetDouble("C", -1), 2.5);
    EXPECT_DOUBLE_EQ(config->GetDouble("D", -1), -1);
}

}  // namespace
