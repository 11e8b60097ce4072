/*
 * Checks the rules for request handles and answer delivery with a fake client, so no network is
 * involved. A request is recorded when it is made, reply() or fail() prepares its outcome, and
 * poll() delivers it to the handle, its callback or a waiting routine. The handle owns the
 * interest in the answer: dropping it abandons the request unless it was detached. In the routine
 * tests the engine's frame does the polling.
 */
#include "engine/net/http_client.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/net/fake_http_client.hpp"

namespace {

using engine::FakeHttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// The client is constructed before SetUp resets the engine, so its link to the frame loop has to
// outlive that reset; the routine tests depend on it.
class HttpClientTest : public testing::Test {
protected:
    void SetUp() override { engine::Engine::resetForTests(); }
    void TearDown() override { engine::Engine::resetForTests(); }
    FakeHttpClient client;
};

TEST_F(HttpClientTest, AnswersArriveOnPollNotBefore) {
    HttpRequest request = client.post("http://svc/x", {{"b", "2"}, {"a", "1"}});
    std::optional<HttpResponse> got;
    request.onComplete([&](const HttpResponse& r) { got = r; });
    // The request is recorded at once, before any poll.
    ASSERT_EQ(client.sent().size(), 1u);
    EXPECT_EQ(client.last().method, engine::HttpMethod::Post);
    EXPECT_EQ(client.last().body, "b=2&a=1");

    // The index is the position in sent(). The reply is only stored here; the checks before and
    // after poll() pin down the moment of delivery.
    client.reply(0, "hello");
    EXPECT_FALSE(got);
    EXPECT_FALSE(request.done());
    client.poll();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello");
    EXPECT_TRUE(request.done());
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, StatusOutside2xxIsAnError) {
    struct Case {
        long status;
        bool ok;
    };
    // 199 and 299 sit right at the edges of the accepted range; 301 shows that a redirect status
    // counts as an error too.
    for (Case c : {Case{200, true}, Case{204, true}, Case{299, true}, Case{199, false}, Case{301, false},
                   Case{404, false}, Case{500, false}}) {
        HttpRequest request = client.get("http://svc/" + std::to_string(c.status));
        // sent() keeps earlier requests, so the newest one is always at size() - 1.
        client.reply(client.sent().size() - 1, "body", c.status);
        client.poll();
        ASSERT_TRUE(request.done());
        EXPECT_EQ(request.response().ok(), c.ok) << c.status;
        EXPECT_EQ(request.response().status, c.status);
        if (!c.ok) {
            EXPECT_NE(request.response().error.find(std::to_string(c.status)), std::string::npos);
        }
    }
}

TEST_F(HttpClientTest, DroppedHandleNeverDelivers) {
    int calls = 0;
    {
        HttpRequest request = client.get("http://svc/gone");
        request.onComplete([&](const HttpResponse&) { ++calls; });
    }
    // Abandoning takes effect in the handle's destructor, without a poll.
    EXPECT_TRUE(client.last().abandoned);
    EXPECT_EQ(client.pendingCount(), 0u);

    // Answered but not yet delivered when the handle goes: still dropped.
    {
        HttpRequest request = client.get("http://svc/late");
        request.onComplete([&](const HttpResponse&) { ++calls; });
        // Index 1, because the abandoned first request keeps its place in sent().
        client.reply(1, "x");
    }
    client.poll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, MovedHandleKeepsTheRequest) {
    HttpRequest first = client.get("http://svc/a");
    HttpRequest moved = std::move(first);
    // The moved-from handle is empty, so its destruction later gives up nothing.
    EXPECT_FALSE(first.valid());
    EXPECT_FALSE(client.last().abandoned);
    HttpRequest other = client.get("http://svc/b");
    moved = std::move(other); // the request held by `moved` is given up
    EXPECT_TRUE(client.sent()[0].abandoned);
    EXPECT_FALSE(client.sent()[1].abandoned);
}

TEST_F(HttpClientTest, DetachedRequestRunsToItsEndUnheard) {
    // The temporary handle dies at the end of this statement; without detach() the request would
    // be abandoned right there.
    client.get("http://svc/ping").detach();
    EXPECT_FALSE(client.last().abandoned);
    EXPECT_EQ(client.pendingCount(), 1u);
    client.reply(0, "ok");
    client.poll();
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, CallbackMayStartAnotherRequest) {
    // Declared first because the callback assigns to it. An assignment to a local inside the
    // callback would drop the new request as soon as the callback returned.
    HttpRequest second;
    HttpRequest first = client.get("http://svc/1");
    first.onComplete([&](const HttpResponse&) { second = client.get("http://svc/2"); });
    client.reply(0, "");
    // The callback adds a request while the client is delivering, so delivery must cope with its
    // list growing. The new request stays unanswered until the next reply.
    client.poll();
    ASSERT_EQ(client.sent().size(), 2u);
    client.reply(1, "two");
    client.poll();
    EXPECT_EQ(second.response().body, "two");
}

TEST_F(HttpClientTest, ClientGoneLetsWaitersGoOnWithAnError) {
    HttpRequest request;
    {
        FakeHttpClient shortLived;
        request = shortLived.get("http://svc/x");
    }
    // Nobody can poll a destroyed client, so its destructor has to finish open requests itself, or
    // a waiting routine would never go on.
    ASSERT_TRUE(request.done());
    EXPECT_FALSE(request.response().ok());
}

// A component whose routine awaits one request, as the game's service clients do.
class Fetcher : public engine::Component {
public:
    // Not owned, and must be set before fetch(), since the routine uses it straight away.
    FakeHttpClient* client = nullptr;
    std::optional<HttpResponse> answer;
    bool resumed = false;

    void fetch() { startCoroutine(run()); }

private:
    engine::Routine run() {
        // The handle lives in the coroutine's frame, so destroying a suspended routine also
        // destroys the handle and abandons the request.
        HttpRequest request = client->get("http://svc/table");
        co_await request;
        resumed = true;
        answer = request.response();
    }
};

TEST_F(HttpClientTest, RoutineResumesInTheFrameTheAnswerArrives) {
    auto* object = engine::GameObject::create("fetcher");
    auto* fetcher = object->addComponent<Fetcher>();
    fetcher->client = &client;
    fetcher->fetch();
    ASSERT_EQ(client.sent().size(), 1u); // sent inside the call that started the routine

    // With no answer yet, a whole frame must leave the routine suspended.
    engine::Engine::runFrame(1.0f / 30);
    EXPECT_FALSE(fetcher->resumed);
    client.fail(0, "no route to host");
    engine::Engine::runFrame(1.0f / 30); // the frame hook polls the client before routines resume
    EXPECT_TRUE(fetcher->resumed);
    ASSERT_TRUE(fetcher->answer);
    EXPECT_EQ(fetcher->answer->error, "no route to host");
}

TEST_F(HttpClientTest, RoutineOfADestroyedOwnerDropsItsRequest) {
    auto* object = engine::GameObject::create("fetcher");
    auto* fetcher = object->addComponent<Fetcher>();
    fetcher->client = &client;
    fetcher->fetch();
    engine::GameObject::destroy(object);
    // The owner's destruction is checked after a frame has run, when its routine and the handle
    // inside it are gone.
    engine::Engine::runFrame(1.0f / 30);
    EXPECT_TRUE(client.last().abandoned);
    EXPECT_EQ(client.pendingCount(), 0u);
}

} // namespace
