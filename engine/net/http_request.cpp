/*
 * Implements the owning handle of a request over an exchange shared with the client. Cancelling,
 * destroying or overwriting the handle withdraws an unfinished exchange from the client, while
 * detaching just lets go and leaves the client's reference to keep the transfer running.
 */
#include "engine/net/http_request.hpp"

#include "engine/net/http_client.hpp"

namespace engine {

namespace {
const HttpResponse& emptyResponse() {
    static const HttpResponse none;
    return none;
}
const std::string& emptyText() {
    static const std::string none;
    return none;
}
} // namespace

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        cancel();
        exchange_ = std::move(other.exchange_);
    }
    return *this;
}

HttpRequest::~HttpRequest() { cancel(); }

const HttpResponse& HttpRequest::response() const {
    return exchange_ && exchange_->done ? exchange_->response : emptyResponse();
}

const std::string& HttpRequest::url() const { return exchange_ ? exchange_->url : emptyText(); }

void HttpRequest::onComplete(std::function<void(const HttpResponse&)> callback) {
    if (exchange_) exchange_->onComplete = std::move(callback);
}

void HttpRequest::detach() {
    if (!exchange_) return;
    exchange_->detached = true;
    exchange_->onComplete = nullptr;
    exchange_.reset();
}

void HttpRequest::cancel() {
    if (!exchange_) return;
    // Emptied first, so the handle already reads invalid while the client stops the transfer.
    auto exchange = std::move(exchange_);
    exchange->onComplete = nullptr;
    if (exchange->done || exchange->abandoned) return;
    exchange->abandoned = true;
    if (exchange->client) exchange->client->abandon(*exchange);
}

WaitUntil HttpRequest::waitCondition() const {
    // The condition holds its own reference, so it stays usable after the handle is moved or
    // destroyed; cancelling sets abandoned, which also ends the wait.
    std::shared_ptr<detail::HttpExchange> exchange = exchange_;
    if (!exchange) return WaitUntil{[] { return true; }};
    return WaitUntil{[exchange] { return exchange->done || exchange->abandoned; }};
}

} // namespace engine
