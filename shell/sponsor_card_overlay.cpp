/*
 * Runs at the end of each frame, where it either closes the visible sponsor card on Escape or a
 * mouse click, or paints it. install and uninstall share one stored hook id, which keeps repeated
 * installs from registering the callback twice.
 */
#include "shell/sponsor_card_overlay.hpp"

#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/ad_services.hpp"
#include "engine/render/canvas.hpp"

namespace vantorel {
namespace {

// An empty id tests false and means no hook is registered.
engine::HookId& hook() {
    static engine::HookId id;
    return id;
}

void drawCard(const engine::SponsorCard& card) {
    using engine::Canvas;
    using engine::Rect;
    using engine::TextAnchor;
    Canvas::reset();
    Canvas::setMatrix(Canvas::virtualFrameMatrix());
    Canvas::drawRect(Rect{0, 0, Canvas::kVirtualWidth, Canvas::kVirtualHeight}, {0.04f, 0.06f, 0.11f, 1.0f});
    Canvas::drawRect(Rect{120, 110, 560, 260}, {0.12f, 0.16f, 0.26f, 1.0f});
    Canvas::drawRect(Rect{120, 110, 560, 6}, {0.95f, 0.62f, 0.10f, 1.0f});

    engine::TextSettings title;
    title.size = 40.0f;
    title.style = engine::FontStyle::Bold;
    title.anchor = TextAnchor::MiddleCenter;
    title.pixelScale = Canvas::pixelScale();
    Canvas::drawText(Rect{120, 140, 560, 70}, "VANTOREL 3D", title);

    // Copied from title, so anchor and pixelScale carry over; only size and style are changed.
    engine::TextSettings body = title;
    body.size = 20.0f;
    body.style = engine::FontStyle::Normal;
    const bool rewarded = card.state() == engine::SponsorCard::State::RewardedVideo;
    Canvas::drawText(Rect{140, 215, 520, 60}, rewarded ? "Stay to the end for 500 coins" : "A word from our sponsor",
                     body, {0.85f, 0.9f, 1.0f, 1.0f});

    engine::TextSettings hint = body;
    hint.size = 15.0f;
    hint.style = engine::FontStyle::Italic;
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only once nothing is left.
    const int seconds = static_cast<int>(std::ceil(card.remaining()));
    Canvas::drawText(Rect{140, 300, 520, 40}, "Back in " + std::to_string(seconds) + " s  -  Esc to close", hint,
                     {0.7f, 0.75f, 0.85f, 1.0f});
}

void showCard() {
    engine::SponsorCard& card = engine::AdServices::desktop().card();
    if (!card.visible()) return;
    // Input is read only while the card is up. After skip() the card is not drawn in this frame.
    if (engine::Input::getKeyDown(engine::KeyCode::Escape) || engine::Input::getMouseButtonDown(0)) {
        card.skip();
        return;
    }
    drawCard(card);
}

} // namespace

void SponsorCardOverlay::install() {
    if (hook()) return;
    // Over everything else of the frame, before it is shown.
    hook() = engine::Engine::addHook(engine::FramePhase::EndOfFrame, showCard, 1000);
}

void SponsorCardOverlay::uninstall() {
    engine::Engine::removeHook(hook());
    // Clearing the id lets install() register again.
    hook() = {};
}

} // namespace vantorel
