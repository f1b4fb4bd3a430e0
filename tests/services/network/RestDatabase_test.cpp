// The database's REST requests: against the loopback database a PATCH sets only the children it
// names and a GET reads them back; against a server of the test's own, bad answers fail cleanly;
// a database that goes away mid-session fails requests without a crash.
#include "services/network/RestDatabase.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "tests/services/network/LoopbackServer.h"
#include "tests/services/network/Pump.h"

namespace services::network {
namespace {

using testsupport::LoopbackServer;
using testsupport::PumpUntil;
using nlohmann::json;

// Checks RestDatabase in three settings: a loopback database shared by one suite, a small HTTP
// server that gives bad answers on purpose, and a database stopped halfway through. Wait starts a
// request, pumps the main-thread queue until its callback has run and hands back the result. A
// refused key is the exception: it has to fail before the call returns, so that test does not
// pump.
std::filesystem::path WorkDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("core-defense-net-" + std::to_string(::getpid()) + "-" + name);
}

// Runs one request and waits for its result.
template <typename Start>
DatabaseResult Wait(Start start) {
    // Filled by the callback during pumping. After a timeout the check is recorded as failed and a
    // default result is returned, so the test goes on.
    std::optional<DatabaseResult> result;
    start([&](const DatabaseResult& r) { result = r; });
    EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
    return result.value_or(DatabaseResult{});
}

// The database is started once and keeps its content between the tests of this suite, so each test
// uses a branch of its own: "Users" in one, "LeaderBoard" in the other.
class RestDatabaseOnLoopback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (LoopbackServer::Installed(nullptr)) server_ = LoopbackServer::Database(WorkDir("database"));
    }
    static void TearDownTestSuite() { server_.reset(); }
    void SetUp() override {
        std::string why;
        // A missing installation skips the test, while an installed database that did not start
        // fails it on the next line.
        if (!LoopbackServer::Installed(&why)) GTEST_SKIP() << why;
        ASSERT_TRUE(server_.has_value()) << "the loopback database did not start";
        database_.emplace(http_, RestDatabaseSettings{server_->BaseUrl()});
        database_->SetIdToken("test-id-token");
    }

    static std::optional<LoopbackServer> server_;
    HttpClient http_;
    std::optional<RestDatabase> database_;
};

std::optional<LoopbackServer> RestDatabaseOnLoopback::server_;

TEST_F(RestDatabaseOnLoopback, PatchSetsNamedChildrenAndGetReadsTheSubtree) {
    // The stand-in keeps percent-encoded keys as they are sent (the hosted database decodes
    // them), so this key needs no encoding.
    const RestDatabase::Keys player = {"Users", "player-one"};
    ASSERT_TRUE(Wait([&](auto done) { database_->Patch(player, {{"Email", "a@b.c"}, {"PlayerLevel", 1}}, done); }).ok);
    // Names PlayerLevel alone, and as text where the first request stored a number. The read below
    // must show the new "4" beside the untouched Email.
    ASSERT_TRUE(Wait([&](auto done) { database_->Patch(player, {{"PlayerLevel", "4"}}, done); }).ok);
    const DatabaseResult read = Wait([&](auto done) { database_->Get({"Users"}, done); });
    ASSERT_TRUE(read.ok) << read.error;
    // Compares the whole "Users" node, so another test of this suite writing there would break it.
    EXPECT_EQ(read.value, json({{"player-one", {{"Email", "a@b.c"}, {"PlayerLevel", "4"}}}}));
}

// Shows the difference from a patch: HIGHEST_ROUND is not named in the put and is gone afterwards.
TEST_F(RestDatabaseOnLoopback, PutReplacesTheNodeAndAnAbsentNodeReadsAsNull) {
    const RestDatabase::Keys entry = {"LeaderBoard", "u2"};
    ASSERT_TRUE(Wait([&](auto done) { database_->Patch(entry, {{"HIGHEST_ROUND", 1}, {"PlayerName", "Ada"}}, done); }).ok);
    ASSERT_TRUE(Wait([&](auto done) { database_->Put(entry, {{"PlayerName", "Zed"}}, done); }).ok);
    EXPECT_EQ(Wait([&](auto done) { database_->Get(entry, done); }).value, json({{"PlayerName", "Zed"}}));
    const DatabaseResult absent = Wait([&](auto done) { database_->Get({"LeaderBoard", "nobody"}, done); });
    // A node that does not exist is a successful read of null, so callers must check the value as
    // well as ok.
    EXPECT_TRUE(absent.ok);
    EXPECT_TRUE(absent.value.is_null());
}

TEST(RestDatabase, RefusedKeyFailsAtOnceWithoutARequest) {
    HttpClient http;
    RestDatabase database(http, RestDatabaseSettings{"http://127.0.0.1:1"});
    std::optional<DatabaseResult> result;
    // With ".." in it the key could lead out of "Users". It is the second key of the path, and the
    // message counts from 1.
    database.Patch({"Users", "../LeaderBoard"}, {{"a", 1}}, [&](const DatabaseResult& r) { result = r; });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "key 2 of the path: '.' in key");
    // Nothing is waiting in the client, so the refusal came before any request was made.
    EXPECT_EQ(http.Pending(), 0u);
}

TEST(RestDatabase, SendsTheIdTokenAndFailsOnAnswersItCannotRead) {
    httplib::Server server;
    std::string seenAuth;
    std::string body;
    server.Get("/Users/u1.json", [&](const httplib::Request& request, httplib::Response& reply) {
        // The server decodes the parameter, so this holds the token as the database would see it.
        seenAuth = request.get_param_value("auth");
        reply.set_content(body, "application/json");
    });
    server.Get("/Users/u2.json", [](const httplib::Request&, httplib::Response& reply) {
        reply.status = 401;
        reply.set_content(R"({"error":"Permission denied"})", "application/json");
    });
    server.set_keep_alive_max_count(1);  // stops without waiting out idle connections
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    HttpClient http;
    // The address ends in a slash on purpose. Joining it to the path must not give
    // "//Users/u1.json", which the routes above would not match.
    RestDatabase database(http, RestDatabaseSettings{"http://127.0.0.1:" + std::to_string(port) + "/"});
    // These characters have a meaning in a query: an unencoded plus would arrive as a space.
    // Reading back the same text proves that they were encoded.
    database.SetIdToken("tok+en/=");

    body = "{not json";
    DatabaseResult result = Wait([&](auto done) { database.Get({"Users", "u1"}, done); });
    EXPECT_EQ(seenAuth, "tok+en/=");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "answer is not valid JSON");

    // 100000 open brackets are broken JSON as well, yet the error names the depth. The limit of 64
    // levels has to stop the reading early, since deep nesting can exhaust the stack of a
    // recursive reader.
    body = std::string(100000, '[');
    result = Wait([&](auto done) { database.Get({"Users", "u1"}, done); });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "answer nested deeper than 64 levels");

    result = Wait([&](auto done) { database.Get({"Users", "u2"}, done); });
    EXPECT_FALSE(result.ok);
    // The message joins the HTTP status with the text of the "error" field in the answer.
    EXPECT_EQ(result.error, "status 401: Permission denied");
    // The checks above are all EXPECT, which do not leave the test. An early return would skip
    // this join, and destroying a thread that was not joined ends the program.
    server.stop();
    thread.join();
}

TEST(RestDatabase, DatabaseStoppedMidSessionFailsTheNextRequests) {
    std::string why;
    if (!LoopbackServer::Installed(&why)) GTEST_SKIP() << why;
    // Uses a database of its own, because stopping the shared one would break the suite above.
    auto server = LoopbackServer::Database(WorkDir("stopped"));
    ASSERT_TRUE(server.has_value());
    HttpClient http;
    RestDatabase database(http, RestDatabaseSettings{server->BaseUrl()});
    // A first write that succeeds shows that the later failures come from the stop and not from
    // the setup.
    ASSERT_TRUE(Wait([&](auto done) { database.Patch({"Users", "u1"}, {{"NickName", "Ada"}}, done); }).ok);
    server->Stop();
    const DatabaseResult read = Wait([&](auto done) { database.Get({"Users", "u1"}, done); });
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.empty());
    // A write after the failed read must fail in the same orderly way, with its callback still
    // being called.
    const DatabaseResult write = Wait([&](auto done) { database.Patch({"Users", "u1"}, {{"NickName", "Zed"}}, done); });
    EXPECT_FALSE(write.ok);
}

}  // namespace
}  // namespace services::network
