#pragma once

// Internal to engine/physics: boxes against static triangle meshes.

class btCollisionDispatcher;

namespace engine {

// A car's hull rides a suspension's height above the road, inside contact distance of it almost
// every step. Bullet's general test runs GJK (and EPA when they overlap) on the box against each
// road triangle near it; this contact test is made for the case: the box's corners against a
// triangle's face, and a triangle's corners inside the box (a ramp's lip, a crest), straight from
// the geometry.
void useBoxMeshCollision(btCollisionDispatcher& dispatcher);

} // namespace engine
