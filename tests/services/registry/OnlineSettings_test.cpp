// online.json: which backends a run gets. Missing means local; a damaged file is reported and the
// local backends still run.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"

#include "services/registry/OnlineSettings.h"
#include "services/registry/ServiceChoice.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

// Checks the choice of backend at three levels: the loader reading a file, the parser given text
// directly, and the chooser that turns settings into a set of services. Settings that cannot be
// used must end at the local backend with a problem text or a log line, not with a failure. The
// last test looks the chosen set up through a running engine.
struct SettingsCase {
    const char* name;
    const char* text;  // null: no file
    services::BackendKind backend;
    bool damaged;
};

// The shared fixture is not parameterised itself, so the row type comes in through
// WithParamInterface.
class OnlineSettingsFile : public servicestest::ServicesTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(OnlineSettingsFile, ChoosesTheBackend) {
    // The stream is a temporary, so the file is written and closed when this statement ends,
    // before the loader opens it. Null text creates no file, unlike the "" row, whose empty file
    // counts as damaged.
    if (GetParam().text) std::ofstream(folder.path() / services::OnlineSettings::kFileName) << GetParam().text;
    const services::OnlineSettings settings = services::LoadOnlineSettings(folder.path());
    EXPECT_EQ(settings.backend, GetParam().backend);
    EXPECT_EQ(!settings.problem.empty(), GetParam().damaged) << settings.problem;
}

// An absent key is no damage, so "{}" is accepted and means local. The last two rows do ask for
// the network, but a value of the wrong type in that section drops the whole choice back to local.
const SettingsCase kSettings[] = {
    {"Missing", nullptr, services::BackendKind::Local, false},
    {"Local", R"({"backend": "local", "local": {"account": "Ada"}})", services::BackendKind::Local, false},
    {"EmptyObject", "{}", services::BackendKind::Local, false},
    {"Network", R"({"backend": "network", "network": {"databaseUrl": "https://db.example/", "apiKey": "k"}})",
     services::BackendKind::Network, false},
    {"NotJson", "{backend: local", services::BackendKind::Local, true},
    {"Empty", "", services::BackendKind::Local, true},
    {"NotAnObject", "[\"local\"]", services::BackendKind::Local, true},
    {"UnknownBackend", R"({"backend": "cloud"})", services::BackendKind::Local, true},
    {"BackendNotText", R"({"backend": 1})", services::BackendKind::Local, true},
    {"NetworkSectionNotAnObject", R"({"backend": "network", "network": "https://db.example/"})",
     services::BackendKind::Local, true},
    {"UrlNotText", R"({"backend": "network", "network": {"databaseUrl": 5}})", services::BackendKind::Local, true},
};

INSTANTIATE_TEST_SUITE_P(Files, OnlineSettingsFile, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnlineSettingsText, KeepsTheNetworkSettingsAndTheLocalAccount) {
    // The local account is kept even though the network backend is chosen, so one section does not
    // displace the other.
    const auto settings = services::ParseOnlineSettings(
        R"({"backend": "network", "local": {"account": "Ada"},
            "network": {"databaseUrl": "https://db.example/", "apiKey": "key", "webClientId": "web", "authUrl": "https://auth.example/"}})");
    EXPECT_EQ(settings.local.account, "Ada");
    EXPECT_EQ(settings.network.databaseUrl, "https://db.example/");
    EXPECT_EQ(settings.network.apiKey, "key");
    EXPECT_EQ(settings.network.webClientId, "web");
    EXPECT_EQ(settings.network.authUrl, "https://auth.example/");
}

class ServiceChoiceTest : public servicestest::ServicesTest {};

TEST_F(ServiceChoiceTest, ADamagedFileIsReportedAndTheLocalServicesRun) {
    std::ofstream(folder.path() / services::OnlineSettings::kFileName) << "{oops";
    const services::OnlineServices chosen = services::ChooseServices(folder.path());
    EXPECT_TRUE(chosen.complete());
    EXPECT_EQ(chosen.backendName, "local");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "online.json are damaged"));
    std::ifstream kept(folder.path() / services::OnlineSettings::kFileName);
    // Reads the whole file back, since a rewrite with defaults would destroy what the user could
    // still repair.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{oops") << "the file is left as it was";
}

TEST_F(ServiceChoiceTest, NetworkAsksTheFactoryAndFallsBackWhenItGivesNothing) {
    std::ofstream(folder.path() / services::OnlineSettings::kFileName)
        << R"({"backend": "network", "network": {"databaseUrl": "https://db.example/"}})";
    std::string askedFor;
    const services::OnlineServices chosen = services::ChooseServices(
        folder.path(), [&](const services::NetworkSettings& settings, const std::filesystem::path&) {
            // The address is copied out to prove that the factory was asked with the parsed
            // settings. The empty set returned next stands for a backend that could not be built,
            // which is logged as a warning, not an error.
            askedFor = settings.databaseUrl;
            return services::OnlineServices{};
        });
    EXPECT_EQ(askedFor, "https://db.example/");
    EXPECT_EQ(chosen.backendName, "local");
    EXPECT_TRUE(chosen.complete());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not be set up"));
}

TEST_F(ServiceChoiceTest, TheGameFindsTheSetTheAppProvided) {
    // The order of these steps is the test: no engine, then an engine without a set, then a set
    // assigned into the engine's own slot. Creating the engine any earlier would spoil the first
    // expectation.
    EXPECT_EQ(services::OnlineServices::Find(), nullptr) << "no engine";
    engine::Engine running;
    EXPECT_EQ(services::OnlineServices::Find(), nullptr) << "nothing provided";
    running.Service<services::OnlineServices>() = services::MakeLocalServices(folder.path());
    ASSERT_NE(services::OnlineServices::Find(), nullptr);
    EXPECT_TRUE(services::OnlineServices::Find()->complete());
}

}  // namespace
