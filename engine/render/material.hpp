#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/texture.hpp"

namespace engine {

// The built-in shaders. Lit: sun, ambient and fog; Unlit: colour and texture only, fog still
// applied.
enum class ShaderKind { Lit, Unlit };
enum class BlendMode { Opaque, Alpha, Additive };

// Shared look of many renderers: a shader, a blend mode, a main texture and named colour, vector
// and float properties. "_Color" tints everything drawn with the material.
class Material {
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit);
    static std::shared_ptr<Material> create(std::string name = "Material", ShaderKind shader = ShaderKind::Lit) {
        return std::make_shared<Material>(std::move(name), shader);
    }
    // A copy with the same properties and a new identity (per-car paint).
    std::shared_ptr<Material> clone(std::string name) const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t id() const { return id_; }

    ShaderKind shader() const { return shader_; }
    void setShader(ShaderKind shader) { shader_ = shader; }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    bool transparent() const { return blend_ != BlendMode::Opaque; }
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool on) { doubleSided_ = on; }
    // Transparent materials do not write depth unless told.
    bool depthWrite() const { return depthWrite_ && !transparent(); }
    void setDepthWrite(bool on) { depthWrite_ = on; }
    // Draw order among transparent draws at the same distance, and between passes: lower first.
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }

    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

    // "_Color", white unless set.
    glm::vec4 color() const { return getColor("_Color"); }
    void setColor(const glm::vec4& c) { setColor("_Color", c); }

    void setColor(std::string_view name, const glm::vec4& value) { setVector(name, value); }
    glm::vec4 getColor(std::string_view name) const;
    void setVector(std::string_view name, const glm::vec4& value);
    glm::vec4 getVector(std::string_view name) const { return getColor(name); }
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasProperty(std::string_view name) const;

private:
    std::string name_;
    std::uint64_t id_;
    ShaderKind shader_;
    BlendMode blend_ = BlendMode::Opaque;
    bool doubleSided_ = false;
    bool depthWrite_ = true;
    int renderQueue_ = 0;
    std::shared_ptr<Texture> mainTexture_;
    // Few properties per material: a flat list beats a map here.
    std::vector<std::pair<std::string, glm::vec4>> vectors_;
    std::vector<std::pair<std::string, float>> floats_;
};

} // namespace engine
