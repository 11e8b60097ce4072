/*
 * Turns a string into a mesh with one quad per placed glyph, textured from the font atlas. Setters
 * only store a value and mark the mesh dirty; the rebuild waits until mesh() is called, which
 * collect() does before drawing. While dirty, the component reports itself as always visible,
 * because its old bounds could otherwise get it culled before it is ever rebuilt.
 */
#include "engine/render/text_mesh.hpp"

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"

namespace engine {

TextMesh::TextMesh() : mesh_(Mesh::create("TextMesh")) {
    auto m = Material::create("Default-Text", ShaderKind::Unlit);
    m->setBlendMode(BlendMode::Alpha);
    materials_.push_back(std::move(m));
}

void TextMesh::setText(std::string text) {
    // Setting the same text every frame costs no rebuild.
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}
void TextMesh::setCharacterSize(float size) {
    characterSize_ = size;
    dirty_ = true;
}
void TextMesh::setFontSize(int pixels) {
    // The lower limit of 1 also protects the division by fontSize_ in rebuild().
    fontSize_ = std::clamp(pixels, 1, 256);
    dirty_ = true;
}
void TextMesh::setFontStyle(FontStyle style) {
    style_ = style;
    dirty_ = true;
}
void TextMesh::setAnchor(TextAnchor anchor) {
    anchor_ = anchor;
    dirty_ = true;
}
void TextMesh::setColor(const glm::vec4& c) {
    color_ = c;
    dirty_ = true;
}

void TextMesh::rebuild() {
    TextSettings s;
    s.size = static_cast<float>(fontSize_);
    s.style = style_;
    s.anchor = anchor_;
    // Reused between rebuilds to save allocations, with one copy per thread.
    static thread_local TextLayout layout;
    Font::layout(text_, glm::vec2(0.0f), s, layout);
    atlas_ = layout.atlas;
    Mesh& m = *mesh_;
    m.clear();
    // Converts layout pixels to world units: a character size of 1.6 at font size 48 gives 1/30,
    // so 48 pixels span 1.6 units.
    const float k = characterSize_ / static_cast<float>(fontSize_);
    // Put the anchor point of the block on the origin (layout y runs down, the world's up).
    const int column = static_cast<int>(anchor_) % 3, row = static_cast<int>(anchor_) / 3;
    // Anchor value 4 gives column 1 and row 1, so a 300 x 60 block is shifted by (150, 30), its
    // centre.
    const glm::vec2 origin(layout.size.x * 0.5f * column, layout.size.y * 0.5f * row);
    for (const PlacedGlyph& g : layout.glyphs) {
        const float x0 = (g.position.x - origin.x) * k, x1 = (g.position.x + g.size.x - origin.x) * k;
        const float y0 = -(g.position.y - origin.y) * k, y1 = -(g.position.y + g.size.y - origin.y) * k;
        const auto b = static_cast<std::uint32_t>(m.positions.size());
        // Bottom-left, top-left, top-right, bottom-right: clockwise seen from -z.
        m.positions.insert(m.positions.end(), {{x0, y1, 0}, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}});
        m.uvs.insert(m.uvs.end(), {{g.uv.x, g.uv.w}, {g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}});
        for (int i = 0; i < 4; ++i) {
            m.normals.push_back({0, 0, -1});
            m.colors.push_back(color_);
        }
        // Two triangles share the diagonal; for the second glyph b is 4, giving 4 5 6 and 4 6 7.
        m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    m.markModified();
    if (atlas_ && !materials_.empty() && materials_.front()) materials_.front()->setMainTexture(atlas_->texture());
    // Remembered so that mesh() can notice when the atlas has grown.
    builtAtlasHeight_ = atlas_ ? atlas_->texture()->height() : 0;
    dirty_ = false;
}

const Mesh& TextMesh::mesh() {
    // A grown atlas moves every glyph's texture coordinates.
    if (dirty_ || (atlas_ && atlas_->texture()->height() != builtAtlasHeight_)) rebuild();
    return *mesh_;
}

Bounds TextMesh::worldBounds() const {
    return mesh_->bounds().transformed(transform().localToWorldMatrix());
}

void TextMesh::collect(const RenderView& view, std::vector<DrawItem>& out) {
    mesh();
    if (mesh_->indices.empty() || materials_.empty() || !materials_.front()) return;
    if (atlas_) atlas_->texture(); // uploads glyphs baked since the last frame
    DrawItem item;
    item.draw.mesh = mesh_.get();
    item.draw.material = materials_.front().get();
    item.draw.model = transform().localToWorldMatrix();
    item.draw.kind = DrawKind::Text3D;
    item.draw.object = gameObject().name();
    // Measured to the object's origin, so the whole text sorts as one item.
    item.distance = glm::length(glm::vec3(item.draw.model[3]) - view.position);
    out.push_back(item);
}

} // namespace engine
