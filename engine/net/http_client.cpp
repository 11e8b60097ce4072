/*
 * Runs exchanges through two lists: start() puts one in active_ and hands it to the transport,
 * complete() records the outcome and moves it to finished_, and poll() marks it done and calls its
 * callback. Cancelling takes it out of whichever list holds it. A frame hook renewed by each
 * request drives poll(), so no callback runs inside the call that started or completed its
 * request.
 */
#include "engine/net/http_client.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/net/curl_http_client.hpp"
#include "engine/net/url_escape.hpp"

namespace engine {

namespace {

HttpClient*& installedClient() {
    static HttpClient* client = nullptr;
    return client;
}

std::string statusError(long status) { return "HTTP status " + std::to_string(status); }

} // namespace

// end() is pure virtual here and the subclass is already gone, so the base can only cut the back
// pointers that surviving handles would otherwise follow in cancel().
HttpClient::~HttpClient() {
    // Subclasses call shutDown() while their transport still exists; this only covers the rest.
    for (auto& exchange : active_) exchange->client = nullptr;
    for (auto& exchange : finished_) exchange->client = nullptr;
    Engine::removeHook(hook_);
    if (installedClient() == this) installedClient() = nullptr;
}

HttpClient& HttpClient::instance() {
    if (HttpClient* client = installedClient()) return *client;
    // Never destroyed: the frame loop's statics may be gone by the time exit handlers run.
    static CurlHttpClient* network = new CurlHttpClient();
    return *network;
}

void HttpClient::install(HttpClient* client) { installedClient() = client; }

std::string HttpClient::encodeForm(const HttpForm& form) {
    std::string body;
    for (const FormField& field : form) {
        // Tests the output, not the field index: after one field it holds at least "=", so an
        // empty first name still gets its separator, as in "=&a=1".
        if (!body.empty()) body += '&';
        body += urlEscape(field.name);
        body += '=';
        body += urlEscape(field.value);
    }
    return body;
}

HttpRequest HttpClient::get(std::string url) { return start(HttpMethod::Get, std::move(url), {}); }

HttpRequest HttpClient::post(std::string url, HttpForm form) {
    return start(HttpMethod::Post, std::move(url), std::move(form));
}

HttpRequest HttpClient::start(HttpMethod method, std::string url, HttpForm form) {
    auto exchange = std::make_shared<detail::HttpExchange>();
    exchange->id = nextId_++;
    exchange->method = method;
    exchange->url = std::move(url);
    if (method == HttpMethod::Post) exchange->body = encodeForm(form);
    exchange->form = std::move(form);
    exchange->timeout = timeout_;
    exchange->client = this;
    // Listed before begin(), because a transport may call complete() at once and that looks the
    // exchange up in active_.
    active_.push_back(exchange);
    if (shutDown_)
        complete(*exchange, 0, {}, "HTTP client shut down");
    else
        begin(*exchange);
    // Needed even after shutDown(), since the error queued above is delivered by poll().
    ensureFrameHook();
    return HttpRequest(std::move(exchange));
}

void HttpClient::complete(detail::HttpExchange& exchange, long status, std::string body, std::string transportError) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& e) { return e.get() == &exchange; });
    if (it == active_.end()) return; // already completed or abandoned
    auto owned = std::move(*it);
    active_.erase(it);
    if (owned->abandoned || owned->detached) return; // nobody will read it
    HttpResponse& response = owned->response;
    response.status = status;
    // A 404 keeps its body and gets the error "HTTP status 404"; a transport error drops the body.
    if (!transportError.empty()) {
        response.error = std::move(transportError);
    } else if (status < 200 || status > 299) {
        response.error = statusError(status);
        response.body = std::move(body);
    } else {
        response.body = std::move(body);
    }
    finished_.push_back(std::move(owned));
}

void HttpClient::poll() {
    if (!shutDown_) advance();
    // Callbacks may start or cancel requests; deliver from a private list.
    auto ready = std::move(finished_);
    finished_.clear();
    for (auto& exchange : ready) {
        // An earlier callback in this loop may have cancelled this one; it is in neither list by
        // then, so only the flag stops it.
        if (exchange->abandoned) continue;
        exchange->done = true;
        exchange->client = nullptr;
        // Moved out before the call, so a callback that cancels or destroys its own handle doesn't
        // destroy the function being run.
        if (auto callback = std::move(exchange->onComplete)) {
            exchange->onComplete = nullptr;
            callback(exchange->response);
        }
    }
}

void HttpClient::abandon(detail::HttpExchange& exchange) {
    exchange.client = nullptr;
    auto match = [&](const auto& e) { return e.get() == &exchange; };
    if (auto it = std::find_if(active_.begin(), active_.end(), match); it != active_.end()) {
        auto owned = std::move(*it);
        active_.erase(it);
        end(*owned);
        return;
    }
    std::erase_if(finished_, match);
}

void HttpClient::shutDown() {
    shutDown_ = true;
    auto active = std::move(active_);
    active_.clear();
    for (auto& exchange : active) {
        end(*exchange);
        exchange->client = nullptr;
        if (exchange->abandoned || exchange->detached) continue;
        exchange->response = HttpResponse{0, {}, "HTTP client shut down"};
        exchange->done = true; // a waiting routine goes on and sees the error
    }
    // Answers already recorded keep their response, but their callbacks are not run.
    for (auto& exchange : finished_) {
        exchange->client = nullptr;
        exchange->done = !exchange->abandoned;
    }
    finished_.clear();
    Engine::removeHook(hook_);
    hook_ = {};
}

void HttpClient::ensureFrameHook() {
    // The frame loop drops every hook on a test reset, so the hook is renewed with each request.
    Engine::removeHook(hook_);
    hook_ = Engine::addHook(FramePhase::Update, [this] { poll(); });
}

} // namespace engine
