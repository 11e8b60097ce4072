#pragma once

#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace vantorel {

class AutoCam;
class HandHeldCam;
class TargetFieldOfView;
class SoundManager;
class TrailController;
class EnvironmentEffectController;

// What a race scene's camera and effect objects are, for the race driver to hold.
struct RaceCameraRig {
    AutoCam* autoCam = nullptr;
    HandHeldCam* handHeldCam = nullptr; // inactive until the finish
    TargetFieldOfView* targetFieldOfView = nullptr;
    SoundManager* soundManager = nullptr;
    TrailController* trailController = nullptr;
    std::vector<EnvironmentEffectController*> environmentEffects;
};

// Builds the chase camera rig around the scene's main camera (or a new one when it is null),
// the fly-by camera, and, under the race driver's object (the scene root when null), the sound
// player with its sixteen sources, the skid trails and the quality groups of effects.
RaceCameraRig buildRaceCameraRig(engine::GameObject* gameObject, engine::Camera* mainCamera);

} // namespace vantorel
