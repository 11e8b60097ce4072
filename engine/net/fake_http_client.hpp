#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/net/http_client.hpp"

namespace engine {

// A scripted client for tests: records every request and answers only when told to. Answers
// are delivered at the next poll(), as the network client would deliver them.
class FakeHttpClient final : public HttpClient {
public:
    struct Sent {
        HttpMethod method = HttpMethod::Get;
        std::string url;
        HttpForm form;
        std::string body;
        bool abandoned = false; // the handle went away before an answer
        bool answered = false;
    };

    FakeHttpClient() = default;
    ~FakeHttpClient() override;

    const std::vector<Sent>& sent() const { return sent_; }
    const Sent& last() const { return sent_.back(); }
    // The value of a form field of request i, or empty.
    std::string field(std::size_t i, std::string_view name) const;

    // Answers request i (in the order sent). Requests already answered or abandoned are left.
    void reply(std::size_t i, std::string body, long status = 200);
    void fail(std::size_t i, std::string error);
    // Answers every open request with the same body.
    void replyAll(std::string body, long status = 200);

protected:
    void begin(detail::HttpExchange& exchange) override;
    void end(detail::HttpExchange& exchange) override;
    void advance() override {}

private:
    void answer(std::size_t i, long status, std::string body, std::string error);

    std::vector<Sent> sent_;
    std::vector<detail::HttpExchange*> open_; // parallel to sent_; null once answered or abandoned
};

} // namespace engine
