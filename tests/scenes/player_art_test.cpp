/*
 * Registers the player pictures and checks that within each set of avatars, flags, icons and car
 * names no two look alike, and that registering again after a clear gives back the same texture.
 * The resource store is global, so the test empties it before and after.
 */
#include "scenes/player_art.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/ui_resources.hpp"

namespace vantorel {
namespace {

// Pictures of one set that share every pixel would show two ids as one.
void expectDistinct(const std::vector<std::string>& names) {
    std::vector<const engine::Image*> images;
    for (const std::string& name : names) {
        const auto texture = engine::UiResources::texture(name);
        ASSERT_TRUE(texture && texture->texture) << name;
        // Only the address is kept, so the textures must stay alive after the local handle is
        // gone.
        images.push_back(&texture->texture->image());
    }
    for (std::size_t a = 0; a < images.size(); ++a)
        for (std::size_t b = a + 1; b < images.size(); ++b) {
            const engine::Image& x = *images[a];
            const engine::Image& y = *images[b];
            // Sizes are compared first because memcmp reads as many bytes as x holds, at 4 per
            // pixel, and would run past the end of a smaller y.
            const bool same = x.width() == y.width() && x.height() == y.height() &&
                              std::memcmp(x.data(), y.data(), static_cast<std::size_t>(x.width() * x.height() * 4)) == 0;
            EXPECT_FALSE(same) << names[a] << " looks like " << names[b];
        }
}

TEST(PlayerArt, AvatarsFlagsIconsAndCarNamesAreEachTheirOwnAndDrawnOnce) {
    engine::UiResources::clearForTests();
    registerPlayerArt();
    std::vector<std::string> avatars, flags, icons, cars;
    for (int i = 0; i < 70; ++i) avatars.push_back(avatarTextureName(i));
    for (int i = 0; i < 86; ++i) flags.push_back(flagTextureName(i));
    for (int i = 0; i < 11; ++i) icons.push_back(achievementIconName(i));
    for (int i = 0; i < 15; ++i) cars.push_back(carNameTextureName(i));
    expectDistinct(avatars);
    expectDistinct(flags);
    expectDistinct(icons);
    expectDistinct(cars);

    // A second registration after the resources were cleared hands out the same pictures.
    const auto first = engine::UiResources::texture(flags[5])->texture;
    // The handle in first survives this clear, so the comparison below is with a live texture and
    // not a reused address.
    engine::UiResources::clearForTests();
    registerPlayerArt();
    EXPECT_EQ(engine::UiResources::texture(flags[5])->texture, first);
    engine::UiResources::clearForTests();
}

} // namespace
} // namespace vantorel
