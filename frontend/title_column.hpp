#pragma once

namespace engine {
class AtlasSprite;
class Button;
class Label;
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

// One rung of the title ladder: "description_<k>", "frame_<k>", "lightSprite_<k>", "titleIcon_<k>".
class TitleColumn {
public:
    engine::Label* description = nullptr;
    engine::TextureSprite* frame = nullptr;
    engine::TextureSprite* lightSprite = nullptr;
    engine::Button* titleIcon = nullptr;

    void bind(engine::UiLayout& layout, int rung);
    // Rungs below the current one orange with their icon on, the current one framed and lit too,
    // those above red with their icon off; the description keeps its opacity.
    void show(int rung, int current);
};

} // namespace vantorel
