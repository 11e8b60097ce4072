#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/font.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

// Text in the world, in its object's x-y plane (read from behind the object, looking along +z).
// characterSize is the world height of one em; fontSize the resolution the glyphs are baked at.
class TextMesh : public RenderComponent {
public:
    TextMesh();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float size);
    int fontSize() const { return fontSize_; }
    void setFontSize(int pixels);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle style);
    // Where the object's origin sits in the text block.
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor anchor);
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& c);

    const Mesh& mesh();
    Bounds worldBounds() const override;
    bool alwaysVisible() const override { return dirty_; }
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    void rebuild();
    std::string text_;
    float characterSize_ = 1.0f;
    int fontSize_ = 48;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    glm::vec4 color_{1.0f};
    std::shared_ptr<Mesh> mesh_;
    bool dirty_ = true;
    int builtAtlasHeight_ = 0;
    FontAtlas* atlas_ = nullptr;
};

} // namespace engine
