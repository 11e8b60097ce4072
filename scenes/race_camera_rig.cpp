/*
 * Assembles the objects that film and accompany a race and returns pointers to their controllers.
 * buildRaceCameraRig makes the chase camera first, since the finish camera copies its far plane
 * and background, and then hangs sound, skid marks and streamers under the race driver's object.
 * The rig, the trail object and the two effect groups are filled before their controllers are
 * added to them. The result holds plain pointers, so it does not keep the objects alive.
 */
#include "scenes/race_camera_rig.hpp"

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/camera/camera_aspect_ratio.hpp"
#include "race/effects/environment_effect_controller.hpp"
#include "race/camera/hand_held_cam.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "race/sound_manager.hpp"
#include "race/camera/target_field_of_view.hpp"
#include "race/effects/trail_controller.hpp"

namespace vantorel {

using engine::GameObject;

namespace {

// Where the chase camera sits: the pivot above the car, the camera behind and above it.
constexpr glm::vec3 kPivot{0.0f, 2.0f, 0.0f};
constexpr glm::vec3 kCameraOffset{0.0f, 0.9f, -6.5f};
// Together with the pivot the camera sits 2.9 up and 6.5 back. Tipped down 10 degrees, its line of
// sight drops about 1.15 on the way and passes over the rig's origin at a height of about 1.75.
constexpr float kCameraPitch = 10.0f;

// A null parent leaves the object at the scene root, where local is its world position. The local
// position is set after the parent, so it counts relative to that parent.
GameObject* child(GameObject* parent, const std::string& name, const glm::vec3& local = glm::vec3(0.0f)) {
    GameObject* go = GameObject::create(name);
    if (parent) go->transform().setParent(&parent->transform(), false);
    go->transform().setLocalPosition(local);
    return go;
}

// Specks of dust drifting round the camera: the rig's quality group.
void dust(GameObject* group) {
    auto* ps = group->addComponent<engine::ParticleSystem>();
    ps->shape = engine::ParticleShape::Sphere;
    ps->shapeRadius = 12.0f;
    ps->startSpeed = {0.2f, 0.8f};
    ps->startLifetime = {2.0f, 4.0f};
    ps->startSize = {0.04f, 0.09f};
    ps->startColor = {1.0f, 0.95f, 0.8f, 0.6f};
    ps->colorOverLifetimeEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    ps->rateOverTime = 40.0f;
    // At 40 a second and at most 4 seconds of life about 160 specks are alive, so the cap is not
    // reached.
    ps->maxParticles = 200;
    auto m = engine::Material::create("Dust", engine::ShaderKind::Unlit);
    m->setBlendMode(engine::BlendMode::Additive);
    ps->setSharedMaterial(m);
}

// Streamers drifting down over both sides of the start line: the race driver's quality group.
void startLineStreamers(GameObject* group) {
    const Map* map = GameObject::findObjectOfType<Map>();
    // Without a map, a first path and two waypoints there is no direction to work from, so the
    // group stays empty. The size test also covers the index 1 used below.
    if (!map || map->path.empty() || !map->path[0] || map->path[0]->waypointList.size() < 2) return;
    const glm::vec3 at = map->path[0]->waypointList[0].waypointPos;
    const glm::vec3 along = engine::Vec3::normalized(map->path[0]->waypointList[1].waypointPos - at);
    // For a track running along +z this gives +x, so the emitters below hang at x = -9 and x = 9
    // from the first waypoint, 7 above it.
    const glm::vec3 side = engine::Vec3::normalized(glm::cross(glm::vec3(0, 1, 0), along));
    auto m = engine::Material::create("Streamers", engine::ShaderKind::Unlit);
    m->setBlendMode(engine::BlendMode::Alpha);
    const glm::vec4 colours[] = {{1.0f, 0.85f, 0.2f, 1.0f}, {0.2f, 0.6f, 1.0f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        GameObject* go = child(group, i == 0 ? "StreamersLeft" : "StreamersRight");
        go->transform().setPosition(at + side * (i == 0 ? -9.0f : 9.0f) + glm::vec3(0, 7.0f, 0));
        // The sign is the opposite of the one in the position above, so both emitters point down
        // and lean in towards the track.
        go->transform().setRotation(engine::Quat::lookRotation(glm::vec3(0, -1, 0) + side * (i == 0 ? 0.4f : -0.4f), along));
        auto* ps = go->addComponent<engine::ParticleSystem>();
        ps->shapeAngle = 35.0f;
        ps->shapeRadius = 1.5f;
        ps->startSpeed = {1.0f, 2.5f};
        ps->startLifetime = {2.5f, 4.0f};
        ps->startSize = {0.35f, 0.6f};
        ps->startColor = colours[i];
        ps->colorOverLifetimeEnd = {1.0f, 1.0f, 1.0f, 0.0f};
        ps->gravityModifier = 0.05f;
        ps->rateOverTime = 12.0f;
        ps->maxParticles = 60;
        ps->setSharedMaterial(m);
    }
}

engine::TrailRenderer* skidMark(GameObject* parent, const std::string& name, const std::shared_ptr<engine::Material>& m) {
    auto* trail = child(parent, name)->addComponent<engine::TrailRenderer>();
    trail->time = 8.0f;
    trail->startWidth = trail->endWidth = 0.35f;
    trail->startColor = {0.01f, 0.01f, 0.01f, 0.9f};
    // The same colour with alpha 0, so the old end of a mark fades without changing its tint.
    trail->endColor = {0.01f, 0.01f, 0.01f, 0.0f};
    trail->minVertexDistance = 0.3f;
    trail->setSharedMaterial(m);
    // Off until the first skid.
    trail->setEnabled(false);
    return trail;
}

engine::AudioSource* source(GameObject* parent, const char* name, const char* clip, bool loop) {
    auto* s = child(parent, name)->addComponent<engine::AudioSource>();
    // A null clip leaves the source empty, for a clip to be set later.
    if (clip) s->setClip(engine::Audio::load(clip));
    s->setLoop(loop);
    return s;
}

SoundManager* soundPlayer(GameObject* parent) {
    // Has to come before the calls to source() below, which load their clips by name.
    engine::SoundBank::registerAll();
    GameObject* go = child(parent, "SoundManager");
    auto* sm = go->addComponent<SoundManager>();
    sm->music = source(go, "Music", nullptr, true); // the track is drawn when the race starts
    sm->brake = source(go, "Brake", "Sound/Brake", false);
    sm->click = source(go, "Click", "Sound/Click", false);
    sm->item = source(go, "Item", "Sound/Item", false);
    sm->countDown = source(go, "CountDown", "Sound/CountDown", false);
    sm->crash = source(go, "Crash", "Sound/Crash", false);
    sm->obstacleCrash = source(go, "ObstacleCrash", "Sound/Thud", false);
    sm->startEngine = source(go, "StartEngine", "Sound/StartEngine", false);
    // Loops, like Music, Engine, EngineNitro and Police, so it plays on until something stops it.
    sm->preGameOver = source(go, "PreGameOver", "Sound/Finish", true);
    sm->carFly = source(go, "CarFly", "Sound/Whoosh", false);
    sm->landed = source(go, "Landed", "Sound/Thud", false);
    sm->lose = source(go, "Lose", "Sound/Lose", false);
    sm->win = source(go, "Win", "Sound/Win", false);
    sm->engine = source(go, "Engine", "Sound/Engine", true);
    sm->engineNitro = source(go, "EngineNitro", "Sound/EngineNitro", true);
    sm->police = source(go, "Police", "Sound/Siren", true);
    return sm;
}

} // namespace

RaceCameraRig buildRaceCameraRig(GameObject* gameObject, engine::Camera* mainCamera) {
    RaceCameraRig out;

    // Chase camera: rig, pivot, camera. The rig's components come last, as they look for the
    // camera when they are created.
    GameObject* rig = child(nullptr, "AutoCam");
    GameObject* pivot = child(rig, "Pivot", kPivot);
    GameObject* camObject = nullptr;
    if (mainCamera) {
        camObject = &mainCamera->gameObject();
        // The rig starts where the scene's camera was, and closes in on the car from there.
        rig->transform().setPositionAndRotation(camObject->transform().position(), camObject->transform().rotation());
        // Follows the copy of the camera's world position into the rig. From here on its place is
        // relative to the pivot, and the offset set below replaces the old one.
        camObject->transform().setParent(&pivot->transform(), false);
    } else {
        camObject = child(pivot, "Main Camera");
        camObject->setTag("MainCamera");
        // Assigned back to the parameter, because the code below reads mainCamera in both cases.
        mainCamera = camObject->addComponent<engine::Camera>();
    }
    camObject->transform().setLocalPosition(kCameraOffset);
    camObject->transform().setLocalRotation(engine::Quat::euler(kCameraPitch, 0.0f, 0.0f));
    camObject->addComponent<CameraAspectRatio>();
    GameObject* effects = child(rig, "EnvironmentEffects");
    dust(effects);
    // The first entry of the list is the group that travels with the camera; the start line's
    // group is added second, at the end.
    out.environmentEffects.push_back(effects->addComponent<EnvironmentEffectController>());
    out.autoCam = rig->addComponent<AutoCam>();
    out.autoCam->mainCamera = mainCamera;

    // Fly-by camera of the finish, switched on by the race driver. Being inactive until then,
    // it measures the car when the tour begins.
    GameObject* flyBy = child(nullptr, "HandHeldCam");
    // Comes before the components, so they are added to an object that is already inactive.
    flyBy->setActive(false);
    flyBy->setTag("MainCamera");
    auto* flyCam = flyBy->addComponent<engine::Camera>();
    // Copied once, so the finish is shown with the draw distance and background that the chase
    // camera has at this moment.
    flyCam->setFarClipPlane(mainCamera->farClipPlane());
    flyCam->setBackgroundColor(mainCamera->backgroundColor());
    flyBy->addComponent<CameraAspectRatio>();
    out.handHeldCam = flyBy->addComponent<HandHeldCam>();
    out.handHeldCam->rotationRange = {90.0f, 360.0f};
    out.handHeldCam->followSpeed = 0.2f;
    out.targetFieldOfView = flyBy->addComponent<TargetFieldOfView>();

    // Sound and skid marks belong to the race driver's object.
    out.soundManager = soundPlayer(gameObject);
    GameObject* trails = child(gameObject, "Trail");
    auto mark = engine::Material::create("SkidMark", engine::ShaderKind::Unlit);
    mark->setBlendMode(engine::BlendMode::Alpha);
    mark->setDoubleSided(true);
    skidMark(trails, "TrailLeft", mark);
    skidMark(trails, "TrailRight", mark);
    out.trailController = trails->addComponent<TrailController>();
    // Has the same name as the group under the rig, so a search by name cannot tell the two apart;
    // the list in the result can.
    GameObject* scenery = child(gameObject, "EnvironmentEffects");
    startLineStreamers(scenery);
    out.environmentEffects.push_back(scenery->addComponent<EnvironmentEffectController>());
    return out;
}

} // namespace vantorel
