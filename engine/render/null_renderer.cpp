/*
 * Turns each draw call into a DrawRecord instead of pixels. beginFrame rewinds a counter, each
 * draw method takes a slot from next() and fills it, and the find methods copy matches out of the
 * slots below that counter. Mesh draws depend on the camera set by the last beginCamera, both for
 * the name they record and for projecting their bounds. Sprites, text and full-screen quads need
 * no camera.
 */
#include "engine/render/null_renderer.hpp"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

Rect boundsOf(const glm::vec2* p, int n) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int i = 0; i < n; ++i) {
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
    }
    // With no points lo and hi still hold their opposite extremes, and subtracting them would give
    // a negative infinite size. Otherwise points (2,5) and (6,1) give {2, 1, 4, 4}.
    if (n == 0) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

void NullRenderer::beginFrame() {
    count_ = 0;
    cameras_.clear();
    cameraNames_.clear();
}

// The vector grows only when a frame needs more slots than any before it. Growing can move the
// records, so a returned reference holds only until the following call. Each field must be reset
// here, because the draw methods set just those that apply to them and a slot may still carry an
// earlier frame's values.
DrawRecord& NullRenderer::next() {
    if (count_ == records_.size()) records_.emplace_back();
    DrawRecord& r = records_[count_++];
    // Reset the fields but keep the strings' storage.
    r.type = DrawRecord::Type::Mesh;
    r.kind = DrawKind::Mesh;
    r.camera.clear();
    r.object.clear();
    r.mesh.clear();
    r.material.clear();
    r.texture.clear();
    r.text.clear();
    r.meshPtr = nullptr;
    r.materialPtr = nullptr;
    r.texturePtr = nullptr;
    r.color = glm::vec4(1.0f);
    r.model = glm::mat4(1.0f);
    r.triangles = 0;
    r.blend = BlendMode::Opaque;
    r.screenBounds = {};
    r.clip = {};
    r.fontSize = 0.0f;
    r.fontStyle = FontStyle::Normal;
    r.glyphs = 0;
    return r;
}

void NullRenderer::beginCamera(const CameraView& camera, const Lighting& lighting) {
    current_ = camera;
    cameraNames_.emplace_back(camera.name);
    current_.name = cameraNames_.back();
    cameras_.push_back(current_);
    lighting_ = lighting;
}

void NullRenderer::drawMesh(const MeshDraw& d) {
    // Tested before next(), so an incomplete draw leaves no empty record behind.
    if (!d.mesh || !d.material) return;
    DrawRecord& r = next();
    r.type = DrawRecord::Type::Mesh;
    r.kind = d.kind;
    r.camera = cameraNames_.empty() ? std::string() : cameraNames_.back();
    r.object = d.object;
    r.mesh = d.mesh->name();
    r.material = d.material->name();
    r.meshPtr = d.mesh;
    r.materialPtr = d.material;
    r.texturePtr = d.material->mainTexture().get();
    if (r.texturePtr) r.texture = r.texturePtr->name();
    r.color = d.material->color();
    r.model = d.model;
    r.triangles = d.mesh->subMeshTriangles(d.subMesh);
    r.blend = d.material->blendMode();

    // Projected bounds, for tests that ask where something landed on the screen.
    const Bounds b = d.mesh->bounds();
    const glm::mat4 mvp = current_.projection * current_.view * d.model;
    glm::vec2 pts[8];
    int n = 0;
    bool behind = false;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sign on each axis: i = 5 (binary 101) gives +x, -y,
        // +z.
        const glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec4 c = mvp * glm::vec4(corner, 1.0f);
        // Dividing by a w that is zero or negative would blow up or mirror the point, so such
        // corners are only noted.
        if (c.w <= 1e-6f) {
            behind = true;
            continue;
        }
        // The divide gives -1..1 across the view. With a 1280x768 viewport at the origin and
        // height_ 768, ndc (0.5, 0.5) becomes sx 960 and syUp 576, stored as (960, 192) because
        // records count y from the top.
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        const float sx = current_.viewportX + (ndc.x * 0.5f + 0.5f) * current_.viewportWidth;
        const float syUp = current_.viewportY + (ndc.y * 0.5f + 0.5f) * current_.viewportHeight;
        pts[n++] = {sx, static_cast<float>(height_) - syUp};
    }
    Rect screen = behind && n == 0 ? Rect{} : boundsOf(pts, n);
    if (behind && n > 0) {
        // Part of the box is behind the camera: it may reach any edge of the view.
        screen = {static_cast<float>(current_.viewportX), static_cast<float>(height_ - current_.viewportY - current_.viewportHeight),
                  static_cast<float>(current_.viewportWidth), static_cast<float>(current_.viewportHeight)};
    }
    const Rect view{static_cast<float>(current_.viewportX),
                    static_cast<float>(height_ - current_.viewportY - current_.viewportHeight),
                    static_cast<float>(current_.viewportWidth), static_cast<float>(current_.viewportHeight)};
    // A box wholly beside the view ends with zero width or height, but its record stays in the
    // list.
    r.screenBounds = screen.intersect(view);
}

void NullRenderer::drawSprite(const SpriteDraw& s) {
    DrawRecord& r = next();
    r.type = DrawRecord::Type::Sprite;
    r.texturePtr = s.texture;
    if (s.texture) r.texture = s.texture->name();
    r.color = s.color;
    r.blend = s.blend;
    r.screenBounds = boundsOf(s.corners, 4);
    r.clip = s.clip;
}

void NullRenderer::drawText(const TextDraw& t) {
    DrawRecord& r = next();
    r.type = DrawRecord::Type::Text;
    r.text = t.text;
    r.color = t.color;
    r.blend = BlendMode::Alpha;
    r.clip = t.clip;
    if (t.settings) {
        r.fontSize = t.settings->size;
        r.fontStyle = t.settings->style;
    }
    // Without a layout the record still holds the text and colour, with zero glyphs and empty
    // bounds.
    if (t.layout) {
        r.glyphs = t.layout->glyphs.size();
        if (t.layout->atlas) {
            r.texturePtr = t.layout->atlas->texture().get();
            r.texture = r.texturePtr->name();
        }
        // Box around the glyphs as they land on the screen.
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (const PlacedGlyph& g : t.layout->glyphs) {
            glm::vec2 c[4];
            // Glyph positions are relative to the text rectangle. All four corners are needed
            // because the matrix may rotate the glyph.
            rectCorners({t.rect.x + g.position.x, t.rect.y + g.position.y, g.size.x, g.size.y}, t.matrix, c);
            for (const auto& p : c) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        if (!t.layout->glyphs.empty()) r.screenBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
}

void NullRenderer::drawFullScreenQuad(const glm::vec4& color) {
    DrawRecord& r = next();
    r.type = DrawRecord::Type::FullScreen;
    r.color = color;
    r.blend = BlendMode::Alpha;
    r.screenBounds = {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

// No image exists to copy, so the argument is left untouched.
bool NullRenderer::readPixels(Image&) { return false; }

std::vector<DrawRecord> NullRenderer::find(DrawRecord::Type type) const {
    std::vector<DrawRecord> out;
    // Slots from count_ upwards are leftovers of a longer frame and must not be searched.
    for (std::size_t i = 0; i < count_; ++i)
        if (records_[i].type == type) out.push_back(records_[i]);
    return out;
}

std::vector<DrawRecord> NullRenderer::findObject(std::string_view object) const {
    std::vector<DrawRecord> out;
    // Draws other than meshes leave object empty, so an empty search string returns them too.
    for (std::size_t i = 0; i < count_; ++i)
        if (records_[i].object == object) out.push_back(records_[i]);
    return out;
}

std::vector<DrawRecord> NullRenderer::findText(std::string_view text) const {
    std::vector<DrawRecord> out;
    // The type test keeps an empty search string from matching the other draws, whose text is
    // empty.
    for (std::size_t i = 0; i < count_; ++i)
        if (records_[i].type == DrawRecord::Type::Text && records_[i].text == text) out.push_back(records_[i]);
    return out;
}

} // namespace engine
