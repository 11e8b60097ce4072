#pragma once

#include <vector>

#include "engine/core/ref.hpp"

namespace engine {
class Collider;
class Rigidbody;
}

namespace vantorel {

// Counts, per body, how many of its colliders are inside one trigger, so that a car made of
// several colliders is met once per crossing: the first collider in opens it, the last one out
// closes it. Bodies that are gone are dropped on the next call.
class BodyTally {
public:
    // The collider's body when this collider is its first one inside; null otherwise (also for
    // a collider without a body).
    engine::Rigidbody* enter(const engine::Collider& collider);
    // The collider's body when this was its last collider inside; null otherwise.
    engine::Rigidbody* exit(const engine::Collider& collider);
    int inside(const engine::Rigidbody* body) const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        engine::Ref<engine::Rigidbody> body;
        int count = 0;
    };
    void prune();
    std::vector<Entry> entries_;
};

} // namespace vantorel
