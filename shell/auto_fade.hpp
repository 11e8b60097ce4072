#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/component.hpp"

namespace vantorel {

// The one way screens change scene: fade to black, load, fade back in. One instance at a time,
// kept across loads; it ends itself once its clock has run for one whole fade.
class AutoFade : public engine::Component {
public:
    static float destroyAfter;
    static float aFadeOutTime;
    static float aFadeInTime;
    static glm::vec4 aColor;

    // A request while a fade runs is dropped, not queued. True when the request was taken, so a
    // caller sets the flags that go with it only then.
    static bool LoadLevel(const std::string& aLevelName);
    static bool LoadLevel(int aLevelIndex, float aFadeOutTime, float aFadeInTime, const glm::vec4& aColor);
    // The current instance, made on demand.
    static AutoFade* Instance();
    // Whether the current instance is fading; makes the instance if there is none.
    static bool Fading();
    // The current instance without making one (tests and overlays).
    static AutoFade* existingInstance();
    static void resetForTests();

    void StartFade(float aFadeOutTime, float aFadeInTime, const glm::vec4& aColor);

    std::string m_LevelName;
    int m_LevelIndex = 0;
    bool m_Fading = false;
    float timer = 0.0f;

    // The fade level last drawn: 0 transparent to 1 opaque.
    float fadeLevel() const { return level_; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    engine::Routine Fade(float fadeOutTime, float fadeInTime, glm::vec4 color);
    void drawQuad(const glm::vec4& color, float alpha);
    void loadRecordedScene();

    float level_ = 0.0f;
};

} // namespace vantorel
