/*
 * Reads the car descriptions from a JSON file, or falls back to built-in ones, and assembles
 * complete car objects from them in code. The templates, paints and meshes sit in one shared store
 * that is filled on demand: the first request for the templates loads them, and each paint or
 * cached mesh is made when first needed. Building a car creates the root and its rig, then the
 * body, wheels, lamps, particles and labels as children, and records them in the rig. A driven car
 * also gets colliders, a rigid body, the effect controllers and finally the vehicle model, which
 * receives its references from the rig and the effects. A show car stops before those last two
 * steps.
 */
#include "scenes/car_templates.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/asset_folder.hpp"
#include "data/game_data.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/blob_shadow.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh.hpp"
#include "race/car/car_data.hpp"
#include "scenes/car_effects_builder.hpp"
#include "scenes/mesh_builder.hpp"
#include "scenes/track_builder.hpp"

namespace vantorel {
namespace {

using engine::GameObject;
using C = glm::vec4;

// One instance serves the whole program. The paints and meshes are derived from the templates, so
// they have to be dropped whenever the templates are to be read again.
struct Store {
    bool loaded = false;
    std::vector<CarTemplate> cars;
    // Keyed by the car number as the caller gave it, before any fallback to the first car.
    std::map<int, std::shared_ptr<engine::Material>> paints;
    // Meshes by car, part and level of detail: built once, shared by every instance.
    std::map<std::string, std::shared_ptr<engine::Mesh>> meshes;
};

// Built on the first call, so it can be used at any point of start-up.
Store& store() {
    static Store s;
    return s;
}

const std::shared_ptr<engine::Material>& trimMaterial() {
    static auto m = engine::Material::create("CarTrim");
    return m;
}

// One material for the brake lamps of every car: recolouring it would change them all. A single
// lamp is switched through its object's active state instead.
const std::shared_ptr<engine::Material>& lampMaterial() {
    static auto m = [] {
        auto mat = engine::Material::create("BackLight", engine::ShaderKind::Unlit);
        mat->setColor({1.0f, 0.1f, 0.05f, 1.0f});
        return mat;
    }();
    return m;
}

// Built-in fallbacks keep every prefab path loadable if the file is lost.
std::vector<CarTemplate> defaults() {
    // One entry per car number, so every index below CAR_COUNT is valid. The paint shifts with the
    // index to tell the cars apart: car 10 gets red 0.7 and blue 0.3.
    std::vector<CarTemplate> out;
    for (int i = 0; i < GameData::CAR_COUNT; ++i) {
        CarTemplate t;
        t.name = "CAR_" + std::to_string(i);
        t.style = i == GameData::POLICE ? "police" : "wedge";
        t.paint = C(0.3f + 0.04f * i, 0.2f, 0.6f - 0.03f * i, 1);
        out.push_back(t);
    }
    return out;
}

// Puts the built-in cars in place first and swaps in the file's list only once all of it has been
// read and counted. A failure halfway therefore never leaves a mixture of the two.
void load() {
    Store& s = store();
    // Set before the file is opened, so a failed read is not tried and logged again on each
    // request; only reload() clears it.
    s.loaded = true;
    s.cars = defaults();
    std::ifstream in(CarTemplates::file());
    if (!in) {
        engine::Log::error("car templates: cannot read " + CarTemplates::file() + "; using built-in cars");
        return;
    }
    try {
        std::stringstream ss;
        ss << in.rdbuf();
        const auto j = nlohmann::json::parse(ss.str());
        std::vector<CarTemplate> cars;
        // Keys read with at() are required and throw when missing. Those read with value() keep
        // the template's default when missing, but a value of the wrong type still throws. One bad
        // car thus rejects the entire file.
        for (const auto& c : j.at("cars")) {
            CarTemplate t;
            t.name = c.at("name").get<std::string>();
            t.style = c.value("style", t.style);
            t.length = c.value("length", t.length);
            t.width = c.value("width", t.width);
            t.height = c.value("height", t.height);
            if (c.contains("cabin")) {
                t.cabinLength = c.at("cabin").value("length", t.cabinLength);
                t.cabinHeight = c.at("cabin").value("height", t.cabinHeight);
                t.cabinOffset = c.at("cabin").value("offset", t.cabinOffset);
            }
            // Three numbers are needed; alpha is always 1.
            const auto& p = c.at("paint");
            t.paint = C(p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>(), 1);
            t.mass = c.value("mass", t.mass);
            t.drag = c.value("drag", t.drag);
            t.angularDrag = c.value("angularDrag", t.angularDrag);
            if (c.contains("centerOfMass")) {
                const auto& m = c.at("centerOfMass");
                t.centerOfMass = {m.at(0).get<float>(), m.at(1).get<float>(), m.at(2).get<float>()};
            }
            t.wheelRadius = c.value("wheelRadius", t.wheelRadius);
            t.wheelBase = c.value("wheelBase", t.wheelBase);
            t.track = c.value("track", t.track);
            cars.push_back(t);
        }
        // The position in the list is the car number, and prefabs are registered for exactly
        // CAR_COUNT numbers, so a shorter or longer list is refused.
        if (cars.size() != static_cast<std::size_t>(GameData::CAR_COUNT)) {
            engine::Log::error("car templates: " + CarTemplates::file() + " holds " + std::to_string(cars.size()) +
                               " cars, not 15; using built-in cars");
            return;
        }
        s.cars = cars;
    } catch (const std::exception& e) {
        engine::Log::error("car templates: " + CarTemplates::file() + " is broken (" + e.what() + "); using built-in cars");
    }
}

// The position is relative to the parent. The layer is copied at this moment and does not follow
// later changes, so a parent needs its own layer before it gets children.
GameObject* child(GameObject* parent, const std::string& name, const glm::vec3& local) {
    GameObject* go = GameObject::create(name);
    go->transform().setParent(&parent->transform(), false);
    go->transform().setLocalPosition(local);
    go->setLayer(parent->layer());
    return go;
}

// A solid between a bottom rectangle and a (possibly smaller) top one.
void prism(MeshBuilder& m, float y0, float y1, float wb, float wt, float zb0, float zb1, float zt0, float zt1, const C& c) {
    // wb and wt are half widths, while the z values are absolute. Corners 0 to 3 go round the
    // bottom and 4 to 7 round the top in the same order, so corner i stands below corner i + 4.
    const glm::vec3 p[8] = {{-wb, y0, zb0}, {wb, y0, zb0}, {wb, y0, zb1}, {-wb, y0, zb1},
                            {-wt, y1, zt0}, {wt, y1, zt0}, {wt, y1, zt1}, {-wt, y1, zt1}};
    // The middle of the solid. With bottom z from -2.25 to 2.25 and top z from -2.15 to 1.65, its
    // z is -1.0 / 4... that is, -0.125.
    const glm::vec3 inside(0, (y0 + y1) * 0.5f, (zb0 + zb1 + zt0 + zt1) * 0.25f);
    m.quad(p[0], p[1], p[2], p[3], c, inside);
    m.quad(p[4], p[5], p[6], p[7], c, inside);
    m.quad(p[0], p[1], p[5], p[4], c, inside);
    m.quad(p[3], p[2], p[6], p[7], c, inside);
    m.quad(p[0], p[3], p[7], p[4], c, inside);
    m.quad(p[1], p[2], p[6], p[5], c, inside);
}

// Kept apart because they are drawn with different materials: paint takes the car's colour, trim
// carries its own colours in the mesh.
struct Body {
    MeshBuilder paint, trim;
};

// Levels: 0 full detail, 1 body and cabin, 2 one block.
Body bodyMesh(const CarTemplate& t, int level) {
    Body b;
    const float hl = t.length * 0.5f, hw = t.width * 0.5f;
    // The car's origin is at axle height, so the ground is at -wheelRadius and the floor 0.16
    // above it. The defaults give y0 = -0.19 and y1 = 0.51. buildCar repeats this formula for
    // colliders and attached parts, so both must change together.
    const float y0 = -t.wheelRadius + 0.16f, y1 = y0 + t.height;
    const C white(1.0f);
    // The block reaches from the floor to the cabin roof: with the defaults it is 1.2 high and
    // centred at 0.41. Trim stays empty.
    if (level == 2) {
        b.paint.box({0, (y0 + y1 + t.cabinHeight) * 0.5f, 0}, {t.width, y1 + t.cabinHeight - y0, t.length}, white);
        return b;
    }
    // Noses and tails by style.
    float nose = 0.35f, tail = 0.15f, taper = 0.92f;
    // The front is at +z. Nose and tail are the lengths cut off the top face at each end, and
    // taper narrows it. A style not listed here, such as "sleek", keeps the values above.
    if (t.style == "wedge") nose = 0.6f, tail = 0.1f, taper = 0.9f;
    if (t.style == "racer") nose = 0.75f, tail = 0.05f, taper = 0.88f;
    if (t.style == "round") nose = 0.45f, tail = 0.35f, taper = 0.85f;
    if (t.style == "grand" || t.style == "police") nose = 0.2f, tail = 0.2f, taper = 0.95f;
    prism(b.paint, y0, y1, hw, hw * taper, -hl, hl, -hl + tail, hl - nose, white);
    // Cabin with its glass band.
    const float c0 = t.cabinOffset - t.cabinLength * 0.5f, c1 = t.cabinOffset + t.cabinLength * 0.5f;
    const float rake = t.style == "grand" || t.style == "police" ? 0.35f : 0.55f;
    // The glass fills the lower 80 percent of the cabin. The roof piece below starts from the same
    // rectangle on which the glass ends, so a change to one needs the same change in the other or
    // a gap opens.
    prism(b.trim, y1, y1 + t.cabinHeight * 0.8f, hw * taper * 0.95f, hw * 0.8f, c0 - 0.3f, c1 + 0.3f, c0 + 0.1f, c1 - rake,
          C(0.08f, 0.1f, 0.14f, 1));
    prism(b.paint, y1 + t.cabinHeight * 0.8f, y1 + t.cabinHeight, hw * 0.8f, hw * 0.72f, c0 + 0.1f, c1 - rake, c0 + 0.2f,
          c1 - rake - 0.1f, white);
    // Small parts are left out at the coarser levels.
    if (level == 0) {
        // Lamps, grille, mirrors, a wing on the racers, the police bar.
        b.trim.box({-hw * 0.6f, y1 - 0.12f, hl - nose * 0.5f}, {0.45f, 0.1f, 0.05f}, C(0.95f, 0.95f, 0.85f, 1));
        b.trim.box({hw * 0.6f, y1 - 0.12f, hl - nose * 0.5f}, {0.45f, 0.1f, 0.05f}, C(0.95f, 0.95f, 0.85f, 1));
        b.trim.box({0, y0 + 0.15f, hl - 0.02f}, {t.width * 0.5f, 0.12f, 0.06f}, C(0.05f, 0.05f, 0.05f, 1));
        // Dull tail lamps that are always visible. The bright ones from buildCar sit just behind
        // them and cover them when switched on.
        b.trim.box({-hw * 0.65f, y1 - 0.1f, -hl + 0.02f}, {0.4f, 0.1f, 0.06f}, C(0.6f, 0.05f, 0.05f, 1));
        b.trim.box({hw * 0.65f, y1 - 0.1f, -hl + 0.02f}, {0.4f, 0.1f, 0.06f}, C(0.6f, 0.05f, 0.05f, 1));
        b.trim.box({-hw - 0.08f, y1 + 0.1f, c1}, {0.15f, 0.1f, 0.2f}, C(0.1f, 0.1f, 0.1f, 1));
        b.trim.box({hw + 0.08f, y1 + 0.1f, c1}, {0.15f, 0.1f, 0.2f}, C(0.1f, 0.1f, 0.1f, 1));
        b.trim.box({0, y0 + 0.05f, 0}, {t.width * 0.98f, 0.1f, t.length * 0.9f}, C(0.08f, 0.08f, 0.08f, 1));
        if (t.style == "racer" || t.style == "wedge") {
            // The blade goes into paint to take the car's colour; its two struts are trim.
            b.paint.box({0, y1 + 0.35f, -hl + 0.3f}, {t.width * 0.95f, 0.06f, 0.35f}, white);
            b.trim.box({-hw * 0.6f, y1 + 0.17f, -hl + 0.3f}, {0.06f, 0.3f, 0.1f}, C(0.1f, 0.1f, 0.1f, 1));
            b.trim.box({hw * 0.6f, y1 + 0.17f, -hl + 0.3f}, {0.06f, 0.3f, 0.1f}, C(0.1f, 0.1f, 0.1f, 1));
        }
        if (t.style == "police") {
            b.trim.box({0, y1 + t.cabinHeight + 0.05f, t.cabinOffset}, {t.width * 0.6f, 0.1f, 0.3f}, C(0.15f, 0.15f, 0.15f, 1));
            // Slightly wider than the car, so the stripe stands out from the sides instead of
            // being buried in them.
            b.trim.box({0, y0 + t.height * 0.5f, 0}, {t.width + 0.02f, 0.15f, t.length * 0.5f}, C(0.05f, 0.1f, 0.4f, 1));
        }
    }
    return b;
}

// The wheel turns about the x axis and is centred on the origin, so its object can be placed at
// the axle. w is half the tyre's width.
MeshBuilder wheelMesh(float r, int level) {
    MeshBuilder m;
    const int sides = level == 0 ? 10 : 6;
    const float w = 0.14f;
    const C tyre(0.07f, 0.07f, 0.07f, 1), rim(0.75f, 0.75f, 0.78f, 1);
    for (int i = 0; i < sides; ++i) {
        // The last side ends at a full turn, which closes the ring.
        const float a0 = 6.2831853f * i / sides, a1 = 6.2831853f * (i + 1) / sides;
        const glm::vec3 p0(0, std::cos(a0) * r, std::sin(a0) * r), p1(0, std::cos(a1) * r, std::sin(a1) * r);
        m.quad(p0 + glm::vec3(-w, 0, 0), p1 + glm::vec3(-w, 0, 0), p1 + glm::vec3(w, 0, 0), p0 + glm::vec3(w, 0, 0), tyre, {0, 0, 0});
        m.triangle({w, 0, 0}, p0 + glm::vec3(w, 0, 0), p1 + glm::vec3(w, 0, 0), rim, {0, 0, 0});
        m.triangle({-w, 0, 0}, p0 + glm::vec3(-w, 0, 0), p1 + glm::vec3(-w, 0, 0), rim, {0, 0, 0});
    }
    return m;
}

// Sets the values common to all of the car's particle systems and returns the system so that
// callers can adjust it. A size of 0.4 gives particles between 0.28 and 0.4.
engine::ParticleSystem* particles(GameObject* go, const C& colour, float size, float rate) {
    auto* ps = go->addComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startColor = colour;
    ps->startSize = {size * 0.7f, size};
    ps->startLifetime = {0.2f, 0.4f};
    ps->startSpeed = {2.0f, 4.0f};
    ps->rateOverTime = rate;
    // Each system gets a material of its own, so changing one does not touch the others. It must
    // be assigned before the next line fetches it to set the blending.
    ps->setSharedMaterial(engine::Material::create("Particle", engine::ShaderKind::Unlit));
    ps->sharedMaterial()->setBlendMode(engine::BlendMode::Additive);
    return ps;
}

// make runs only when the key is new. The key must therefore name everything the mesh depends on;
// car names have to be unique, or two cars would share one shape.
std::shared_ptr<engine::Mesh> cachedMesh(const std::string& key, const std::function<std::shared_ptr<engine::Mesh>()>& make) {
    auto& meshes = store().meshes;
    auto it = meshes.find(key);
    if (it == meshes.end()) it = meshes.emplace(key, make()).first;
    return it->second;
}

// Order matters here: the layer comes before the children, the rig is complete before the effects
// are attached, and the vehicle model is added at the end.
GameObject* buildCar(int carName, const glm::vec3& position, const glm::quat& rotation, bool physics = true) {
    const auto& cars = CarTemplates::all();
    // Any number outside the list becomes 0, and from here on only id is used.
    const int id = carName >= 0 && carName < static_cast<int>(cars.size()) ? carName : 0;
    const CarTemplate& t = cars[id];
    const std::string path = GameData::getCarPrefab(id);
    // Takes the part after the last slash. Without a slash, rfind gives npos, and adding 1 wraps
    // to 0, which keeps the whole path.
    GameObject* root = GameObject::create(path.substr(path.rfind('/') + 1));
    root->setLayer(TrackBuilder::kPlayerLayer);
    root->transform().setPositionAndRotation(position, rotation);
    auto* rig = root->addComponent<CarRig>();
    rig->centerOfMass = t.centerOfMass;
    rig->wheelRadius = t.wheelRadius;

    // Colliders on every part, all on the car's layer.
    const float y0 = -t.wheelRadius + 0.16f, y1 = y0 + t.height;
    // Body and Cabin carry no mesh, only the colliders; on a show car they remain empty objects.
    GameObject* body = child(root, "Body", {0, (y0 + y1) * 0.5f, 0});
    GameObject* cabin = child(root, "Cabin", {0, y1 + t.cabinHeight * 0.5f, t.cabinOffset});
    if (physics) {
        body->addComponent<engine::BoxCollider>()->setSize({t.width, t.height, t.length});
        cabin->addComponent<engine::BoxCollider>()->setSize({t.width * 0.8f, t.cabinHeight, t.cabinLength});
        auto* rb = root->addComponent<engine::Rigidbody>();
        rb->setMass(t.mass);
        rb->setDrag(t.drag);
        rb->setAngularDrag(t.angularDrag);
        rb->setCenterOfMass(t.centerOfMass);
    }

    // Three levels of detail, painted through the car's shared material.
    auto* lod = root->addComponent<engine::LODGroup>();
    // Collected here first, because the wheels below still add their renderers to the first two
    // levels.
    std::vector<engine::LOD> levels;
    const float thresholds[] = {0.25f, 0.08f, 0.015f};
    for (int level = 0; level < 3; ++level) {
        const std::string meshName = t.name + "_LOD" + std::to_string(level);
        GameObject* go = child(root, "Body_LOD" + std::to_string(level), {0, 0, 0});
        // The lambda captures by reference, which holds because cachedMesh calls it at once or not
        // at all.
        auto* r = go->addComponent<engine::MeshRenderer>(cachedMesh(meshName, [&] {
            Body mesh = bodyMesh(t, level);
            return MeshBuilder::combine(meshName, {&mesh.paint, &mesh.trim});
        }), CarTemplates::paint(id));
        // The order must match the combine call above: paint first, trim second.
        r->setSharedMaterials({CarTemplates::paint(id), trimMaterial()});
        engine::LOD l;
        l.screenRelativeTransitionHeight = thresholds[level];
        l.renderers.push_back(r);
        levels.push_back(l);
    }
    // Wheels: front left, front right, rear left, rear right.
    const char* names[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
    for (int w = 0; w < 4; ++w) {
        // Bit 0 of w picks the side and w < 2 the axle. With the defaults, w = 2 gives x = -0.8
        // and z = -1.35, the rear left wheel.
        const glm::vec3 at((w & 1 ? 0.5f : -0.5f) * t.track, 0.0f, (w < 2 ? 0.5f : -0.5f) * t.wheelBase);
        GameObject* go = child(root, names[w], at);
        // The coarsest level has no wheels. Both tyre meshes hang under the wheel object, so
        // moving its transform, the one stored in the rig, moves both.
        for (int level = 0; level < 2; ++level) {
            GameObject* part = child(go, "Tyre_LOD" + std::to_string(level), {0, 0, 0});
            auto* r = part->addComponent<engine::MeshRenderer>(
                cachedMesh(t.name + "_Wheel" + std::to_string(level), [&] { return wheelMesh(t.wheelRadius, level).toMesh("Wheel"); }),
                trimMaterial());
            levels[level].renderers.push_back(r);
        }
        (w < 2 ? rig->frontWheels : rig->rearWheels).push_back(&go->transform());
    }
    // Only now does every level hold its body and wheel renderers.
    lod->setLODs(levels);

    const float hl = t.length * 0.5f, hw = t.width * 0.5f;
    // Lamps lit by the vehicle model: [0] left, [1] right.
    for (int i = 0; i < 2; ++i) {
        GameObject* lamp = child(root, i == 0 ? "BackLightLeft" : "BackLightRight", {(i == 0 ? -0.65f : 0.65f) * hw, y1 - 0.1f, -hl - 0.03f});
        MeshBuilder m;
        m.box({0, 0, 0}, {0.45f, 0.14f, 0.04f}, C(1.0f));
        lamp->addComponent<engine::MeshRenderer>(m.toMesh("BackLight"), lampMaterial());
        lamp->setActive(false);
        rig->backLight[i] = lamp;
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* ex = child(root, i == 0 ? "NitroLeft" : "NitroRight", {(i == 0 ? -0.35f : 0.35f) * hw, y0 + 0.15f, -hl - 0.1f});
        // Half a turn about the upright axis points the exhaust's own +z to the rear of the car.
        ex->transform().setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        particles(ex, C(0.3f, 0.6f, 1.0f, 1), 0.4f, 60.0f);
        // For a driven car, attachCarEffects later moves these objects under a holder and replaces
        // most of the particle values.
        ex->setActive(false);
        rig->nitro.push_back(ex);
    }
    rig->smoke = child(root, "Smoke", {0, y0, -hl * 0.6f});
    particles(rig->smoke, C(0.8f, 0.8f, 0.8f, 0.5f), 1.2f, 20.0f);
    rig->lightBlast = child(root, "LightBlast", {0, y1, 0});
    // The rate is zero, so all particles come from the burst of 20 at time 0.
    particles(rig->lightBlast, C(1.0f, 0.95f, 0.6f, 1), 2.0f, 0.0f)->bursts.push_back({0.0f, 20});
    rig->sparkLeft = child(root, "SparkLeft", {-hw, y0 + 0.2f, 0});
    rig->sparkRight = child(root, "SparkRight", {hw, y0 + 0.2f, 0});
    for (GameObject* s : {rig->sparkLeft, rig->sparkRight}) {
        // Unlike the other systems, the sparks have playOnAwake on, while their objects start
        // inactive.
        particles(s, C(1.0f, 0.7f, 0.2f, 1), 0.15f, 80.0f)->playOnAwake = true;
        s->setActive(false);
    }
    // Place digits over the car (shown by the race order), and the driver's name tag.
    GameObject* order = child(root, "OrderNumber", {0, y1 + t.cabinHeight + 1.2f, 0});
    // Digit d is stored at index d - 1. All six share one spot, so at most one should be active at
    // a time, and there is no digit for a place beyond the sixth.
    for (int d = 1; d <= 6; ++d) {
        GameObject* digit = child(order, std::to_string(d), {0, 0, 0});
        auto* tm = digit->addComponent<engine::TextMesh>();
        tm->setText(std::to_string(d));
        tm->setCharacterSize(0.9f);
        tm->setColor(C(1.0f, 0.85f, 0.1f, 1));
        digit->setActive(false);
        rig->orderNumber.push_back(digit);
    }
    rig->playerName = child(root, "PlayerName", {0, y1 + t.cabinHeight + 0.6f, 0});
    auto* tag = rig->playerName->addComponent<engine::TextMesh>();
    tag->setCharacterSize(0.45f);
    tag->setText("");
    // At ground level, one wheel radius below the axles.
    rig->shadow = child(root, "Shadow", {0, -t.wheelRadius, 0});
    auto* blob = rig->shadow->addComponent<engine::BlobShadow>();
    // attachCarEffects enlarges this for driven cars; a show car keeps it as it is.
    blob->size = {t.width * 1.2f, t.length * 1.1f};
    if (t.style == "police") {
        // Made anew for each car, so that changing the lights of one police car leaves the others
        // alone. The lamps below use these same materials, so a colour set through the rig shows
        // on them.
        rig->redLight = engine::Material::create("PoliceRed", engine::ShaderKind::Unlit);
        rig->blueLight = engine::Material::create("PoliceBlue", engine::ShaderKind::Unlit);
        rig->redLight->setColor({0.7f, 0, 0, 1});
        rig->blueLight->setColor({0, 0, 1, 1});
        const float roof = y1 + t.cabinHeight + 0.15f;
        for (int i = 0; i < 2; ++i) {
            GameObject* lamp = child(root, i == 0 ? "RedLight" : "BlueLight", {(i == 0 ? -0.3f : 0.3f) * t.width, roof, t.cabinOffset});
            MeshBuilder m;
            m.box({0, 0, 0}, {t.width * 0.25f, 0.12f, 0.25f}, C(1.0f));
            lamp->addComponent<engine::MeshRenderer>(m.toMesh("PoliceLamp"), i == 0 ? rig->redLight : rig->blueLight);
            // A child of its lamp, so it moves with it.
            GameObject* halo = child(lamp, i == 0 ? "RedHalo" : "BlueHalo", {0, 0.1f, 0});
            MeshBuilder h;
            h.box({0, 0, 0}, {0.6f, 0.3f, 0.6f}, i == 0 ? C(1, 0.2f, 0.2f, 0.5f) : C(0.2f, 0.3f, 1, 0.5f));
            auto haloMat = engine::Material::create("Halo", engine::ShaderKind::Unlit);
            haloMat->setBlendMode(engine::BlendMode::Additive);
            halo->addComponent<engine::MeshRenderer>(h.toMesh("Halo"), haloMat);
            (i == 0 ? rig->redHalo : rig->blueHalo) = halo;
        }
    }
    // A show car neither drives nor shows race effects.
    if (!physics) return root;
    // Reads the finished rig, so any new part that an effect needs has to be created above this
    // line.
    const CarEffects fx = attachCarEffects(*root);

    // The vehicle model, last, so that it finds the body when it wakes.
    auto* car = root->addComponent<CarData>();
    // The vehicle model gets its own references to the wheels, lamps and effects. The shadow and
    // police controllers are not passed on; they stay as components on the root.
    car->centerOfMass = t.centerOfMass;
    car->frontWheels = rig->frontWheels;
    car->rearWheels = rig->rearWheels;
    car->wheelRadius = t.wheelRadius;
    // No template field sets this, so it is the rig's default of 0.1.
    car->suspensionRange = rig->suspensionRange;
    car->lightBlastController = fx.lightBlast;
    car->nitro = fx.nitro;
    car->smoke = fx.smoke;
    car->backLight[0] = rig->backLight[0];
    car->backLight[1] = rig->backLight[1];
    car->OrderNumberController = fx.orderNumber;
    car->sparkRight = rig->sparkRight;
    car->sparkLeft = rig->sparkLeft;
    car->playerAvatarController = fx.playerAvatar;
    return root;
}

} // namespace

std::string CarTemplates::file() {
    return engine::AssetFolder::path("cars.json").string();
}

// The first call loads the list. The reference stays valid, but its contents are replaced by the
// next load after reload(), so references to single templates should not be kept across one.
const std::vector<CarTemplate>& CarTemplates::all() {
    if (!store().loaded) load();
    return store().cars;
}

// Reads nothing itself; the next all() does. Registered prefabs need no renewal, as they build by
// car number and pick up the new templates.
void CarTemplates::reload() {
    store().loaded = false;
    store().paints.clear();
    store().meshes.clear();
}

// Makes the material on first request. The reference points into a map, where later insertions do
// not move it, but reload() invalidates it.
const std::shared_ptr<engine::Material>& CarTemplates::paint(int carName) {
    auto& paints = store().paints;
    auto it = paints.find(carName);
    if (it == paints.end()) {
        const auto& cars = all();
        const int id = carName >= 0 && carName < static_cast<int>(cars.size()) ? carName : 0;
        auto m = engine::Material::create("Paint_" + cars[id].name);
        m->setColor(cars[id].paint);
        // Stored under the number asked for: an unknown one gets the first car's colour in a
        // material of its own.
        it = paints.emplace(carName, m).first;
    }
    return it->second;
}

GameObject* CarTemplates::build(int carName, const glm::vec3& position, const glm::quat& rotation) {
    return buildCar(carName, position, rotation);
}

// Passing false leaves out the colliders, rigid body, effect controllers and vehicle model; the
// visible parts are the same.
engine::GameObject* CarTemplates::buildDisplay(int carName, const glm::vec3& position, const glm::quat& rotation) {
    return buildCar(carName, position, rotation, false);
}

void CarTemplates::registerPrefabs() {
    // The number is captured by value because it must outlive the loop. Nothing is built here, and
    // the car file is not read until a car is first requested.
    for (int i = 0; i < GameData::CAR_COUNT; ++i)
        engine::Resources::registerPrefab(GameData::getCarPrefab(i), [i](const glm::vec3& p, const glm::quat& r) {
            return buildCar(i, p, r);
        });
}

} // namespace vantorel
