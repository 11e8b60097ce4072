/*
 * Draws a timed banner at the end of the frame once the preference store reports a save problem.
 * Installing registers one end-of-frame hook; the hook asks the store until it gets a reason,
 * keeps that text, and then counts up the time shown. Hook, text and time share one static state,
 * which uninstalling resets.
 */
#include "shell/save_problem_notice.hpp"

#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/canvas.hpp"

namespace vantorel {
namespace {

struct NoticeState {
    engine::HookId hook;
    std::string problem; // the one told; empty until then
    float shown = 0.0f;  // seconds it has been up
};

NoticeState& state() {
    static NoticeState s;
    return s;
}

void drawNotice(const std::string& problem, float alpha) {
    using engine::Canvas;
    using engine::Rect;
    Canvas::reset();
    Canvas::setMatrix(Canvas::virtualFrameMatrix());
    const Rect box{100, 12, 600, 64};
    Canvas::drawRect(box, {0.12f, 0.16f, 0.26f, 0.94f * alpha});
    Canvas::drawRect(Rect{box.x, box.y, box.width, 5}, {0.95f, 0.62f, 0.10f, alpha});

    engine::TextSettings title;
    title.size = 22.0f;
    title.style = engine::FontStyle::Bold;
    title.anchor = engine::TextAnchor::MiddleCenter;
    title.pixelScale = Canvas::pixelScale();
    Canvas::drawText(Rect{box.x, box.y + 8, box.width, 28}, "Progress is not being saved", title, {1.0f, 1.0f, 1.0f, alpha});
    engine::TextSettings body = title;
    body.size = 16.0f;
    body.style = engine::FontStyle::Normal;
    std::string why = problem;
    // Reading why[0] needs a non-empty text, which showNotice ensures; the unsigned char cast
    // keeps bytes above 127 valid for toupper.
    why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    Canvas::drawText(Rect{box.x, box.y + 36, box.width, 24}, why, body, {0.85f, 0.9f, 1.0f, alpha});
}

void showNotice() {
    NoticeState& s = state();
    if (s.problem.empty()) {
        s.problem = engine::Preferences::store().saveProblem();
        if (s.problem.empty()) return;
    }
    if (s.shown >= SaveProblemNotice::kShownSeconds) return;
    // Unscaled time keeps counting while game time is stopped. At 5 s shown the alpha of 3 is
    // clamped to 1; at 7.75 s it is 0.25.
    s.shown += engine::Time::unscaledDeltaTime();
    // The last second fades out.
    drawNotice(s.problem, std::clamp(SaveProblemNotice::kShownSeconds - s.shown, 0.0f, 1.0f));
}

} // namespace

void SaveProblemNotice::install() {
    NoticeState& s = state();
    if (s.hook) return;
    // Over everything else of the frame, under the sponsor card.
    s.hook = engine::Engine::addHook(engine::FramePhase::EndOfFrame, showNotice, 900);
}

void SaveProblemNotice::uninstall() {
    NoticeState& s = state();
    engine::Engine::removeHook(s.hook);
    // Clearing the text and time too lets a later install show the notice afresh.
    s = {};
}

} // namespace vantorel
