// The network set the app builds from online.json: a usable section gives every service, a
// section missing a setting or sending tokens in the clear falls back on the local services.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "services/network/NetworkServices.h"
#include "services/registry/ServiceChoice.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

// Writes an online.json around a given network section, lets ChooseServices build from it with
// MakeNetworkServices, and compares the backend and the warning with the table row. Each captured
// log line is also searched for the two texts here, which proves something only while the rows
// carry exactly the same texts. The last test leaves out files and services and checks the parsed
// settings alone.
constexpr const char* kApiKey = "key-that-must-stay-secret";
// Only the Complete row carries this text, so that row alone puts the client secret to the test.
constexpr const char* kClientSecret = "client-secret-that-must-stay-secret";

// The network text is pasted between the braces of the JSON object as it stands, so a row holds
// members without outer braces.
struct SectionCase {
    const char* name;
    const char* network;  // the network section's members
    const char* backend;  // the backend the run gets
    const char* warning;  // part of the warning given, or "" for none
};

const SectionCase kSections[] = {
    {"Complete",
     R"("databaseUrl": "https://db.example", "apiKey": "key-that-must-stay-secret", "webClientId": "web",
        "clientSecret": "client-secret-that-must-stay-secret")",
     "network", ""},
    {"LoopbackDatabaseOverHttp",
     R"("databaseUrl": "http://127.0.0.1:9000", "apiKey": "key-that-must-stay-secret", "webClientId": "web")",
     "network", ""},
    {"MissingDatabaseUrl", R"("apiKey": "key-that-must-stay-secret", "webClientId": "web")", "local",
     "\"network.databaseUrl\" is missing"},
    {"MissingApiKey", R"("databaseUrl": "https://db.example", "webClientId": "web")", "local",
     "\"network.apiKey\" is missing"},
    {"MissingWebClientId", R"("databaseUrl": "https://db.example", "apiKey": "key-that-must-stay-secret")", "local",
     "\"network.webClientId\" is missing"},
    {"RemoteDatabaseOverHttp",
     R"("databaseUrl": "http://db.example", "apiKey": "key-that-must-stay-secret", "webClientId": "web")", "local",
     "\"network.databaseUrl\" must be an https:// address"},
    {"AuthenticationOverHttp",
     R"("databaseUrl": "https://db.example", "apiKey": "key-that-must-stay-secret", "webClientId": "web",
        "authUrl": "http://auth.example/v1")",
     "local", "\"network.authUrl\" must be an https:// address"},
    {"RevokeOverHttp",
     R"("databaseUrl": "https://db.example", "apiKey": "key-that-must-stay-secret", "webClientId": "web",
        "revokeEndpoint": "http://accounts.example/revoke")",
     "local", "\"network.revokeEndpoint\" must be an https:// address"},
};

// Uses WithParamInterface because ServicesTest already is a gtest fixture; TestWithParam would
// bring in a second Test base.
class NetworkSection : public servicestest::ServicesTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(NetworkSection, ChoosesTheBackendAndKeepsTheSecretsOutOfTheLog) {
    const SectionCase& c = GetParam();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ChooseServices reads it.
    std::ofstream(folder.path() / services::OnlineSettings::kFileName)
        << R"({"backend": "network", "network": {)" << c.network << "}}";
    const services::OnlineServices chosen = services::ChooseServices(folder.path(), services::network::MakeNetworkServices);
    // Holds for the refused rows too: falling back must still give a full set of services.
    EXPECT_TRUE(chosen.complete());
    EXPECT_EQ(chosen.backendName, c.backend);
    const bool fellBack = std::string(c.backend) == "local";
    // Compared for equality, so a usable section that logs this warning fails just like a fallback
    // that does not.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "could not be set up"), fellBack);
    if (*c.warning) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.warning;
    }
    // Goes through the captured lines of the usable rows as well, since a key could leak on
    // success too.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find(kApiKey), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(kClientSecret), std::string::npos) << line.message;
    }
}

// The names are used as they stand, so a new row needs a unique one made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sections, NetworkSection, ::testing::ValuesIn(kSections),
                         [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

TEST(NetworkSettingsText, ReadsTheAddressesAndKeepsTheHostedDefaults) {
    // This section lacks the database address and the API key, yet its values are read: parsing
    // does not refuse an incomplete section, that happens when the services are built.
    const auto given = services::ParseOnlineSettings(
        R"({"backend": "network", "network": {"tokenEndpoint": "https://token.example", "clientSecret": "s",
                                              "revokeEndpoint": "https://revoke.example"}})");
    EXPECT_EQ(given.network.tokenEndpoint, "https://token.example");
    EXPECT_EQ(given.network.revokeEndpoint, "https://revoke.example");
    EXPECT_EQ(given.network.clientSecret, "s");
    EXPECT_EQ(given.network.secureTokenUrl, "https://securetoken.googleapis.com/v1") << "absent keeps the default";
    // With no network section at all the defaults stand as well, shown on the setting that was
    // overridden above.
    EXPECT_EQ(services::ParseOnlineSettings(R"({"backend": "network"})").network.revokeEndpoint,
              "https://oauth2.googleapis.com/revoke");
}

}  // namespace
