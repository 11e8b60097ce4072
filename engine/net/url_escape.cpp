/*
 * Percent-encodes text through libcurl, giving an empty string when the input is empty, too long
 * or cannot be converted.
 */
#include "engine/net/url_escape.hpp"

#include <curl/curl.h>

#include <climits>

namespace engine {

std::string urlEscape(std::string_view text) {
    // A length of 0 would make libcurl call strlen on data that need not be null-terminated.
    if (text.empty()) return {};
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return {};
    // libcurl ignores the handle argument of curl_easy_escape.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

} // namespace engine
