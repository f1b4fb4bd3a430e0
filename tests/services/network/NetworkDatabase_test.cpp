// The realtime database over REST against the loopback database: calls made back to back are
// carried out in order, failures carry the database's error codes, and calls left when the
// database goes fail as disconnected.
#include "services/network/NetworkDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "services/database/DatabaseError.h"
#include "tests/services/network/LoopbackServer.h"
#include "tests/services/network/Pump.h"

namespace services::network {
namespace {

using nlohmann::json;
using testsupport::LoopbackServer;
using testsupport::PumpUntil;

int ErrorCode(const ServiceError* failure) {
    return failure && failure->FirstInner() ? failure->FirstInner()->code : -1;
}

class NetworkDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!LoopbackServer::Installed(&why)) GTEST_SKIP() << why;
        server_ = LoopbackServer::Database(std::filesystem::temp_directory_path() /
                                           ("core-defense-netdb-" + std::to_string(::getpid())));
        ASSERT_TRUE(server_.has_value());
        database_ = std::make_shared<NetworkDatabase>(http_, RestDatabaseSettings{server_->BaseUrl()});
    }

    std::optional<LoopbackServer> server_;
    HttpClient http_;
    std::shared_ptr<NetworkDatabase> database_;
};

TEST_F(NetworkDatabaseTest, CallsMadeBackToBackAreCarriedOutInOrder) {
    const auto update = database_->Update({"Users", "u1"}, {{"PlayerLevel", "3"}, {"NickName", "Ada"}});
    const auto remove = database_->Write({"Users", "u1", "NickName"}, nullptr);
    const auto raise = database_->Update({"Users", "u1"}, {{"PlayerLevel", "4"}});
    const auto read = database_->Read({"Users", "u1"});
    ASSERT_TRUE(PumpUntil([&] { return read.IsCompleted(); }));
    EXPECT_TRUE(update.IsSucceeded());
    EXPECT_TRUE(remove.IsSucceeded());
    EXPECT_TRUE(raise.IsSucceeded());
    ASSERT_TRUE(read.IsSucceeded());
    EXPECT_EQ(read.Result().key(), "u1");
    EXPECT_EQ(read.Result().value(), json({{"PlayerLevel", "4"}}));
    EXPECT_EQ(read.Result().Child("PlayerLevel").ValueAsText(), "4");
}

TEST_F(NetworkDatabaseTest, FailuresCarryTheDatabaseErrorCodes) {
    const auto refused = database_->Update({"Users", "a.b"}, {{"x", 1}});
    const auto afterIt = database_->Read({"Users"});
    ASSERT_TRUE(PumpUntil([&] { return afterIt.IsCompleted(); }));
    EXPECT_EQ(ErrorCode(refused.Failure()), static_cast<int>(DatabaseError::InvalidKey));
    EXPECT_TRUE(afterIt.IsSucceeded());
    server_->Stop();
    const auto unreachable = database_->Read({"Users"});
    ASSERT_TRUE(PumpUntil([&] { return unreachable.IsCompleted(); }));
    EXPECT_EQ(ErrorCode(unreachable.Failure()), static_cast<int>(DatabaseError::NetworkError));
}

TEST_F(NetworkDatabaseTest, CallsLeftWhenTheDatabaseGoesFailAsDisconnected) {
    const auto first = database_->Update({"Users", "u2"}, {{"PlayerLevel", "1"}});
    const auto second = database_->Read({"Users", "u2"});
    database_.reset();
    ASSERT_TRUE(PumpUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    EXPECT_EQ(ErrorCode(first.Failure()), static_cast<int>(DatabaseError::Disconnected));
    EXPECT_EQ(ErrorCode(second.Failure()), static_cast<int>(DatabaseError::Disconnected));
}

}  // namespace
}  // namespace services::network
