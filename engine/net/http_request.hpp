#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

class HttpClient;

enum class HttpMethod { Get, Post };

// One name/value pair of an HTML form; a form keeps its fields in the order given.
struct FormField {
    std::string name;
    std::string value;
};
using HttpForm = std::vector<FormField>;

// What came back. A transport failure, a time-out or a status outside 200-299 sets `error`.
struct HttpResponse {
    long status = 0; // 0 when no HTTP answer arrived
    std::string body;
    std::string error;

    bool ok() const { return error.empty(); }
};

namespace detail {

// Shared between the client, which runs the transfer, and the handle, which owns the interest in
// its answer. The client only ever touches it on the game thread.
struct HttpExchange {
    std::uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpForm form;
    std::string body; // the encoded form of a POST
    std::chrono::milliseconds timeout{0};

    HttpResponse response;
    bool done = false;      // the answer has been delivered (set in HttpClient::poll)
    bool abandoned = false; // the handle went away: the answer is dropped
    bool detached = false;  // nobody listens, but the transfer runs to its end
    std::function<void(const HttpResponse&)> onComplete;
    HttpClient* client = nullptr; // cleared when the client goes away
};

} // namespace detail

// The handle of one request. The request lives as long as its handle: destroying the handle (or
// the routine frame or component holding it) abandons the transfer and its answer is never
// delivered. A routine can `co_await` it; once done(), response() holds the answer.
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<detail::HttpExchange> exchange) : exchange_(std::move(exchange)) {}
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    bool valid() const { return exchange_ != nullptr; }
    bool done() const { return exchange_ && exchange_->done; }
    // The answer; empty until done().
    const HttpResponse& response() const;
    const std::string& url() const;

    // Called on the game thread, from the client's poll, when the answer arrives; never once the
    // handle is gone.
    void onComplete(std::function<void(const HttpResponse&)> callback);
    // Fire-and-forget: the transfer runs to its end and its answer is thrown away. The handle
    // reads invalid afterwards.
    void detach();
    // Stops the transfer; nothing is delivered.
    void cancel();

    // For `co_await request` inside a Routine: resumes once the answer has been delivered (or
    // at once for an empty handle).
    WaitUntil waitCondition() const;

private:
    std::shared_ptr<detail::HttpExchange> exchange_;
};

} // namespace engine
