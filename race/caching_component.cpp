/*
 * Finds the object's body at awake, and searches again later only while none has been found.
 */
#include "race/caching_component.hpp"

#include "engine/physics/rigidbody.hpp"

namespace vantorel {

void CachingComponent::awake() {
    rigidbody = getComponent<engine::Rigidbody>();
}

engine::Rigidbody* CachingComponent::cachedRigidbody() {
    if (!rigidbody) rigidbody = getComponent<engine::Rigidbody>();
    return rigidbody;
}

} // namespace vantorel
