/*
 * Runs HTTP transfers on one libcurl multi handle, from whichever thread polls. begin() sets up an
 * easy handle and files its Transfer under the exchange, advance() lets curl move data and hands
 * each finished result to complete(), and end() drops a transfer without an answer. Curl holds raw
 * pointers into the Transfer, so it must stay at one address, and its easy handle must leave the
 * multi handle before it is destroyed.
 */
#include "engine/net/curl_http_client.hpp"

// The entry points are called through a table, which curl's type-checking macros cannot wrap.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/shared_library.hpp"

// One list yields both the table's members and their lookups, so a newly needed curl function is
// added here once.
#define VANTOREL_CURL_ENTRY_POINTS(X)                                                                      \
    X(curl_global_init) X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle)                   \
    X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_info_read) X(curl_easy_init)             \
    X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_getinfo) X(curl_easy_strerror)

namespace engine {

namespace {

struct CurlEntryPoints {
    VANTOREL_CURL_ENTRY_POINTS(VANTOREL_ENTRY_POINT)
};

// Opened with the first request, so a run that sends nothing never maps libcurl and its TLS.
constinit SharedLibrary<CurlEntryPoints> library("libcurl.so.4", [](auto& t, const auto& find) {
    if (!(VANTOREL_CURL_ENTRY_POINTS(VANTOREL_FIND_ENTRY_POINT) true)) return false;
    // Global setup must precede other libcurl calls, so it is part of opening, and its failure
    // counts as a failed open.
    if (t.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) return true;
    Log::error("HTTP: libcurl failed to initialise");
    return false;
});

// Only a transfer begun with the library open calls it.
const CurlEntryPoints& curl() { return *library.opened(); }

} // namespace

// What curl writes into during one request. The exchange is only referred to; the easy handle is
// owned.
struct CurlHttpClient::Transfer {
    detail::HttpExchange* exchange = nullptr;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl().curl_easy_cleanup(easy);
    }

    // Curl calls this for each piece of the body. The limit is tested before appending, so exactly
    // 8388608 bytes pass and one more aborts the transfer.
    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (self->body.size() + bytes > kMaxBodyBytes) {
            self->tooLarge = true;
            return 0; // makes curl stop with CURLE_WRITE_ERROR
        }
        self->body.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() {
    // Must run here, while this class's end() can still be reached; the base destructor would be
    // too late. Easy handles are then freed before the multi handle.
    shutDown();
    transfers_.clear();
    if (multi_) curl().curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool CurlHttpClient::startTransport() {
    if (multi_) return true;
    // A failed start is not retried: later requests fail at once without logging again.
    if (triedTransport_) return false;
    triedTransport_ = true;
    if (!library.get()) {
        Log::error("HTTP: libcurl cannot be loaded; requests will fail");
        return false;
    }
    multi_ = curl().curl_multi_init();
    if (!multi_) Log::error("HTTP: libcurl multi handle could not be made; requests will fail");
    return multi_ != nullptr;
}

// Either files the transfer or calls complete() with an error; on failure the local unique_ptr
// frees the easy handle.
void CurlHttpClient::begin(detail::HttpExchange& exchange) {
    auto transfer = std::make_unique<Transfer>();
    transfer->exchange = &exchange;
    transfer->easy = startTransport() ? curl().curl_easy_init() : nullptr;
    if (!transfer->easy) {
        complete(exchange, 0, {}, "HTTP request could not be started");
        return;
    }
    CURL* easy = transfer->easy;
    const long timeoutMs = static_cast<long>(exchange.timeout.count());
    bool ok = true;
    // After the first failure the remaining options are skipped, so one check of ok covers them
    // all. curl_easy_setopt is variadic, so values need the exact type curl reads, hence 1L and
    // curl_off_t.
    auto set = [&](CURLoption option, auto value) { ok = ok && curl().curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, exchange.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
    set(CURLOPT_WRITEFUNCTION, &Transfer::write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    set(CURLOPT_ERRORBUFFER, transfer->errorText);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_USERAGENT, "Vantorel3D/1.0");
    // The size is set first because COPYPOSTFIELDS copies that many bytes on the spot.
    if (exchange.method == HttpMethod::Post) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
        set(CURLOPT_COPYPOSTFIELDS, exchange.body.c_str());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    if (!ok || curl().curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        complete(exchange, 0, {}, "HTTP request could not be started");
        return;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl stay
    // valid.
    transfers_[&exchange] = std::move(transfer);
}

// Does nothing for an exchange that has already completed or never started.
void CurlHttpClient::end(detail::HttpExchange& exchange) {
    auto it = transfers_.find(&exchange);
    if (it == transfers_.end()) return;
    curl().curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

void CurlHttpClient::advance() {
    if (!multi_ || transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl().curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl().curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* user = nullptr;
        curl().curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
        auto* transfer = static_cast<Transfer*>(user);
        // Read now, because removing the easy handle invalidates the message.
        const CURLcode result = message->data.result;
        auto it = transfer ? transfers_.find(transfer->exchange) : transfers_.end();
        if (it == transfers_.end()) {
            curl().curl_multi_remove_handle(multi, message->easy_handle);
            continue;
        }
        // Taken out of the map before complete(), so a later end() for this exchange finds
        // nothing; owned keeps the body and error text alive until then.
        std::unique_ptr<Transfer> owned = std::move(it->second);
        transfers_.erase(it);
        curl().curl_multi_remove_handle(multi, owned->easy);
        // Any HTTP answer counts as success here: a 404 is passed on with its status and body and
        // no transport error.
        if (result == CURLE_OK) {
            long status = 0;
            curl().curl_easy_getinfo(owned->easy, CURLINFO_RESPONSE_CODE, &status);
            complete(*owned->exchange, status, std::move(owned->body), {});
        } else {
            // The size limit is tested first, since curl itself would report only a write error.
            // Curl's detailed text comes next, then the general one for the code.
            std::string error = owned->tooLarge ? std::string("HTTP answer larger than the limit")
                                : owned->errorText[0] ? std::string(owned->errorText)
                                                      : std::string(curl().curl_easy_strerror(result));
            complete(*owned->exchange, 0, {}, std::move(error));
        }
    }
}

} // namespace engine
