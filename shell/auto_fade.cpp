/*
 * Covers a scene change with a full-screen colour that grows opaque, then clears again over the
 * new scene. The static LoadLevel calls record the target on one shared instance and start the
 * Fade coroutine, which draws a quad each frame and loads the target at full opacity. m_Fading
 * ties them together: set when a fade starts and cleared at its last step, it turns further
 * requests away and holds off update's self-destruction. The object must survive loads because the
 * coroutine is still running when the scene changes.
 */
#include "shell/auto_fade.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/render/graphics.hpp"

namespace vantorel {
namespace {

engine::Ref<AutoFade>& instanceRef() {
    static engine::Ref<AutoFade> instance;
    return instance;
}

} // namespace

float AutoFade::destroyAfter = 0.0f;
float AutoFade::aFadeOutTime = 0.1f;
float AutoFade::aFadeInTime = 0.1f;
glm::vec4 AutoFade::aColor{0.0f, 0.0f, 0.0f, 1.0f};

AutoFade* AutoFade::existingInstance() { return instanceRef().get(); }

AutoFade* AutoFade::Instance() {
    // A fader that has already queued its own end would take the request down with it.
    if (AutoFade* existing = instanceRef().get(); existing && !existing->gameObject().destroyQueued()) return existing;
    engine::GameObject* object = engine::GameObject::create("AutoFade");
    return object->addComponent<AutoFade>(); // awake stores it
}

bool AutoFade::Fading() { return Instance()->m_Fading; }

bool AutoFade::LoadLevel(const std::string& aLevelName) {
    destroyAfter = aFadeOutTime + aFadeInTime;
    if (Fading()) return false;
    AutoFade* fader = Instance();
    fader->m_LevelName = aLevelName;
    fader->StartFade(aFadeOutTime, aFadeInTime, aColor);
    return true;
}

bool AutoFade::LoadLevel(int aLevelIndex, float fadeOutTime, float fadeInTime, const glm::vec4& color) {
    destroyAfter = fadeOutTime + fadeInTime;
    if (Fading()) return false;
    AutoFade* fader = Instance();
    // An empty name is what makes loadRecordedScene use the index, so a name left from an earlier
    // request has to go.
    fader->m_LevelName.clear();
    fader->m_LevelIndex = aLevelIndex;
    fader->StartFade(fadeOutTime, fadeInTime, color);
    return true;
}

void AutoFade::StartFade(float fadeOutTime, float fadeInTime, const glm::vec4& color) {
    m_Fading = true;
    startCoroutine(Fade(fadeOutTime, fadeInTime, color));
}

void AutoFade::awake() {
    instanceRef() = engine::Ref<AutoFade>(this);
    engine::GameObject::dontDestroyOnLoad(&gameObject());
}

void AutoFade::update() {
    timer += engine::Time::deltaTime();
    // Never while a fade runs: the accepted scene change would be lost with the fader.
    if (timer >= destroyAfter && !m_Fading) engine::GameObject::destroy(&gameObject());
}

void AutoFade::onDestroy() {
    // A replacement may already have registered itself in awake; the comparison keeps the old
    // fader's end from clearing it.
    if (instanceRef().get() == this) instanceRef().reset();
}

// The colour is taken by value so the coroutine keeps its own copy after the caller's reference is
// gone.
engine::Routine AutoFade::Fade(float fadeOutTime, float fadeInTime, glm::vec4 color) {
    float t = 0.0f;
    co_await engine::WaitForEndOfFrame{};
    for (;;) {
        // With a 0.1 s fade, a 0.02 s frame adds 0.2; the clamp makes a long frame land on exactly
        // 1.
        t = std::clamp(t + engine::Time::deltaTime() / fadeOutTime, 0.0f, 1.0f);
        drawQuad(color, t);
        if (t >= 1.0f) {
            loadRecordedScene();
            co_await engine::WaitForEndOfFrame{};
            break;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    // Starts from t = 1, left by the loop above, so the screen stays covered across the load.
    for (;;) {
        t = std::clamp(t - engine::Time::deltaTime() / fadeInTime, 0.0f, 1.0f);
        drawQuad(color, t);
        if (t <= 0.0f) {
            m_Fading = false;
            co_return;
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

void AutoFade::drawQuad(const glm::vec4& color, float alpha) {
    // Opacity comes from alpha alone; the colour's own fourth component is ignored.
    level_ = alpha;
    engine::Graphics::drawFullScreenQuad({color.r, color.g, color.b, alpha});
}

void AutoFade::loadRecordedScene() {
    if (!m_LevelName.empty()) {
        engine::SceneManager::loadScene(m_LevelName);
        return;
    }
    const auto names = engine::SceneManager::sceneNames();
    // The sign is tested before the cast, which would turn -1 into a huge index. A bad index is
    // only logged, and the fade still clears.
    if (m_LevelIndex >= 0 && static_cast<std::size_t>(m_LevelIndex) < names.size())
        engine::SceneManager::loadScene(names[static_cast<std::size_t>(m_LevelIndex)]);
    else
        engine::Log::error("no scene at index " + std::to_string(m_LevelIndex));
}

void AutoFade::resetForTests() {
    instanceRef().reset();
    destroyAfter = 0.0f;
    aFadeOutTime = 0.1f;
    aFadeInTime = 0.1f;
    aColor = {0.0f, 0.0f, 0.0f, 1.0f};
}

} // namespace vantorel
