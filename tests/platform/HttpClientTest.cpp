/*
 * Runs HttpClient with its curl transport against a small server on the local machine. Requests
 * are answered in the background while replies are handed over during engine frames, so the
 * fixture keeps running frames, with short real pauses, until a reply has come. On that base the
 * tests check delivery, error reports, timeouts, reachability, waiting from a routine, and
 * shutting down with a request still open. URL building is tested by itself, without a server.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackHttpServer.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpClient.h"

using namespace Platform;
using PlatformTest::LoopbackHttpServer;
using PlatformTest::RefusingPort;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes before the engine it delivers
    // through and before the server.
    LoopbackHttpServer server;
    HeadlessRunner runner{30};
    Engine& engine = runner.engine();
    HttpClient client{engine, std::make_unique<CurlTransport>()};
    const std::thread::id mainThread = std::this_thread::get_id();

    // Runs frames (on simulated time) until `done`, waiting a little real time between them
    // for the worker; gives up after five real seconds.
    bool FramesUntil(const std::function<bool()>& done) {
        // The limit uses the real clock because simulated time jumps ahead with each frame,
        // however little real time the network has had.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limit) {
            runner.RunFrames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    struct Outcome {
        HttpResponse response;
        std::uint64_t askedInFrame = 0;
        std::uint64_t deliveredInFrame = 0;
        bool onMainThread = false;
        bool delivered = false;
    };

    Outcome Fetch(HttpRequest request) {
        Outcome out;
        // Noted before the request is made, so a reply delivered within the same frame would show
        // up as an equal number.
        out.askedInFrame = engine.time().frameCount();
        client.Get(std::move(request), [&](const HttpResponse& r) {
            out.response = r;
            out.deliveredInFrame = engine.time().frameCount();
            out.onMainThread = std::this_thread::get_id() == mainThread;
            out.delivered = true;
        });
        EXPECT_TRUE(FramesUntil([&] { return out.delivered; }));
        return out;
    }
};

TEST_F(HttpClientTest, GoodReplyArrivesOnTheMainThreadInALaterFrame) {
    runner.RunFrames(3);
    Outcome out = Fetch({server.Url("/ok"), {{"api", "mtop.common.getTimestamp"}}, 2.0});
    EXPECT_TRUE(out.response.ok);
    EXPECT_EQ(out.response.status, 200);
    EXPECT_EQ(out.response.body, "hello");
    EXPECT_TRUE(out.onMainThread);
    // Delivery must wait for a later frame, so a caller can rely on Get returning before its
    // callback runs.
    EXPECT_GT(out.deliveredInFrame, out.askedInFrame);
    EXPECT_THAT(server.targets(), ::testing::ElementsAre("/ok?api=mtop.common.getTimestamp"));
}

TEST_F(HttpClientTest, FailuresSayWhatWentWrong) {
    RefusingPort refusing;
    struct Case {
        const char* name;
        std::string url;
        long status;
        bool timedOut;
        std::string errorFragment;
    };
    // A status is reported only where the server really answered, so the 404 keeps its number
    // while a refused connection, a timeout and a link of another scheme give 0.
    const Case cases[] = {
        {"http error", server.Url("/missing"), 404, false, "HTTP status 404"},
        {"refused", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/", 0, false, ""},
        {"timeout", server.Url("/slow"), 0, true, ""},
        {"not http", "file:///etc/hostname", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = std::chrono::steady_clock::now();
        Outcome out = Fetch({c.url, {}, 0.3});
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        EXPECT_FALSE(out.response.ok);
        EXPECT_EQ(out.response.status, c.status);
        EXPECT_EQ(out.response.timedOut, c.timedOut);
        EXPECT_FALSE(out.response.error.empty());
        EXPECT_THAT(out.response.error, ::testing::HasSubstr(c.errorFragment));
        // The bound sits well above the limit to allow for a busy machine, yet below the server's
        // delay, so waiting for the whole reply would still fail.
        EXPECT_LT(took, 2.5);  // the 0.3 s limit held; the slow reply would take 3 s
    }
}

TEST(HttpUrlTest, QueryValuesCannotAddParametersOrChangeThePath) {
    EXPECT_EQ(HttpClient::BuildUrl("http://h/p", {}), "http://h/p");
    // Names and values are both percent-encoded: the space in "b c" becomes %20, and the & and =
    // in the value become %26 and %3D, so they cannot be read as separators.
    EXPECT_EQ(HttpClient::BuildUrl("http://h/p", {{"a", "1"}, {"b c", "x&y=z/#?"}}),
              "http://h/p?a=1&b%20c=x%26y%3Dz%2F%23%3F");
    // The address already has a query, so the new parameter is joined with & instead of a second
    // question mark. The characters ~._- are unreserved in URLs and stay as they are.
    EXPECT_EQ(HttpClient::BuildUrl("http://h/p?k=v", {{"t", "~._-"}}), "http://h/p?k=v&t=~._-");
}

TEST_F(HttpClientTest, ReachabilityOfAListeningAndARefusingPort) {
    RefusingPort refusing;
    int answered = 0;
    // Both start at the opposite of the expected answer, so a result that was not stored cannot
    // pass.
    bool up = false, down = true;
    client.CheckReachable(server.Url("/"), 0.5, [&](bool ok) {
        up = ok;
        ++answered;
    });
    // Started without waiting for the first check; counting the answers leaves their order open.
    client.CheckReachable("http://127.0.0.1:" + std::to_string(refusing.port()) + "/", 0.5,
                          [&](bool ok) {
                              down = ok;
                              ++answered;
                          });
    ASSERT_TRUE(FramesUntil([&] { return answered == 2; }));
    EXPECT_TRUE(up);
    EXPECT_FALSE(down);
}

TEST_F(HttpClientTest, RoutineCanWaitForAReply) {
    class Host : public Component {};
    Host& host = engine.CreateObject("net").AddComponent<Host>();
    std::string body;
    // The lambda takes parameters and captures nothing. Parameters are copied into the coroutine's
    // frame, whereas captures would live in the temporary lambda object, which is gone before the
    // routine first resumes. The client and body behind the pointers must outlive the routine.
    Routine fetch = [](HttpClient* client, std::string url, std::string* body) -> Routine {
        std::shared_ptr<HttpCall> call = client->Get({url, {}, 2.0});
        // Holds its own share of the call, so the object being polled stays alive while the
        // routine waits.
        auto done = [call] { return call->isDone(); };
        co_await WaitUntil(done);
        *body = call->response().body;
    }(&client, server.Url("/ok"), &body);
    RoutineHandle r = host.StartRoutine(std::move(fetch));
    ASSERT_TRUE(FramesUntil([&] { return !r.IsRunning(); }));
    EXPECT_EQ(body, "hello");
}

TEST(HttpClientShutdownTest, DestroyingTheClientAbortsARequestInFlight) {
    LoopbackHttpServer server(30.0);
    HeadlessRunner runner;
    bool called = false;
    const auto before = std::chrono::steady_clock::now();
    {
        HttpClient client(runner.engine(), std::make_unique<CurlTransport>());
        client.Get({server.Url("/slow"), {}, 20.0}, [&](const HttpResponse&) { called = true; });
        // Gives the worker time to get the request under way, so that the destructor meets it in
        // flight and not still queued.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_FALSE(called);
    // A destructor that waited for the request to reach its own 20 s limit would overrun this
    // bound.
    EXPECT_LT(took, 5.0);
}

}  // namespace
