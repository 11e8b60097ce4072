/*
 * Drives a frame from two engine hooks: the first opens the frame and draws each camera, the
 * second serves a pending capture and shows the result. For a camera, visible components add their
 * draws to a scratch list, which is split into opaque and transparent lists, sorted, and sent to
 * the device in runs. All steps share one State, so its lists keep their memory from camera to
 * camera. The frameOpen flag links the hooks: renderCameras and endFrame both open a frame
 * themselves if none is open.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/render_settings.hpp"

namespace engine {

namespace {

struct State {
    HookId render, present;
    std::vector<DrawItem> opaque, transparent, scratch;
    std::vector<MeshDraw> batch;
    std::function<void(const Image&, bool)> capture;
    FrameStats stats;
    bool frameOpen = false;
};

State& state() {
    static State s;
    return s;
}

// Runs of one mesh, sub-mesh and material go to the device together.
void submit(Renderer& renderer, const std::vector<DrawItem>& items) {
    State& s = state();
    auto& batch = s.batch;
    for (std::size_t i = 0; i < items.size();) {
        const MeshDraw& first = items[i].draw;
        batch.clear();
        std::size_t j = i;
        // Only neighbours are merged, so the order of the list is kept, which blending relies on.
        // Materials A A B A on one mesh give three batches of 2, 1 and 1 draws.
        for (; j < items.size(); ++j) {
            const MeshDraw& d = items[j].draw;
            if (d.mesh != first.mesh || d.subMesh != first.subMesh || d.material != first.material) break;
            batch.push_back(d);
        }
        renderer.drawMeshes(batch.data(), batch.size());
        s.stats.triangles += first.mesh->subMeshTriangles(first.subMesh) * batch.size();
        ++s.stats.batches;
        i = j;
    }
}

// The range check comes first because shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. A layer outside 0 to 31 is therefore never drawn.
bool layerVisible(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

} // namespace

void RenderSystem::install() {
    // Removing earlier hooks first keeps a repeated install from drawing and showing each frame
    // twice.
    uninstall();
    State& s = state();
    s.render = Engine::addHook(FramePhase::Render, [] {
        beginFrame();
        renderCameras();
    }, -1000);
    // Last of the frame: overlays and end-of-frame routines have drawn by then.
    s.present = Engine::addHook(FramePhase::EndOfFrame, [] { endFrame(); }, 1000000);
}

void RenderSystem::uninstall() {
    State& s = state();
    if (s.render) Engine::removeHook(s.render);
    if (s.present) Engine::removeHook(s.present);
    // Cleared handles make installed() return false and turn a second uninstall into a no-op.
    s.render = {};
    s.present = {};
}

bool RenderSystem::installed() { return static_cast<bool>(state().render); }

void RenderSystem::beginFrame() {
    State& s = state();
    Graphics::renderer().beginFrame();
    Canvas::reset();
    s.stats = {};
    s.frameOpen = true;
}

void RenderSystem::renderCameras() {
    State& s = state();
    if (!s.frameOpen) beginFrame();
    Renderer& renderer = Graphics::renderer();
    const Lighting& lighting = RenderSettings::lighting();
    for (Camera* camera : Camera::allCameras()) {
        ++s.stats.cameras;
        CameraView view;
        view.view = camera->worldToCameraMatrix();
        view.projection = camera->projectionMatrix();
        view.position = camera->transform().position();
        const Rect r = camera->rect();
        // Adding 0.5 before the cast rounds to the nearest pixel: 0.5 of a width of 801 is 400.5
        // and becomes 401.
        view.viewportX = static_cast<int>(r.x * renderer.width() + 0.5f);
        view.viewportY = static_cast<int>(r.y * renderer.height() + 0.5f);
        view.viewportWidth = camera->pixelWidth();
        view.viewportHeight = camera->pixelHeight();
        // SolidColor clears colour and depth, Nothing keeps both, and any other flag clears depth
        // alone.
        view.clearColor = camera->clearFlags() == CameraClearFlags::SolidColor;
        view.clearDepth = camera->clearFlags() != CameraClearFlags::Nothing;
        view.background = camera->backgroundColor();
        view.name = camera->gameObject().name();
        const RenderView rv = camera->renderView();

        // The level is stored in the group but depends on the camera, so it must be chosen again
        // for each camera before the renderers below read it.
        for (LODGroup* g : LODGroup::all())
            if (g->isActiveAndEnabled()) g->setActiveLevel(g->selectLevel(*camera));

        s.opaque.clear();
        s.transparent.clear();
        for (RenderComponent* rc : RenderComponent::all()) {
            if (!rc->isActiveAndEnabled() || rc->gameObject().destroyQueued()) continue;
            if (!layerVisible(camera->cullingMask(), rc->gameObject().layer())) continue;
            // A mask of 0 leaves a renderer out of level selection. A mask of 6 (bits 1 and 2)
            // draws at levels 1 and 2 only, and a negative active level hides every masked member
            // of the group.
            if (LODGroup* g = rc->lodGroup(); g && g->isActiveAndEnabled() && rc->lodMask()) {
                const int level = g->activeLevel();
                if (level < 0 || !((rc->lodMask() >> level) & 1u)) continue;
            }
            // alwaysVisible() is asked first, so worldBounds() is not called on a renderer whose
            // bounds are not ready.
            if (!rc->alwaysVisible() && !rv.sees(rc->worldBounds())) {
                ++s.stats.culled;
                continue;
            }
            s.scratch.clear();
            rc->collect(rv, s.scratch);
            // The split reads the material of each item, so collect() must never add a draw with a
            // null one.
            for (DrawItem& item : s.scratch) (item.draw.material->transparent() ? s.transparent : s.opaque).push_back(item);
        }
        // Opaque: by queue, then material, then mesh, so state changes only between groups and each
        // group of one mesh is one device call.
        std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            const Material& ma = *a.draw.material;
            const Material& mb = *b.draw.material;
            if (ma.renderQueue() != mb.renderQueue()) return ma.renderQueue() < mb.renderQueue();
            if (ma.id() != mb.id()) return ma.id() < mb.id();
            if (a.draw.mesh->id() != b.draw.mesh->id()) return a.draw.mesh->id() < b.draw.mesh->id();
            if (a.draw.subMesh != b.draw.subMesh) return a.draw.subMesh < b.draw.subMesh;
            return a.distance < b.distance; // near first: hidden pixels are skipped early
        });
        // Transparent: by queue, then far to near.
        std::stable_sort(s.transparent.begin(), s.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
            const int qa = a.draw.material->renderQueue(), qb = b.draw.material->renderQueue();
            // The queue outweighs distance, and the stable sort keeps items with equal queue and
            // distance in the order they were collected.
            if (qa != qb) return qa < qb;
            return a.distance > b.distance;
        });
        renderer.beginCamera(view, lighting);
        submit(renderer, s.opaque);
        submit(renderer, s.transparent);
        // Counts draws before grouping, while stats.batches counts the device calls made from
        // them.
        s.stats.draws += s.opaque.size() + s.transparent.size();
        renderer.endCamera();
    }
}

void RenderSystem::endFrame() {
    State& s = state();
    Renderer& renderer = Graphics::renderer();
    if (!s.frameOpen) beginFrame();
    if (s.capture) {
        // The callback is moved out and the slot emptied before it runs, so it can request another
        // capture from inside without that request being wiped.
        auto done = std::move(s.capture);
        s.capture = nullptr;
        Image image;
        const bool ok = renderer.readPixels(image);
        if (!ok) Log::warning("RenderSystem: the " + std::string(renderer.backendName()) + " backend has no pixels to read");
        done(image, ok);
    }
    renderer.endFrame();
    s.frameOpen = false;
}

// There is one slot: a second request before the frame ends replaces the first, and an empty
// function cancels it.
void RenderSystem::captureNextFrame(std::function<void(const Image&, bool)> done) { state().capture = std::move(done); }

// The counts stay until the next beginFrame() clears them, so a read between the two hooks sees
// the frame in progress.
const FrameStats& RenderSystem::lastFrame() { return state().stats; }

} // namespace engine
