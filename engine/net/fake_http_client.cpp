/*
 * Scripts HTTP answers in memory: starting a request appends a record to sent_ and a pointer to
 * open_, and a reply or failure later hands that slot's exchange to complete(), which queues it
 * for the next poll(). An index therefore names the same request in both vectors for the client's
 * whole life. Slots are nulled, never erased, so later indices stay put.
 */
#include "engine/net/fake_http_client.hpp"

#include "engine/core/log.hpp"

namespace engine {

FakeHttpClient::~FakeHttpClient() { shutDown(); }

std::string FakeHttpClient::field(std::size_t i, std::string_view name) const {
    if (i >= sent_.size()) return {};
    for (const FormField& f : sent_[i].form)
        if (f.name == name) return f.value;
    return {};
}

void FakeHttpClient::begin(detail::HttpExchange& exchange) {
    sent_.push_back(Sent{exchange.method, exchange.url, exchange.form, exchange.body});
    open_.push_back(&exchange);
}

void FakeHttpClient::end(detail::HttpExchange& exchange) {
    for (std::size_t i = 0; i < open_.size(); ++i)
        if (open_[i] == &exchange) {
            open_[i] = nullptr;
            sent_[i].abandoned = true;
        }
}

void FakeHttpClient::answer(std::size_t i, long status, std::string body, std::string error) {
    if (i >= open_.size() || !open_[i]) {
        Log::warning("FakeHttpClient: request " + std::to_string(i) + " is not open");
        return;
    }
    detail::HttpExchange* exchange = open_[i];
    // Cleared before completion, so a second answer to the same index only logs a warning.
    open_[i] = nullptr;
    sent_[i].answered = true;
    complete(*exchange, status, std::move(body), std::move(error));
}

void FakeHttpClient::reply(std::size_t i, std::string body, long status) { answer(i, status, std::move(body), {}); }

void FakeHttpClient::fail(std::size_t i, std::string error) { answer(i, 0, {}, std::move(error)); }

void FakeHttpClient::replyAll(std::string body, long status) {
    for (std::size_t i = 0; i < open_.size(); ++i)
        if (open_[i]) answer(i, status, body, {});
}

} // namespace engine
