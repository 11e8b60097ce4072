#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/net/http_request.hpp"

namespace engine {

// The HTTP client. Requests start in the calling frame; poll() (an Update hook of the frame
// loop, registered while requests are out) advances them and delivers every finished answer on
// the game thread. A status outside 200-299 is an error. Subclasses provide the transport:
// CurlHttpClient for the network, FakeHttpClient for tests.
class HttpClient {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

    HttpClient() = default;
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequest get(std::string url);
    // An HTML form POST (application/x-www-form-urlencoded), fields in the given order.
    HttpRequest post(std::string url, HttpForm form);

    // Advances every transfer and delivers the finished answers. Safe to call at any time on
    // the game thread; callbacks may start new requests.
    void poll();
    // Requests started and not yet delivered or abandoned.
    std::size_t pendingCount() const { return active_.size() + finished_.size(); }

    // Whole-request time-out for requests started from now on.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds timeout() const { return timeout_; }

    // "a=1&b=x%20y": every name and value URL-escaped, in order.
    static std::string encodeForm(const HttpForm& form);

    // The process's client: the installed one, else a CurlHttpClient made on first use.
    static HttpClient& instance();
    // Installs a client (not owned); nullptr restores the network client.
    static void install(HttpClient* client);

protected:
    // Starts the transfer of a new exchange. A transport that cannot start one calls complete()
    // at once; the answer is still delivered at the next poll.
    virtual void begin(detail::HttpExchange& exchange) = 0;
    // Stops a transfer that has not completed; nothing is delivered for it.
    virtual void end(detail::HttpExchange& exchange) = 0;
    // Moves transfers on; calls complete() for each one that finished.
    virtual void advance() = 0;

    // Records the outcome of an exchange for delivery at the end of the current poll (or the
    // next one). transportError is empty when an HTTP answer arrived.
    void complete(detail::HttpExchange& exchange, long status, std::string body, std::string transportError);
    // For subclass destructors: stops every transfer and lets waiting handles go on with an error.
    void shutDown();

private:
    friend class HttpRequest;
    HttpRequest start(HttpMethod method, std::string url, HttpForm form);
    void abandon(detail::HttpExchange& exchange);
    void ensureFrameHook();

    std::vector<std::shared_ptr<detail::HttpExchange>> active_;
    std::vector<std::shared_ptr<detail::HttpExchange>> finished_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::uint64_t nextId_ = 1;
    HookId hook_;
    bool shutDown_ = false;
};

} // namespace engine
