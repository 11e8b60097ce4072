#pragma once

namespace engine {
class Collider;
class GameObject;
}

namespace vantorel {

class BaseCarData;
class Game;

// What the track objects share: the scene's race driver and the car behind a collider.
namespace track_object {

// The race driver of the scene, or null (a track without a race).
Game* findGame();
// The object a collider belongs to as a car: its body's object (cars keep their colliders on
// child objects), or the collider's own object when it has no body.
engine::GameObject& carObjectOf(const engine::Collider& collider);
// The car data on that object, or null.
BaseCarData* carDataOf(const engine::Collider& collider);
// The car whose id is the car manager's main player.
bool isMainPlayer(const BaseCarData& car);

} // namespace track_object
} // namespace vantorel
