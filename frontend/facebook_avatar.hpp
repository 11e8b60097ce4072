#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.hpp"

namespace engine {
class Texture;
} // namespace engine

namespace vantorel {

// The record of one social-network profile-picture download. Nothing in the game starts one;
// the player's social-network id stays "0".
class FacebookAvatar {
public:
    std::shared_ptr<engine::Texture> avatar;
    std::string facebookID;
    bool isAvatarLoaded = false;
    bool isStartLoading = false;
    bool isError = false;

    FacebookAvatar(std::string id, std::shared_ptr<engine::Texture> picture)
        : avatar(std::move(picture)), facebookID(std::move(id)) {}

    // The picture endpoint; empty sends nothing and ends in isError.
    static std::string pictureEndpoint;

    // GET of the picture into a texture; an answer that says "error", or a failed request or
    // picture, ends with isError set.
    static engine::Routine getProfileImage(std::shared_ptr<FacebookAvatar> facebookAvatar);
};

} // namespace vantorel
