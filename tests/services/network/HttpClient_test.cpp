// The HTTP client against a small server of the test's own: answers come only through the
// main-thread queue, cancelled or orphaned requests never call back, big answers fail, and the
// log never shows a secret of the URL.
#include "services/network/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "tests/services/network/LoopbackServer.h"
#include "tests/services/network/Pump.h"

namespace services::network {
namespace {

using testsupport::PumpUntil;

// Waits for the worker to post an answer, running nothing on the main thread meanwhile.
bool WaitPostedWithoutDraining() {
    // Up to 10000 sleeps of 1 ms, so at least ten seconds pass before it gives up.
    for (int i = 0; i < 10000 && engine::MainThreadQueue::Pending() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks the queue again, since the loop also ends when the time runs out.
    return engine::MainThreadQueue::Pending() > 0;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        // The routes are set before the listening thread starts, so none changes while requests
        // are served.
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& reply) { reply.set_content("hello", "text/plain"); });
        // Answers with the method, the X-Test header and the body in one text, so a single
        // comparison covers all three.
        server_.Patch("/echo", [](const httplib::Request& request, httplib::Response& reply) {
            reply.set_content(request.method + " " + request.get_header_value("X-Test") + " " + request.body, "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(std::string(4096, 'x'), "text/plain");
        });
        server_.Get("/refused", [](const httplib::Request&, httplib::Response& reply) { reply.status = 401; });
        server_.set_keep_alive_max_count(1);  // stops without waiting out idle connections
        // Binding comes first, on this thread: the system picks a free port, and port_ is known
        // before a test builds a URL.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // stop() makes listen_after_bind() return; without it join() would wait forever. The join
        // is needed too, as destroying a std::thread that is still joinable ends the program.
        server_.stop();
        thread_.join();
        engine::MainThreadQueue::Clear();
    }
    HttpRequest Get(const std::string& path) {
        HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(port_) + path;
        return request;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(HttpClientTest, AnswerArrivesOnlyThroughTheMainThreadQueue) {
    HttpClient client;
    std::optional<HttpResponse> answer;
    client.Send(Get("/ok"), [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(WaitPostedWithoutDraining());
    // The answer is posted but not drained, so the callback must not have run.
    EXPECT_FALSE(answer.has_value());
    engine::MainThreadQueue::Drain();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->Ok());
    EXPECT_EQ(answer->body, "hello");
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, SendsMethodHeadersAndBody) {
    HttpClient client;
    HttpRequest request = Get("/echo");
    request.method = "PATCH";
    request.headers.emplace_back("X-Test", "yes");
    request.body = R"({"a":1})";
    std::optional<HttpResponse> answer;
    client.Send(request, [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->body, R"(PATCH yes {"a":1})");
}

TEST_F(HttpClientTest, AnswerLargerThanTheLimitFails) {
    HttpClient client;
    HttpRequest request = Get("/big");
    // /big sends 4096 bytes, well over this limit.
    request.maxResponseBytes = 1000;
    std::optional<HttpResponse> answer;
    client.Send(request, [&](const HttpResponse& response) { answer = response; });
    ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
    // A reply over the limit counts as a transport failure, although the server did answer.
    EXPECT_FALSE(answer->transportOk);
    EXPECT_EQ(answer->error, "answer larger than 1000 bytes");
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    HttpClient client;
    bool called = false;
    const auto id = client.Send(Get("/ok"), [&](const HttpResponse&) { called = true; });
    // Cancelled after its answer was already posted: the posted task finds nothing to call.
    ASSERT_TRUE(WaitPostedWithoutDraining());
    client.Cancel(id);
    engine::MainThreadQueue::Drain();
    EXPECT_FALSE(called);
    // A cancelled request no longer counts as pending.
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, ClientGoneBeforeTheAnswerIsDrainedCallsNothing) {
    // Declared outside the block: it has to outlive the client whose callbacks refer to it.
    bool called = false;
    {
        HttpClient client;
        client.Send(Get("/ok"), [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(WaitPostedWithoutDraining());
        // And one still on its way when the client goes.
        client.Send(Get("/ok"), [&](const HttpResponse&) { called = true; });
    }
    // The task posted for the first request is still in the queue although its client is gone;
    // running it must not reach the callback.
    engine::MainThreadQueue::Drain();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, LogShowsTheUrlWithItsSecretsMasked) {
    // Declared before the client, so it is destroyed later and is still there for lines logged
    // while the client shuts down.
    engine::MemoryLogSink log;
    HttpClient client;
    // FreePort() gives a port with no server behind it, so this request fails to connect.
    const std::string closed = "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::FreePort());
    int answers = 0;
    HttpRequest unreachable;
    unreachable.url = closed + "/Users/u1.json?auth=SECRET-ID-TOKEN";
    client.Send(unreachable, [&](const HttpResponse& response) {
        EXPECT_FALSE(response.transportOk);
        ++answers;
    });
    HttpRequest refused = Get("/refused?key=SECRET-API-KEY");
    client.Send(refused, [&](const HttpResponse& response) {
        // A 401 is an answer and not a transport failure, yet it is logged as a warning too.
        EXPECT_EQ(response.status, 401);
        ++answers;
    });
    // The two answers may come in either order, so the wait is for their count.
    ASSERT_TRUE(PumpUntil([&] { return answers == 2; }));
    // Only the value after auth= is replaced; host, path and parameter name stay readable.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HTTP GET " + closed + "/Users/u1.json?auth=*** failed: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "/refused?key=*** answered 401"));
    // Goes through every line, not just the two warnings, since a secret could also slip into a
    // line of another level.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find("SECRET"), std::string::npos) << line.message;
    }
}

}  // namespace
}  // namespace services::network
