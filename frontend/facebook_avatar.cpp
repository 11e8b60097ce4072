/*
 * Downloads one profile picture in a coroutine and records the outcome in a shared record, as a
 * texture or as an error flag.
 */
#include "frontend/facebook_avatar.hpp"

#include <algorithm>
#include <cctype>

#include "engine/net/http_client.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

namespace vantorel {

std::string FacebookAvatar::pictureEndpoint;

// The shared pointer is taken by value, so the coroutine keeps the record alive while it waits,
// even if the caller lets go of it.
engine::Routine FacebookAvatar::getProfileImage(std::shared_ptr<FacebookAvatar> facebookAvatar) {
    if (!facebookAvatar) co_return;
    if (pictureEndpoint.empty()) {
        facebookAvatar->isError = true;
        co_return;
    }
    engine::HttpRequest request = engine::HttpClient::instance().get(pictureEndpoint + facebookAvatar->facebookID + "/picture?type=large");
    co_await request;
    const engine::HttpResponse& response = request.response();
    std::string lower = response.body;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Searched before the status is checked, so an "Error" text sent with a success status still
    // counts as a failure.
    if (!response.body.empty() && lower.find("error") != std::string::npos) {
        facebookAvatar->isError = true;
        co_return;
    }
    if (response.ok()) {
        auto image = engine::Image::decodePng(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
        if (image) {
            facebookAvatar->avatar = engine::Texture::create(std::move(*image), "facebook_" + facebookAvatar->facebookID);
            facebookAvatar->isAvatarLoaded = true;
            co_return;
        }
    }
    facebookAvatar->isError = true;
}

} // namespace vantorel
