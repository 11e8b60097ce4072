#pragma once

#include <map>
#include <memory>

#include "engine/net/http_client.hpp"

namespace engine {

// The network transport: libcurl's multi interface, driven without threads from poll(). Only
// http and https; certificates and host names are always verified.
class CurlHttpClient final : public HttpClient {
public:
    // Answers longer than this end in an error instead of filling memory.
    static constexpr std::size_t kMaxBodyBytes = 8u << 20;

    CurlHttpClient();
    ~CurlHttpClient() override;

protected:
    void begin(detail::HttpExchange& exchange) override;
    void end(detail::HttpExchange& exchange) override;
    void advance() override;

private:
    struct Transfer;
    void* multi_ = nullptr; // CURLM*
    std::map<detail::HttpExchange*, std::unique_ptr<Transfer>> transfers_;
};

} // namespace engine
