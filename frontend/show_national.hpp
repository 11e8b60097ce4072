#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

// The flag badge: shows the player's nation when its scene starts and whenever it is refreshed.
class ShowNational : public engine::Component {
public:
    static constexpr int kNations = 86;
    // Shown for a nation id outside the table.
    static constexpr int kFallbackNation = 84;

    engine::TextureSprite* flagIcon = nullptr;
    std::vector<std::string> flagImage; // texture names by nation id

    static std::string flagName(int nation);
    // The flag of a nation id, or of kFallbackNation outside the table.
    static std::string flagFor(int nation);

    void bind(engine::UiLayout& layout, std::string_view sprite);
    void start() override;
    // Shows the stored nation's flag.
    void refresh();
};

} // namespace vantorel
