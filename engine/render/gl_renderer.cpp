/*
 * Draws meshes in camera passes and batched 2D quads through OpenGL 3.3 or OpenGL ES 3.0, into a
 * window or an offscreen framebuffer. A frame runs from beginFrame through camera passes and
 * sprite or text draws to endFrame; mesh draws outside a camera pass are dropped. Quads gather in
 * memory until flushSprites sends them as one draw call. Meshes and textures carry their own
 * device copies, uploaded on first use and again when their revision or the renderer's Generation
 * differs. Impl mirrors some GL bindings to skip repeated calls, so code that changes a binding
 * must update or clear its mirror.
 */
#include "engine/render/gl_renderer.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.hpp"
#include "engine/render/gl_entry_points.hpp"
#include "engine/render/window.hpp"

namespace engine {

namespace {

// Shader bodies kept to what OpenGL ES 3.0 accepts; the version line is added per context.
// Light and fog are worked out per vertex: the software rasteriser the tests and benchmarks
// run on is bound by per-pixel and per-varying work. Untextured materials get a variant whose
// only varying is the finished colour.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;        // per instance
layout(location = 8) in mat3 aNormalMatrix;  // per instance
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
#if TEXTURED
out vec2 vUv;
out float vFog;
#endif
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec4 base = aColor * uColor;
    if (uLit == 1) {
        vec3 n = normalize(aNormalMatrix * aNormal);
        float diffuse = max(dot(n, -uSunDirection), 0.0);
        base.rgb *= uAmbient + uSunColor * diffuse;
    }
    float fog = 1.0;
    if (uFog == 1) {
        float d = length(world.xyz - uCameraPosition);
        fog = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    }
#if TEXTURED
    vUv = aUv;
    vFog = fog;
    vColor = base;
#else
    vColor = vec4(mix(uFogColor, base.rgb, fog), base.a);
#endif
    gl_Position = uViewProj * world;
}
)";

// The textured variant mixes in fog here, after the texture is sampled, because the surface colour
// is not known any earlier. A vFog of 1 leaves the colour alone and 0 gives pure fog colour; alpha
// is untouched by fog.
const char* kMeshFragment = R"(
in vec4 vColor;
#if TEXTURED
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
#endif
out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 c = vColor * texture(uTexture, vUv);
    fragColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
#else
    fragColor = vColor;
#endif
}
)";

// Positions arrive in pixels with the origin at the top left and y pointing down, and are turned
// into clip space. On an 800 by 600 target, pixel (400, 150) becomes (0, 0.5).
const char* kSpriteVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// One interleaved vertex as the mesh buffer stores it. The attribute pointers in upload() take
// their offsets from this struct, and their component counts and types must match its fields.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
// 12 bytes of position, 12 of normal, 8 of uv and 4 of colour: any padding would add to what each
// vertex costs to upload.
static_assert(sizeof(MeshVertex) == 36);

struct SpriteVertex {
    float position[2];
    float uv[2];
    std::uint8_t color[4];
};

// Clamps to 0..1 first, since a float outside the byte's range has no defined conversion, then
// rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Marks which renderer made a device copy: copies from an earlier context are remade.
struct Generation {
    // Cleared by the renderer's destructor. Device copies share ownership of this object, so they
    // can still read the flag after the renderer is gone.
    bool alive = true;
};

// Device copy of one mesh, owned by the mesh's device slot. The destructor makes GL calls only
// while its renderer lives; the names may still be 0 for a mesh that was broken from the start,
// and GL ignores deletion of 0.
struct GlMesh final : DeviceResource {
    std::shared_ptr<Generation> owner;
    GLuint vao = 0, vbo = 0, ebo = 0;
    // Bytes of storage allocated, not bytes in use: a dynamic mesh may fill only part of them.
    std::size_t vboBytes = 0, eboBytes = 0;
    // Set when the indices of the current revision point past the vertices. It is remembered so
    // that the check and the log message are not repeated on every draw.
    bool broken = false;
    ~GlMesh() override {
        if (!owner || !owner->alive) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
    }
};

struct GlTexture final : DeviceResource {
    std::shared_ptr<Generation> owner;
    GLuint name = 0;
    ~GlTexture() override {
        if (owner && owner->alive) glDeleteTextures(1, &name);
    }
};

// Returns 0 on failure, after logging the driver's message (cut to 2047 characters) and deleting
// the shader, so the caller has nothing to release.
GLuint compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error(std::string("GlRenderer: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two bodies that share a header; returns 0 on failure with nothing left
// behind. Both stages are compiled before either is tested, so one run logs the errors of both.
GLuint link(const std::string& header, const char* vs, const char* fs) {
    GLuint v = compile(GL_VERTEX_SHADER, header + vs);
    GLuint f = compile(GL_FRAGMENT_SHADER, header + fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: it lives until the program goes, so the program's
    // deletion is all the cleanup needed from here on.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::error(std::string("GlRenderer: shaders do not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Colour and alpha get separate factors. Alpha blending accumulates coverage in the target's
// alpha, while additive blending (GL_ZERO, GL_ONE) leaves that alpha as it was and only adds
// colour.
void setBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

// Quads per draw call. Four vertices each gives 32768, which 16-bit indices can reach.
constexpr std::size_t kMaxBatchQuads = 8192;

} // namespace

struct GlRenderer::Impl {
    // Not owned: the window must outlive the renderer, which asks it for its size and swaps it at
    // the end of a frame.
    Window* window = nullptr;
    GlRendererOptions options;
    std::shared_ptr<Generation> generation = std::make_shared<Generation>();

    // Uniform locations of one variant. A uniform the variant lacks, such as uTexture in the
    // untextured one, has location -1, and GL silently ignores writes to it.
    struct MeshProgram {
        GLuint id = 0;
        GLint viewProj, texture, color, lit, sunDirection, sunColor, ambient, cameraPosition, fog, fogColor, fogRange;
    };
    MeshProgram programs[2]; // untextured, textured
    // The mesh program in use, or null when another program may be bound; null makes bindMaterial
    // call glUseProgram again.
    MeshProgram* program = nullptr;
    GLuint spriteProgram = 0;
    struct {
        GLint screen, texture;
    } su{};

    // fbo stays 0, which is the window's own framebuffer, unless both offscreen sizes are
    // positive.
    GLuint fbo = 0, fboColor = 0, fboDepth = 0;
    GLuint spriteVao = 0, spriteVbo = 0, spriteEbo = 0;
    std::vector<SpriteVertex> sprites;
    // Texture, blend mode and clip shared by every quad waiting in sprites. The texture is a plain
    // pointer, so it must stay alive until the batch is flushed.
    const Texture* spriteTexture = nullptr;
    BlendMode spriteBlend = BlendMode::Alpha;
    Clip2D spriteClip;

    // Model matrices of the current camera pass, one range per draw (instanced).
    GLuint instanceVbo = 0;
    // Both in bytes. The offset is where the next draw's matrices go; ranges before it may still
    // be read by draws already issued.
    std::size_t instanceCapacity = 0, instanceOffset = 0;
    // Layout of one instance in the buffer: the model matrix feeds attributes 4 to 7 and the
    // normal matrix 8 to 10, one column each.
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
    };
    std::vector<Instance> instanceScratch;

    std::vector<MeshVertex> meshScratch;
    std::vector<std::uint8_t> textureScratch;

    // 3D state of the current camera pass.
    bool inCamera = false;
    // Both the id and the address of the last bound material are compared before a bind is
    // skipped. Setting the id to 0 is how other steps ask for a fresh bind.
    std::uint64_t boundMaterial = 0;
    const Material* boundMaterialPtr = nullptr;
    // Mirror of the bound vertex array. upload() and flushSprites() bind others and so must record
    // them here, or drawInstances would skip a bind it needs.
    GLuint boundVao = 0;
    Lighting lighting;
    std::size_t drawCalls = 0;

    // A positive offscreen size wins; otherwise the window is asked each time, so a resize shows
    // up without any notice to the renderer.
    int targetWidth() const { return options.offscreenWidth > 0 ? options.offscreenWidth : window->drawableWidth(); }
    int targetHeight() const { return options.offscreenHeight > 0 ? options.offscreenHeight : window->drawableHeight(); }

    bool init(bool es);
    GLuint textureName(const Texture* texture);
    GlMesh* upload(const Mesh& mesh);
    void bindMaterial(const Material& m);
    void drawInstances(const MeshDraw* draws, std::size_t count);
    void flushSprites();
    void pushQuad(const glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color);
    void beginSprite(const Texture* texture, BlendMode blend, const Clip2D& clip);
};

// Builds everything that does not depend on a mesh or texture. On false the caller drops the
// renderer, whose destructor frees whatever was made so far; names never made are 0, which GL
// ignores on deletion.
bool GlRenderer::Impl::init(bool es) {
    // The version must come first in the source, so it opens the header. ES fragment shaders have
    // no default float precision and would not compile without the second line.
    const std::string header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    for (int textured = 0; textured < 2; ++textured) {
        MeshProgram& p = programs[textured];
        // The loop index doubles as the slot: programs[0] is built with TEXTURED 0 and programs[1]
        // with TEXTURED 1, which is how bindMaterial picks between them.
        p.id = link(header + (textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n"), kMeshVertex, kMeshFragment);
        if (!p.id) return false;
        p.viewProj = glGetUniformLocation(p.id, "uViewProj");
        p.texture = glGetUniformLocation(p.id, "uTexture");
        p.color = glGetUniformLocation(p.id, "uColor");
        p.lit = glGetUniformLocation(p.id, "uLit");
        p.sunDirection = glGetUniformLocation(p.id, "uSunDirection");
        p.sunColor = glGetUniformLocation(p.id, "uSunColor");
        p.ambient = glGetUniformLocation(p.id, "uAmbient");
        p.cameraPosition = glGetUniformLocation(p.id, "uCameraPosition");
        p.fog = glGetUniformLocation(p.id, "uFog");
        p.fogColor = glGetUniformLocation(p.id, "uFogColor");
        p.fogRange = glGetUniformLocation(p.id, "uFogRange");
    }
    spriteProgram = link(header, kSpriteVertex, kSpriteFragment);
    if (!spriteProgram) return false;
    su.screen = glGetUniformLocation(spriteProgram, "uScreen");
    su.texture = glGetUniformLocation(spriteProgram, "uTexture");

    if (options.offscreenWidth > 0 && options.offscreenHeight > 0) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &fboColor);
        glBindRenderbuffer(GL_RENDERBUFFER, fboColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, options.offscreenWidth, options.offscreenHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor);
        glGenRenderbuffers(1, &fboDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, options.offscreenWidth, options.offscreenHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::error("GlRenderer: the offscreen picture cannot be made");
            return false;
        }
    }

    // The 2D batch: one vertex buffer refilled per batch and a fixed quad index list.
    glGenVertexArrays(1, &spriteVao);
    // The vertex array records the attribute pointers and the index buffer set below, so
    // flushSprites only has to bind it before drawing.
    glBindVertexArray(spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, kMaxBatchQuads * 4 * sizeof(SpriteVertex), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    std::vector<std::uint16_t> quadIndices;
    quadIndices.reserve(kMaxBatchQuads * 6);
    // Each quad is two triangles that share the diagonal from corner 0 to corner 2. Quad 1 starts
    // at vertex 4 and gives 4, 5, 6 and 4, 6, 7.
    for (std::size_t q = 0; q < kMaxBatchQuads; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        quadIndices.insert(quadIndices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                                               static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    }
    // Raising the batch size beyond this would wrap the 16-bit indices above and draw the wrong
    // vertices.
    static_assert(kMaxBatchQuads * 4 <= 65536);
    glGenBuffers(1, &spriteEbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, quadIndices.size() * sizeof(std::uint16_t), quadIndices.data(), GL_STATIC_DRAW);
    // Unbound before other buffers are touched, so that a later index buffer binding cannot
    // replace the one recorded for sprites.
    glBindVertexArray(0);
    sprites.reserve(kMaxBatchQuads * 4);
    glGenBuffers(1, &instanceVbo);
    instanceCapacity = 4096 * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    return true;
}

// Returns the GL name of the texture's device copy, uploading first if there is none for this
// renderer or the picture has a newer revision; null stands for the white texture. An upload binds
// to the active unit, so callers select unit 0 beforehand, and they bind the returned name
// themselves because an up-to-date copy is not bound here.
GLuint GlRenderer::Impl::textureName(const Texture* texture) {
    if (!texture) texture = Texture::white().get();
    DeviceSlot& slot = texture->device();
    auto* gl = dynamic_cast<GlTexture*>(slot.get());
    if (gl && gl->owner == generation && slot.revision() == texture->revision()) return gl->name;
    // No copy, or one made by another renderer, whose name means nothing here. A copy that is
    // merely out of date keeps its name and has its contents replaced.
    if (!gl || gl->owner != generation) {
        auto fresh = std::make_unique<GlTexture>();
        fresh->owner = generation;
        glGenTextures(1, &fresh->name);
        gl = fresh.get();
        // The slot takes ownership while gl keeps pointing at the object. The real revision is
        // recorded only after the upload, at the end.
        slot.set(std::move(fresh), 0);
    }
    // Pictures are stored top row first; the device gets the bottom row first so that v = 0
    // is the bottom of the picture.
    const Image& img = texture->image();
    const std::size_t row = static_cast<std::size_t>(img.width()) * 4u;
    textureScratch.resize(img.byteSize());
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(&textureScratch[static_cast<std::size_t>(img.height() - 1 - y) * row], img.data() + y * row, row);
    glBindTexture(GL_TEXTURE_2D, gl->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, textureScratch.data());
    const bool bilinear = texture->filterMode() == FilterMode::Bilinear;
    // Has to follow the upload of level 0, from which the smaller levels are computed.
    if (texture->mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter is chosen only when the levels exist; with one set and no levels the texture
    // would be incomplete and would not sample its picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture->mipmaps() ? (bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                       : (bilinear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture->wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    slot.setRevision(texture->revision());
    return gl->name;
}

// Returns the mesh's device copy, refilled if its revision changed, or null if its indices are out
// of range. A refill leaves the mesh's vertex array bound and recorded in boundVao; an up-to-date
// copy binds nothing, so the caller still has to check.
GlMesh* GlRenderer::Impl::upload(const Mesh& mesh) {
    DeviceSlot& slot = mesh.device();
    auto* gl = dynamic_cast<GlMesh*>(slot.get());
    if (gl && gl->owner == generation && slot.revision() == mesh.revision()) return gl->broken ? nullptr : gl;
    // An index past the vertices would make the device read outside the buffer.
    const std::size_t n = mesh.positions.size();
    const bool broken = std::any_of(mesh.indices.begin(), mesh.indices.end(), [n](std::uint32_t i) { return i >= n; });
    if (broken) {
        Log::error("GlRenderer: mesh '" + mesh.name() + "' has indices past its vertices; not drawn");
        // Even a broken mesh gets a copy, without buffers, to hold the flag and the revision. If a
        // good copy already exists, its buffers are kept for when the mesh is mended.
        if (!gl || gl->owner != generation) {
            auto fresh = std::make_unique<GlMesh>();
            fresh->owner = generation;
            gl = fresh.get();
            slot.set(std::move(fresh), 0);
        }
        gl->broken = true;
        slot.setRevision(mesh.revision());
        return nullptr;
    }
    if (gl && gl->owner == generation && gl->vao == 0) {
        // Marked broken before it ever had buffers: make them now that it is mended.
        slot.reset();
        gl = nullptr;
    }
    // The attribute layout is recorded once per vertex array. Later refills change only the
    // contents of the same buffers, so the pointers stay valid.
    if (!gl || gl->owner != generation) {
        auto fresh = std::make_unique<GlMesh>();
        fresh->owner = generation;
        glGenVertexArrays(1, &fresh->vao);
        glGenBuffers(1, &fresh->vbo);
        glGenBuffers(1, &fresh->ebo);
        glBindVertexArray(fresh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        // Seven per-instance columns: four for the model matrix and three for the normal matrix. A
        // divisor of 1 advances them once per instance; their pointers are set in drawInstances,
        // since they move with each draw.
        for (GLuint i = 0; i < 7; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribDivisor(4 + i, 1);
        }
        gl = fresh.get();
        slot.set(std::move(fresh), 0);
    }
    gl->broken = false;
    // Optional arrays may be missing or shorter than the positions. Vertices without data get an
    // upward normal, uv (0, 0) and white, which leaves the material's colour as it is.
    meshScratch.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        MeshVertex& v = meshScratch[i];
        const glm::vec3& p = mesh.positions[i];
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        const glm::vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        v.normal[0] = nn.x;
        v.normal[1] = nn.y;
        v.normal[2] = nn.z;
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        v.color[0] = toByte(c.r);
        v.color[1] = toByte(c.g);
        v.color[2] = toByte(c.b);
        v.color[3] = toByte(c.a);
    }
    // Must come before the index upload: the GL_ELEMENT_ARRAY_BUFFER binding belongs to the vertex
    // array, so this selects the mesh's own index buffer.
    glBindVertexArray(gl->vao);
    boundVao = gl->vao;
    const GLenum usage = mesh.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const std::size_t vbytes = n * sizeof(MeshVertex), ibytes = mesh.indices.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
    // A static mesh gets storage of its exact size on every refill. A dynamic one that outgrows
    // its buffer at least doubles it: from 100 vertices (3600 bytes) to 101 (3636 bytes) allocates
    // 7200, and the next refills up to 200 vertices reuse it.
    if (vbytes > gl->vboBytes || !mesh.dynamic()) {
        // Dynamic buffers grow with headroom so that refills are plain sub-uploads.
        gl->vboBytes = mesh.dynamic() ? std::max(vbytes, gl->vboBytes * 2) : vbytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl->vboBytes), nullptr, usage);
    }
    if (vbytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), meshScratch.data());
    if (ibytes > gl->eboBytes || !mesh.dynamic()) {
        gl->eboBytes = mesh.dynamic() ? std::max(ibytes, gl->eboBytes * 2) : ibytes;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl->eboBytes), nullptr, usage);
    }
    if (ibytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.indices.data());
    // Recorded last, so the copy counts as current only once its contents are in place.
    slot.setRevision(mesh.revision());
    return gl;
}

// Sets the program, uniforms, texture, blending, depth writes and culling for a material. It
// relies on beginCamera for the uniforms that stay the same through a pass and for the lighting
// whose fog colour is used here.
void GlRenderer::Impl::bindMaterial(const Material& m) {
    MeshProgram* wanted = &programs[m.mainTexture() ? 1 : 0];
    if (wanted != program) {
        program = wanted;
        glUseProgram(program->id);
    }
    const MeshProgram& mu = *program;
    glUniform4fv(mu.color, 1, glm::value_ptr(m.color()));
    glUniform1i(mu.lit, m.shader() == ShaderKind::Lit ? 1 : 0);
    // Additive light fades out in fog instead of turning fog-coloured.
    const glm::vec3 fogColor = m.blendMode() == BlendMode::Additive ? glm::vec3(0.0f) : lighting.fogColor;
    glUniform3fv(mu.fogColor, 1, glm::value_ptr(fogColor));
    if (m.mainTexture()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textureName(m.mainTexture().get()));
    }
    setBlend(m.blendMode());
    glDepthMask(m.depthWrite() ? GL_TRUE : GL_FALSE);
    if (m.doubleSided()) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    boundMaterial = m.id();
    boundMaterialPtr = &m;
}

// Draws the waiting quads in one call and empties the batch; does nothing when there are none. It
// changes program, blending, depth and culling state, so it clears the mirrors that mesh drawing
// relies on. The quads land in whatever viewport is set at that moment.
void GlRenderer::Impl::flushSprites() {
    if (sprites.empty()) return;
    const int w = targetWidth(), h = targetHeight();
    glUseProgram(spriteProgram);
    program = nullptr;
    glUniform2f(su.screen, static_cast<float>(w), static_cast<float>(h));
    glUniform1i(su.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureName(spriteTexture));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    setBlend(spriteBlend);
    if (spriteClip.enabled) {
        glEnable(GL_SCISSOR_TEST);
        const Rect& r = spriteClip.rect;
        // Rounded outwards so that partly covered pixels are kept. GL counts scissor rows from the
        // bottom: with a height of 600, a clip from y 10 to 30 starts at 600 - 30 = 570 and is 20
        // high. Negative sizes are an error in GL, hence the clamp to 0.
        const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
        const int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
        glScissor(x0, h - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(spriteVao);
    boundVao = spriteVao;
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    // Fresh storage of just the batch's size, so the device never waits on the previous batch.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites.size() * sizeof(SpriteVertex)), sprites.data(), GL_STREAM_DRAW);
    // Six indices for every four vertices: 12 vertices are 3 quads and 18 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sprites.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
    glDisable(GL_SCISSOR_TEST);
    sprites.clear();
    // Forces the next mesh to bind its material again, because blending, depth writes and culling
    // were changed above.
    boundMaterial = 0;
}

// Prepares the batch for one more quad: flushes it if the new quad needs other state or would not
// fit, then takes over the new state. Call it before each pushQuad, which does no check of its
// own. Order of drawing is kept, since only neighbouring quads are joined.
void GlRenderer::Impl::beginSprite(const Texture* texture, BlendMode blend, const Clip2D& clip) {
    if (!texture) texture = Texture::white().get();
    // Two disabled clips count as equal whatever their rectangles hold.
    const bool sameClip = clip.enabled == spriteClip.enabled && (!clip.enabled || clip.rect == spriteClip.rect);
    if (texture != spriteTexture || blend != spriteBlend || !sameClip || sprites.size() + 4 > kMaxBatchQuads * 4) {
        flushSprites();
        spriteTexture = texture;
        spriteBlend = blend;
        spriteClip = clip;
    }
}

// Corners run around the quad, and uv holds two opposite corners: xy goes to the first and zw to
// the third. The second takes (z, y) and the fourth (x, w).
void GlRenderer::Impl::pushQuad(const glm::vec2 c[4], const glm::vec4& uv, const glm::vec4& color) {
    const std::uint8_t rgba[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i = 0; i < 4; ++i) {
        SpriteVertex v;
        v.position[0] = c[i].x;
        v.position[1] = c[i].y;
        v.uv[0] = uvs[i].x;
        v.uv[1] = uvs[i].y;
        std::memcpy(v.color, rgba, 4);
        sprites.push_back(v);
    }
}

// ---- GlRenderer -----------------------------------------------------------------------------

GlRenderer::GlRenderer(Window& window, const GlRendererOptions& options) : impl_(std::make_unique<Impl>()) {
    impl_->window = &window;
    impl_->options = options;
}

// Returns null, with the reason logged, if the library cannot be opened or init() fails. The order
// matters: GL calls go through the opened library's pointers, and those need a current context.
std::unique_ptr<GlRenderer> GlRenderer::create(Window& window, const GlRendererOptions& options) {
    if (!openGl()) {
        Log::error("GlRenderer: libepoxy cannot be used; nothing is drawn");
        return nullptr;
    }
    window.makeCurrent();
    std::unique_ptr<GlRenderer> r(new GlRenderer(window, options));
    if (!r->impl_->init(window.isEs())) return nullptr;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::info(std::string("GlRenderer: ") + (version ? version : "?") + " on " + (device ? device : "?"));
    return r;
}

// Deletes the renderer's own objects, so its context must be current here. Clearing the flag at
// the end keeps surviving meshes and textures from making GL calls when they are destroyed later.
GlRenderer::~GlRenderer() {
    Impl& s = *impl_;
    for (auto& p : s.programs) glDeleteProgram(p.id);
    glDeleteProgram(s.spriteProgram);
    glDeleteVertexArrays(1, &s.spriteVao);
    glDeleteBuffers(1, &s.spriteVbo);
    glDeleteBuffers(1, &s.spriteEbo);
    glDeleteBuffers(1, &s.instanceVbo);
    if (s.fbo) {
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteRenderbuffers(1, &s.fboColor);
        glDeleteRenderbuffers(1, &s.fboDepth);
    }
    // Device copies still held by meshes and textures are released by the context itself.
    s.generation->alive = false;
}

int GlRenderer::width() const { return impl_->targetWidth(); }
int GlRenderer::height() const { return impl_->targetHeight(); }

// Clears the whole target and drops any quads left over from before. Scissor and depth mask are
// reset first because both limit what glClear touches. A null spriteTexture makes the first quad
// of the frame set the batch state afresh.
void GlRenderer::beginFrame() {
    Impl& s = *impl_;
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glViewport(0, 0, s.targetWidth(), s.targetHeight());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.drawCalls = 0;
    s.sprites.clear();
    s.spriteTexture = nullptr;
    s.spriteClip = {};
}

void GlRenderer::beginCamera(const CameraView& c, const Lighting& lighting) {
    Impl& s = *impl_;
    // Quads drawn before this pass must land beneath it, and in the viewport they were meant for,
    // so they go out before the viewport changes.
    s.flushSprites();
    s.lighting = lighting;
    glViewport(c.viewportX, c.viewportY, c.viewportWidth, c.viewportHeight);
    if (c.clearColor || c.clearDepth) {
        // glClear ignores the viewport, so the scissor confines it to this camera's part of the
        // target. The depth mask must be on, or depth would not be cleared.
        glEnable(GL_SCISSOR_TEST);
        glScissor(c.viewportX, c.viewportY, c.viewportWidth, c.viewportHeight);
        glDepthMask(GL_TRUE);
        glClearColor(c.background.r, c.background.g, c.background.b, 1.0f);
        glClear((c.clearColor ? GL_COLOR_BUFFER_BIT : 0) | (c.clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
        glDisable(GL_SCISSOR_TEST);
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn again at the same depth still shows.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // left-handed world, clockwise front faces
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    const glm::mat4 viewProj = c.projection * c.view;
    glm::vec3 sun = lighting.sunDirection;
    const float len = glm::length(sun);
    // The shader expects a unit vector. A direction too short to normalise becomes straight down
    // instead of dividing by almost zero.
    sun = len > 1e-6f ? sun / len : glm::vec3(0.0f, -1.0f, 0.0f);
    // Uniform values belong to a program, so both variants are filled now, whichever the pass ends
    // up using.
    for (const auto& p : s.programs) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(p.cameraPosition, 1, glm::value_ptr(c.position));
        glUniform3fv(p.sunDirection, 1, glm::value_ptr(sun));
        glUniform3fv(p.sunColor, 1, glm::value_ptr(lighting.sunColor));
        glUniform3fv(p.ambient, 1, glm::value_ptr(lighting.ambient));
        glUniform1i(p.fog, lighting.fog ? 1 : 0);
        // Fog runs from none at the start to full at the end: with a range of 10 to 50, a point 20
        // away keeps (50 - 20) / 40 = 0.75 of its own colour.
        glUniform2f(p.fogRange, lighting.fogStart, lighting.fogEnd);
        glUniform1i(p.texture, 0);
    }
    s.program = nullptr;
    // The fog colour is set with the material, so a material carried over from the last pass must
    // be bound again to pick up this lighting.
    s.boundMaterial = 0;
    s.inCamera = true;

}

void GlRenderer::drawMesh(const MeshDraw& d) { impl_->drawInstances(&d, 1); }

void GlRenderer::drawMeshes(const MeshDraw* draws, std::size_t count) { impl_->drawInstances(draws, count); }

// Draws one submesh count times in a single call. Mesh, submesh and material come from draws[0]
// alone; the others contribute only their model matrices, so callers must group draws that share
// the rest. Empty or incomplete input draws nothing.
void GlRenderer::Impl::drawInstances(const MeshDraw* draws, std::size_t count) {
    if (!inCamera || count == 0) return;
    const MeshDraw& d = draws[0];
    if (!d.mesh || !d.material || d.mesh->indices.empty()) return;
    const SubMesh sub = d.mesh->subMesh(d.subMesh);
    if (sub.indexCount == 0) return;
    GlMesh* gl = upload(*d.mesh);
    if (!gl) return;
    if (boundMaterial != d.material->id() || boundMaterialPtr != d.material) bindMaterial(*d.material);
    if (boundVao != gl->vao) {
        glBindVertexArray(gl->vao);
        boundVao = gl->vao;
    }
    // The matrices go to the pass's instance buffer, in a range of their own.
    const std::size_t bytes = count * sizeof(Instance);
    // Bound after upload(), which may have bound the mesh's vertex buffer. The attribute pointers
    // set below capture whichever buffer is bound at that time.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // When the range does not fit, new storage is requested and filling restarts at 0; draws
    // already issued keep the old contents. With 1000 bytes of capacity and 900 used, a 200-byte
    // draw restarts at the same size, while a 1200-byte draw grows it to 2000.
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
        instanceOffset = 0;
    } else if (instanceOffset + bytes > instanceCapacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
        instanceOffset = 0;
    }
    instanceScratch.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        instanceScratch[i].model = draws[i].model;
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling: a
        // scale of (2, 1, 1) multiplies normals by (0.5, 1, 1). The shader normalises the result.
        instanceScratch[i].normal = glm::transpose(glm::inverse(glm::mat3(draws[i].model)));
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(instanceOffset), static_cast<GLsizeiptr>(bytes), instanceScratch.data());
    // The range is selected by moving the pointers, once per draw, because neither GL 3.3 nor ES
    // 3.0 can start at a given instance.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(instanceOffset + i * sizeof(glm::vec4)));
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(instanceOffset + offsetof(Instance, normal) + i * sizeof(glm::vec3)));
    instanceOffset += bytes;
    // The index start becomes a byte offset into the bound index buffer: start 300 is byte 1200.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(sub.indexStart) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(count));
    ++drawCalls;
}

// Gives back the full viewport, which later quads need since their pixel positions are measured
// against the whole target.
void GlRenderer::endCamera() {
    Impl& s = *impl_;
    s.inCamera = false;
    glDepthMask(GL_TRUE);
    glViewport(0, 0, s.targetWidth(), s.targetHeight());
}

void GlRenderer::drawSprite(const SpriteDraw& d) {
    Impl& s = *impl_;
    s.beginSprite(d.texture, d.blend, d.clip);
    s.pushQuad(d.corners, d.uv, d.color);
}

// Queues one quad per glyph, offset by the text's rectangle and passed through its matrix. The
// batch state is checked per glyph because a long text can fill the batch partway; text without a
// layout, atlas or glyphs is skipped.
void GlRenderer::drawText(const TextDraw& t) {
    Impl& s = *impl_;
    if (!t.layout || !t.layout->atlas || t.layout->glyphs.empty()) return;
    const Texture* atlas = t.layout->atlas->texture().get();
    for (const PlacedGlyph& g : t.layout->glyphs) {
        s.beginSprite(atlas, BlendMode::Alpha, t.clip);
        glm::vec2 corners[4];
        rectCorners({t.rect.x + g.position.x, t.rect.y + g.position.y, g.size.x, g.size.y}, t.matrix, corners);
        s.pushQuad(corners, g.uv, t.color);
    }
}

void GlRenderer::drawFullScreenQuad(const glm::vec4& color) {
    Impl& s = *impl_;
    const float w = static_cast<float>(s.targetWidth()), h = static_cast<float>(s.targetHeight());
    s.beginSprite(nullptr, BlendMode::Alpha, Clip2D{});
    const glm::vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The uv puts v = 1 at the top edge, matching the bottom-up row order of uploaded textures.
    s.pushQuad(corners, {0, 1, 1, 0}, color);
    // Sent at once, so the cover is on the target when this returns.
    s.flushSprites();
}

// Reads the current target into out, top row first, as opaque RGBA. Waiting quads are flushed
// first so that they are in the picture. An empty target returns false and leaves out as it was;
// in a window, call it before endFrame swaps the buffers.
bool GlRenderer::readPixels(Image& out) {
    Impl& s = *impl_;
    s.flushSprites();
    const int w = s.targetWidth(), h = s.targetHeight();
    if (w <= 0 || h <= 0) return false;
    out = Image(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    if (!s.fbo) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL returns the bottom row first, while images are stored from the top.
    out.flipVertically();
    // The frame has no alpha of its own: keep the picture opaque.
    for (std::size_t i = 3; i < out.byteSize(); i += 4) out.data()[i] = 255;
    // GL holds an error until it is asked for, so one raised by an earlier call also gives false
    // here.
    return glGetError() == GL_NO_ERROR;
}

// The last batch is flushed before the count is stored, so it is included in the total. An
// offscreen frame has nothing to swap and stays in its framebuffer for readPixels.
void GlRenderer::endFrame() {
    Impl& s = *impl_;
    s.flushSprites();
    drawCallsLast_ = s.drawCalls;
    if (!s.fbo) s.window->swap();
}

void GlRenderer::finish() { glFinish(); }

} // namespace engine
