#pragma once

#include <array>
#include <string_view>

namespace vantorel {

// Gameplay tips shown while a scene loads and on the result screens.
struct LoadingTips {
    static constexpr int COUNT = 20;
    static const std::array<std::string_view, COUNT> TIPS;
    // Entry 0 to COUNT - 1; any other index gives entry 0.
    static std::string_view tip(int index);
};

} // namespace vantorel
