#pragma once

#include <map>
#include <memory>

#include "engine/net/http_client.hpp"

namespace engine {

// The network transport: libcurl's multi interface, driven without threads from poll(). Only
// http and https; certificates and host names are always verified. libcurl is opened with the
// first request.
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
    // Opens libcurl and the multi handle on the first request; false when either failed.
    bool startTransport();
    void* multi_ = nullptr; // CURLM*
    bool triedTransport_ = false;
    std::map<detail::HttpExchange*, std::unique_ptr<Transfer>> transfers_;
};

} // namespace engine
