#pragma once

#include <memory>
#include <string>

#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"

namespace vantorel {

class MenuRenderer;

// What both result screens draw alike: the stars by place and the win or lose picture.
struct ResultScreenParts {
    // Stars by place: 1 shows three, 2 two, 3 one, anything else none.
    static int starsFor(int rank);
    static void drawStars(const MenuRenderer& menu, const engine::Rect& first, const engine::Rect& second,
                          const engine::Rect& third);
    // The win picture at 150 x 33 when won, else the lose picture at 138 x 33.
    static void drawWinOrLose(const MenuRenderer& menu, bool won);
    // In single player: the two mission texts and the marks of the missions achieved.
    static void drawMissions(const MenuRenderer& menu, const std::string& first, const std::string& second,
                             const engine::Rect& firstText, const engine::Rect& secondText,
                             const engine::Rect& firstStar, const engine::Rect& secondStar);
};

} // namespace vantorel
