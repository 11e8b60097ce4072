/*
 * Finds the rig's camera and takes its parent as the pivot; without a camera both pointers stay as
 * they were.
 */
#include "race/camera/pivot_based_camera_rig.hpp"

#include "engine/render/camera.hpp"

namespace vantorel {

void PivotBasedCameraRig::awake() {
    if (auto* camera = getComponentInChildren<engine::Camera>()) {
        cam = &camera->transform();
        pivot = cam->parent();
    }
}

} // namespace vantorel
