#pragma once

#include <string_view>

#include "engine/render/rect.hpp"

namespace vantorel {

// Labels in the skin's label style that keep within `width` units from their rectangle's left,
// for texts whose length the player or the tables decide (names, balances, missions).
struct FittingLabel {
    // Drawn smaller, down to half the style's size, until one line fits.
    static void shrunk(const engine::Rect& rect, std::string_view text, float width);
    // Cut with "…" where it would run over.
    static void ellipsized(const engine::Rect& rect, std::string_view text, float width);
};

} // namespace vantorel
