// The realtime database over REST against the loopback database: calls made back to back are
// carried out in order, failures carry the database's error codes, and calls left when the
// database goes fail as disconnected.
#include "services/network/NetworkDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <httplib.h>

#include <mutex>
#include <optional>
#include <thread>

#include "services/database/DatabaseError.h"
#include "tests/services/network/LoopbackServer.h"
#include "tests/services/network/Pump.h"

namespace services::network {
namespace {

using nlohmann::json;
using testsupport::LoopbackServer;
using testsupport::PumpUntil;

// Checks NetworkDatabase against an installed loopback database and, in the last test, against a
// small server that records when requests start and end. Calls return tasks at once, so a test
// issues several in a row and pumps until the last one completes; because calls run in order, the
// earlier ones have ended by then. The helper here reads the code of the first inner error and
// gives -1 when there is no failure or no inner error.
int ErrorCode(const ServiceError* failure) {
    return failure && failure->FirstInner() ? failure->FirstInner()->code : -1;
}

// One test stops the server and others rely on what the tree holds, so each test starts its own.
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
    // Declared before database_ and so destroyed after it, since the database is built on this
    // client.
    HttpClient http_;
    std::shared_ptr<NetworkDatabase> database_;
};

TEST_F(NetworkDatabaseTest, UpdatesRemovalAndReadReachTheDatabase) {
    // All four calls are issued before anything is pumped, so the result proves their order: level
    // 3 with Ada, then the null write removes NickName, then the level becomes 4. A removal
    // carried out first would leave Ada in the tree.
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
    // The dot makes the key invalid. The read behind it shows that a refused call does not hold up
    // the queue.
    const auto refused = database_->Update({"Users", "a.b"}, {{"x", 1}});
    const auto afterIt = database_->Read({"Users"});
    ASSERT_TRUE(PumpUntil([&] { return afterIt.IsCompleted(); }));
    EXPECT_EQ(ErrorCode(refused.Failure()), static_cast<int>(DatabaseError::InvalidKey));
    EXPECT_TRUE(afterIt.IsSucceeded());
    // From here the port refuses connections, so the next read fails without any answer to take a
    // code from.
    server_->Stop();
    const auto unreachable = database_->Read({"Users"});
    ASSERT_TRUE(PumpUntil([&] { return unreachable.IsCompleted(); }));
    EXPECT_EQ(ErrorCode(unreachable.Failure()), static_cast<int>(DatabaseError::NetworkError));
}

TEST_F(NetworkDatabaseTest, CallsLeftWhenTheDatabaseGoesFailAsDisconnected) {
    const auto first = database_->Update({"Users", "u2"}, {{"PlayerLevel", "1"}});
    const auto second = database_->Read({"Users", "u2"});
    // Nothing has been pumped yet, so both calls are outstanding. Their tasks outlive the database
    // and still have to complete, or whoever waits on them would wait for nothing.
    database_.reset();
    ASSERT_TRUE(PumpUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    EXPECT_EQ(ErrorCode(first.Failure()), static_cast<int>(DatabaseError::Disconnected));
    EXPECT_EQ(ErrorCode(second.Failure()), static_cast<int>(DatabaseError::Disconnected));
}

// A database of the test's own that answers slowly and notes when each request starts and ends:
// a request sent before the previous one was answered shows up as an overlap.
TEST(NetworkDatabase, EachCallWaitsForTheOneBefore) {
    httplib::Server server;
    // Each connection closes after one request, so no idle one holds up stop and join at the end.
    server.set_keep_alive_max_count(1);
    std::mutex mutex;
    std::vector<std::string> events;
    // Handlers run on the server's worker threads, hence the lock. It covers only the two notes
    // and not the sleep; held throughout, it would put the requests in line itself and hide an
    // overlap.
    auto slow = [&](const httplib::Request& request, httplib::Response& reply) {
        { std::lock_guard lock(mutex); events.push_back("start " + request.method); }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        { std::lock_guard lock(mutex); events.push_back("end " + request.method); }
        reply.set_content("null", "application/json");
    };
    server.Patch(R"(/.*)", slow);
    server.Put(R"(/.*)", slow);
    server.Get(R"(/.*)", slow);
    // Binding before the thread starts makes the port known here without waiting for the listener.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    {
        // The block ends the client and the database before the server is stopped.
        HttpClient http;
        auto database = std::make_shared<NetworkDatabase>(http, RestDatabaseSettings{"http://127.0.0.1:" + std::to_string(port)});
        database->Update({"Users", "u1"}, {{"PlayerLevel", "3"}});
        database->Write({"Users", "u1", "NickName"}, "Ada");
        const auto read = database->Read({"Users", "u1"});
        ASSERT_TRUE(PumpUntil([&] { return read.IsCompleted(); }));
    }
    server.stop();
    thread.join();
    // No handler runs after the join, so events is read without the lock. An overlap would put
    // "start PUT" ahead of "end PATCH".
    EXPECT_EQ(events, (std::vector<std::string>{"start PATCH", "end PATCH", "start PUT", "end PUT", "start GET", "end GET"}));
}

}  // namespace
}  // namespace services::network
