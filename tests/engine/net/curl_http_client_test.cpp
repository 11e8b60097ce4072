/*
 * Runs the HTTP client against a real server on the loopback address, with requests that succeed,
 * fail, time out or are dropped. The fixture registers its routes, starts the server and gives the
 * client a generous time-out. Starting a request returns a handle, and the test thread then calls
 * poll() until that handle is done. The HTTPS case stands apart from the fixture, because it needs
 * a server with its own certificate.
 */
#include "engine/net/curl_http_client.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/fixtures/loopback_server.hpp"

namespace {

using namespace std::chrono_literals;
using engine::CurlHttpClient;
using engine::HttpRequest;

// Must stay well above kShortTimeout, since the time-out test tells the two apart by elapsed time.
constexpr auto kSlowAnswer = 2000ms;  // what the /slow route waits before it answers
constexpr auto kShortTimeout = 200ms; // what the cases that must time out allow

// Polls as the frame loop would until the answer is delivered.
bool pollUntilDone(CurlHttpClient& client, const HttpRequest& request, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The limit turns a request that never finishes into a false result instead of a hung test
    // run. The steady clock keeps it unaffected by changes to the system time.
    while (!request.done() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(2ms);
    }
    return request.done();
}

class CurlHttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        server.routes().Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Written while the server handles the request, so a test may read it only once the
            // answer has arrived.
            contentType = req.get_header_value("Content-Type");
            res.set_content(req.body, "text/plain");
        });
        server.routes().Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_param_value("who"), "text/plain");
        });
        server.routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(kSlowAnswer);
            res.set_content("late", "text/plain");
        });
        // A fatal failure in SetUp skips the test body, so no test runs without its server.
        ASSERT_TRUE(server.start());
        client.setTimeout(5s); // room for a loaded machine; the slow cases shorten it
    }

    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    fixtures::LoopbackServer server;
    CurlHttpClient client;
    std::string contentType;
};

TEST_F(CurlHttpClientTest, PostsAnOrderedUrlEncodedForm) {
    HttpRequest request = client.post(server.url() + "/echo", {{"z", "last first"}, {"a", "x,y"}, {"m", ""}});
    ASSERT_TRUE(pollUntilDone(client, request));
    ASSERT_TRUE(request.response().ok()) << request.response().error;
    EXPECT_EQ(request.response().status, 200);
    // The fields keep the order given, not an alphabetical one. The space becomes %20, the comma
    // inside a value %2C, and an empty value still sends "m=".
    EXPECT_EQ(request.response().body, "z=last%20first&a=x%2Cy&m=");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
}

TEST_F(CurlHttpClientTest, GetsAnAnswer) {
    HttpRequest request = client.get(server.url() + "/hello?who=you");
    ASSERT_TRUE(pollUntilDone(client, request));
    EXPECT_TRUE(request.response().ok());
    EXPECT_EQ(request.response().body, "hello you");
}

TEST_F(CurlHttpClientTest, FailuresCarryAnErrorText) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(fixtures::LoopbackServer::refusedPort()) + "/x";
    struct Case {
        std::string url;
        long status;
    };
    // A status other than 0 means that the server answered. A refused connection, a time-out, an
    // unsupported scheme and a malformed address all leave 0, and only the error text tells them
    // apart.
    for (const Case& c : {Case{server.url() + "/broken", 500}, Case{server.url() + "/missing", 404}, Case{refused, 0},
                          Case{server.url() + "/slow", 0}, Case{"ftp://127.0.0.1/x", 0}, Case{"not a url", 0}}) {
        // Set on every turn, because the client is shared and the short time-out would otherwise
        // carry over to the next address.
        client.setTimeout(c.url.ends_with("/slow") ? kShortTimeout : 5s);
        HttpRequest request = client.get(c.url);
        ASSERT_TRUE(pollUntilDone(client, request)) << c.url;
        EXPECT_FALSE(request.response().ok()) << c.url;
        EXPECT_FALSE(request.response().error.empty()) << c.url;
        EXPECT_EQ(request.response().status, c.status) << c.url;
    }
}

TEST_F(CurlHttpClientTest, TimeoutEndsASlowAnswerEarly) {
    client.setTimeout(kShortTimeout);
    const auto started = std::chrono::steady_clock::now();
    HttpRequest request = client.get(server.url() + "/slow");
    ASSERT_TRUE(pollUntilDone(client, request));
    // The bound is 1500 ms: far above the 200 ms time-out, to allow for a loaded machine, yet
    // below the 2000 ms answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, kSlowAnswer - 500ms) << "ended by the time-out, not the answer";
    EXPECT_FALSE(request.response().ok());
}

TEST_F(CurlHttpClientTest, AbandonedTransferIsStoppedAndNeverDelivered) {
    // Declared outside the block because the callback holds a reference to it and must not outlive
    // it.
    int calls = 0;
    {
        HttpRequest request = client.get(server.url() + "/slow");
        request.onComplete([&](const engine::HttpResponse&) { ++calls; });
        client.poll();
    }
    // Dropping the handle at the end of the block is enough to remove the transfer, with no
    // further poll().
    EXPECT_EQ(client.pendingCount(), 0u);
    for (int i = 0; i < 20; ++i) {
        client.poll();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(CurlHttpClientTest, ManyRequestsInFlightAtOnce) {
    // The test server's listen backlog is 5: more at once would wait for a SYN retry.
    std::vector<HttpRequest> requests;
    // All five are started before any is waited for. Each poll() serves the whole client, so the
    // later ones can finish during the wait for the first.
    for (int i = 0; i < 5; ++i) requests.push_back(client.get(server.url() + "/hello?who=" + std::to_string(i)));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(pollUntilDone(client, requests[i]));
        EXPECT_EQ(requests[i].response().body, "hello " + std::to_string(i)) << requests[i].response().error;
    }
}

// A certificate that nobody vouches for must be refused.
TEST(CurlHttpsTest, UntrustedCertificateIsRefused) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid from now for an hour, so the dates give no cause for refusal.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer is the certificate's own subject and the signature below uses its own key, so no
    // authority stands behind it.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above. It returns the
    // signature's size, or 0 on failure.
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);

    // Atomic because the handler runs on a server thread while the test reads the count.
    std::atomic<int> served{0};
    auto tls = std::make_unique<httplib::SSLServer>(cert, key);
    // Gives up the test's own references, once the server has been built from both.
    X509_free(cert);
    EVP_PKEY_free(key);
    ASSERT_TRUE(tls->is_valid());
    tls->Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("secret", "text/plain");
    });
    fixtures::LoopbackServer server(std::move(tls));
    ASSERT_TRUE(server.start());

    CurlHttpClient client;
    client.setTimeout(2s);
    HttpRequest request = client.get("https://127.0.0.1:" + std::to_string(server.port()) + "/");
    ASSERT_TRUE(pollUntilDone(client, request));
    EXPECT_FALSE(request.response().ok());
    EXPECT_EQ(request.response().body, "");
    // The refusal must come during the handshake, before any request reaches the handler. An error
    // reported after the exchange would leave 1 here.
    EXPECT_EQ(served.load(), 0);
}

} // namespace
