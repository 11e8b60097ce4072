/*
 * Zooms a camera by comparing the target's size with its distance. The size is measured when the
 * scene starts or when SetTarget is called, not per frame, so a target that changes shape later
 * keeps its old figure. FollowTarget turns size and distance into an angle and eases the camera's
 * field of view towards it.
 */
#include "race/camera/target_field_of_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/maths.hpp"
#include "engine/render/blob_shadow.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/trail_renderer.hpp"

namespace vantorel {

using engine::Mathf;

void TargetFieldOfView::start() {
    // With no target yet, boundSize stays as it is until SetTarget measures one.
    if (engine::GameObject* followed = target.get()) boundSize = MaxBoundsExtent(*followed);
    cam = getComponentInChildren<engine::Camera>();
}

void TargetFieldOfView::SetTarget(engine::GameObject* newTarget) {
    AbstractTargetFollower::SetTarget(newTarget);
    boundSize = newTarget ? MaxBoundsExtent(*newTarget) : 0.0f;
}

void TargetFieldOfView::FollowTarget(float deltaTime) {
    engine::GameObject* followed = target.get();
    engine::Camera* camera = cam.get();
    if (deltaTime <= 0.0f || !followed || !camera) return;
    const float distance = engine::Vec3::distance(followed->transform().position(), transform().position());
    // A size of 2 at a distance of 20 spans about 5.7 degrees; the default multiplier of 2 makes
    // that 11.4.
    const float required = std::atan2(boundSize, distance) * Mathf::Rad2Deg * zoomAmountMultiplier;
    const float fov =
        Mathf::smoothDamp(camera->fieldOfView(), required, fovAdjustVelocity, fovAdjustTime, Mathf::Infinity, deltaTime);
    // A target of no size would zoom the picture away to nothing.
    camera->setFieldOfView(std::max(fov, kMinFieldOfView));
}

// Joins the world boxes of the renderers and returns the longest half side, or 0 when none count.
// A joined box from -1 to 3 on its longest axis gives 2.
float TargetFieldOfView::MaxBoundsExtent(const engine::GameObject& object) {
    bool any = false;
    engine::Bounds bounds;
    for (engine::RenderComponent* r : object.getComponentsInChildren<engine::RenderComponent>()) {
        // Effects and shadows spread beyond the body and would make the target seem larger than it
        // is.
        if (dynamic_cast<engine::ParticleSystem*>(r) || dynamic_cast<engine::TrailRenderer*>(r) ||
            dynamic_cast<engine::BlobShadow*>(r))
            continue;
        const engine::Bounds b = r->worldBounds();
        // The first box replaces the default one; joining it to the default could stretch the
        // result towards a place where nothing is drawn.
        if (!any) bounds = b;
        else bounds.encapsulate(b);
        any = true;
    }
    return any ? std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}) : 0.0f;
}

} // namespace vantorel
