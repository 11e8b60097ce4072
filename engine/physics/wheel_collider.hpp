#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.hpp"

namespace engine {

class Collider;
class Rigidbody;

// Grip against slip: rises linearly from 0 to the extremum, runs linearly to the asymptote and
// stays there; the result is a friction coefficient (times the tyre load), scaled by stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    float evaluate(float slip) const;
};

// Suspension spring (N/m), damper (N s/m) and the resting point along the travel: 0 fully
// extended, 1 fully compressed.
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

struct WheelHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 forwardDir{0.0f};
    glm::vec3 sidewaysDir{0.0f};
    float force = 0.0f;        // tyre load, N
    float forwardSlip = 0.0f;  // negative while driving, positive while braking
    float sidewaysSlip = 0.0f; // slip angle, radians; positive when sliding to the right
    Collider* collider = nullptr;
};

// A ray-cast wheel on the nearest Rigidbody above it. The wheel hangs from `center` (its centre
// when fully compressed) along the object's down axis by up to suspensionDistance. The spring
// carries the wheel's share of the body's weight at the target position, plus spring x offset
// and damper x compression speed; past full compression a hard stop holds the body like a
// contact. Tyre forces follow the friction curves against the tyre load; motor torque drives,
// brake torque stops the wheel, and the steer angle turns it about its up axis.
class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c) { center_ = c; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    float mass() const { return mass_; }
    void setMass(float m) { mass_ = m; }
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float d) { suspensionDistance_ = d; }
    JointSpring suspensionSpring() const { return spring_; }
    void setSuspensionSpring(const JointSpring& s) { spring_ = s; }
    WheelFrictionCurve forwardFriction() const { return forward_; }
    void setForwardFriction(const WheelFrictionCurve& c) { forward_ = c; }
    WheelFrictionCurve sidewaysFriction() const { return sideways_; }
    void setSidewaysFriction(const WheelFrictionCurve& c) { sideways_ = c; }

    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float t) { motorTorque_ = t; }
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float t) { brakeTorque_ = t; }
    // Degrees about the wheel's up axis, positive to the right.
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees) { steerAngle_ = degrees; }

    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    // False (and hit untouched) when the wheel touched nothing in the last step.
    bool getGroundHit(WheelHit& hit) const;
    // Where the wheel is drawn: centre after suspension travel, turned by steer and spin.
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
    Rigidbody* attachedRigidbody() const;
    // Compression from full extension, metres (last step).
    float compression() const { return compression_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_;
    WheelFrictionCurve forward_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sideways_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;

    // Last step.
    bool registered_ = false;
    bool grounded_ = false;
    WheelHit hit_;
    float compression_ = 0.0f;
    float omega_ = 0.0f; // rad/s
    float spin_ = 0.0f;  // degrees, for the drawn pose
    float rpm_ = 0.0f;
    std::uint64_t serial_ = 0;
    // The body found for this wheel, good while the world's bodies are as they were then.
    Rigidbody* body_ = nullptr;
    std::uint64_t bodyStamp_ = 0;
};

} // namespace engine
