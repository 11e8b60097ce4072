/*
 * Gives the physics tests a clean engine, ready-made floors and balls, and a component that writes
 * down the callbacks it gets. A test attaches recorders, advances the engine with frames(), then
 * reads the shared log or the stored collisions. The engine and the physics settings are global,
 * so both are reset around each test.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

// Records every contact and trigger callback its object receives, as "kind:other".
class ContactRecorder : public engine::Component {
public:
    // Not owned, and it must outlive the callbacks that write to it. Null turns off the text lines
    // only.
    std::vector<std::string>* log = nullptr;
    // Copies taken on enter alone, with or without a log.
    std::vector<engine::Collision> collisions;
    void note(const std::string& kind, engine::Collider& other) {
        // The recorder's own object comes first, as in "Ball enter:Floor".
        if (log) log->push_back(gameObject().name() + " " + kind + ":" + other.gameObject().name());
    }
    void onCollisionEnter(const engine::Collision& c) override { note("enter", *c.collider); collisions.push_back(c); }
    void onCollisionStay(const engine::Collision& c) override { note("stay", *c.collider); }
    void onCollisionExit(const engine::Collision& c) override { note("exit", *c.collider); }
    // The t prefix lets a test assert that a trigger caused no ordinary contact line.
    void onTriggerEnter(engine::Collider& c) override { note("tenter", c); }
    void onTriggerStay(engine::Collider& c) override { note("tstay", c); }
    void onTriggerExit(engine::Collider& c) override { note("texit", c); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::resetForTests();
        engine::Physics::resetSettingsForTests();
    }
    void TearDown() override {
        engine::Engine::resetForTests();
        engine::Physics::resetSettingsForTests();
    }
    static void frames(int n) {
        // Fifty frames make one second of engine time at time scale 1.
        for (int i = 0; i < n; ++i) engine::Engine::runFrame(0.02f);
    }
    // By default the top face lies at y 0 (-0.5 plus half of 1), so a default ball rests with its
    // centre at 0.5.
    static engine::GameObject* floorBox(const glm::vec3& size = {40, 1, 40}, const glm::vec3& pos = {0, -0.5f, 0}) {
        auto* go = engine::GameObject::create("Floor");
        go->transform().setPosition(pos);
        go->addComponent<engine::BoxCollider>()->setSize(size);
        return go;
    }
    static engine::Rigidbody* ball(const std::string& name, const glm::vec3& pos, float radius = 0.5f) {
        auto* go = engine::GameObject::create(name);
        go->transform().setPosition(pos);
        go->addComponent<engine::SphereCollider>()->setRadius(radius);
        return go->addComponent<engine::Rigidbody>();
    }
};
