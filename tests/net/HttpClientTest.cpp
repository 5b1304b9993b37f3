/*
 * Sends real requests to a LoopbackServer and checks how HttpClient hands back the answers. A
 * request is carried out on the client's own threads, its answer waits in the shared
 * MainThreadQueue, and the callback runs only when the test pumps that queue. The callbacks can
 * therefore write to plain locals without a lock. In each test the server is declared before the
 * client, so the client is destroyed first and its server outlives it.
 */
#include "net/HttpClient.h"
#include "net/MainThreadQueue.h"
#include "util/Trace.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Pumps the main-thread queue until `done` holds or thirty seconds pass (a busy machine may keep the
// client's thread waiting).
template <typename Pred>
bool pumpUntil(Pred done) {
    // A steady clock is used, so a change of the system time can neither shorten nor stretch the
    // limit.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < until) {
        MainThreadQueue::shared().pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks once more after the loop, so a condition met by the last pump still counts when the
    // time has run out.
    return done();
}

} // namespace

TEST(HttpClient, AnswersArriveOnThePumpingThread) {
    LoopbackServer server;
    HttpClient client(2);
    struct Case {
        HttpRequest request;
        int status;
        std::string body;
        std::string error;
    };
    // Status 0 means that no HTTP answer came, and the error then says why; a 404 carries both its
    // body and an error. "post" is sent in upper case, and a header value with a line break is
    // dropped whole, so the echo shows an empty X-Test. Unsupported addresses are reported through
    // the callback as well.
    std::vector<Case> cases = {
        {{server.url("/ok")}, 200, "hello", ""},
        {{server.url("/missing")}, 404, "nope", "Status 404"},
        {{server.url("/echo"), "POST", "a=1&b=2", {{"X-Test", "yes"}}}, 200, "POST|yes|a=1&b=2", ""},
        {{server.url("/echo"), "post", "", {{"X-Test", "bad\r\nX-Evil: 1"}}}, 200, "POST||", ""},
        {{"http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/ok"},
         0,
         "",
         "Couldn't connect to server"},
        {{"file:///etc/passwd"}, 0, "", "Unsupported address"},
        {{"http:///etc/passwd"}, 0, "", "Unsupported address"},
        {{server.url("/ok a")}, 0, "", "Unsupported address"},
    };
    // Sized before the first request, so callbacks write to fixed places in whatever order they
    // come. An empty optional means not answered yet.
    std::vector<std::optional<HttpResponse>> answers(cases.size());
    std::thread::id mainThread = std::this_thread::get_id();
    // The index is captured by value because the callbacks run after this loop has ended.
    for (std::size_t i = 0; i < cases.size(); ++i)
        client.request(cases[i].request, [&, i](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answers[i] = r;
        });
    // Nothing is delivered before a pump.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The pause gives the client time to finish some requests, so empty places show that answers
    // wait for the pump, not merely that they are slow.
    for (auto& a : answers) EXPECT_FALSE(a.has_value());
    ASSERT_TRUE(pumpUntil([&] { return client.outstanding() == 0; }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(answers[i].has_value()) << i;
        EXPECT_EQ(answers[i]->status, cases[i].status) << i;
        EXPECT_EQ(answers[i]->body, cases[i].body) << i;
        EXPECT_EQ(answers[i]->error, cases[i].error) << i;
    }
}

TEST(HttpClient, TimeoutAndCancelAndNoUrlInTraces) {
    LoopbackServer server;
    std::vector<std::string> lines;
    // The sink writes to a local vector, so it is removed again before that vector goes out of
    // scope.
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    HttpClient client(1);
    std::optional<HttpResponse> slow;
    bool cancelledRan = false;
    HttpRequest request{server.url("/slow?signature=SECRET123")};
    // Far below the 1.5 s that the server takes for /slow, so the client's limit is what ends this
    // request.
    request.timeoutSeconds = 0.3;
    std::vector<std::string> order;
    client.request(request, [&](const HttpResponse& r) {
        slow = r;
        order.push_back("slow");
    });
    // With one request at a time, this one is still queued behind the slow one when it is
    // cancelled. Its callback must not run, and it must not keep outstanding() above 0.
    int cancelled = client.request({server.url("/ok")}, [&](const HttpResponse&) { cancelledRan = true; });
    client.cancel(cancelled);
    // One in flight at a time: the quick request waits for the slow one.
    client.request({server.url("/ok")}, [&](const HttpResponse&) { order.push_back("ok"); });
    ASSERT_TRUE(pumpUntil([&] { return client.outstanding() == 0; }));
    Trace::setSink(nullptr);
    ASSERT_TRUE(slow.has_value());
    EXPECT_EQ(slow->status, 0);
    EXPECT_EQ(slow->error, "Timeout was reached");
    EXPECT_FALSE(cancelledRan);
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "ok"}));
    for (const auto& line : lines) EXPECT_EQ(line.find("SECRET123"), std::string::npos) << line;
}

TEST(HttpClient, DestroyedClientNeverCallsBack) {
    LoopbackServer server;
    bool ran = false;
    {
        HttpClient client(1);
        client.request({server.url("/ok")}, [&](const HttpResponse&) { ran = true; });
        // Leaves time for the answer to arrive and be queued while the client lives. The pump
        // after its destruction must then drop that answer, as the callback belongs to a client
        // that is gone.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    MainThreadQueue::shared().pump();
    EXPECT_FALSE(ran);
}
