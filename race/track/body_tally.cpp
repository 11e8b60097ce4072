/*
 * Turns per-collider trigger events into one crossing per body. Both event methods resolve the
 * collider's body, drop entries whose body is gone, then move that body's count. They need to see
 * every trigger event, wanted or not, or the counts lose step.
 */
#include "race/track/body_tally.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace vantorel {

void BodyTally::prune() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.body; }), entries_.end());
}

engine::Rigidbody* BodyTally::enter(const engine::Collider& collider) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    if (!body) return nullptr;
    prune();
    for (Entry& e : entries_)
        if (e.body == body) return ++e.count == 1 ? body : nullptr;
    entries_.push_back(Entry{body, 1});
    return body;
}

engine::Rigidbody* BodyTally::exit(const engine::Collider& collider) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    if (!body) return nullptr;
    prune();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!(it->body == body)) continue;
        // With two colliders inside, the first exit takes the count from 2 to 1 and returns null;
        // the second reaches 0, removes the entry and reports the body.
        if (--it->count > 0) return nullptr;
        entries_.erase(it);
        return body;
    }
    // An exit without its enter (the car was inside before this trigger woke): not a crossing.
    return nullptr;
}

int BodyTally::inside(const engine::Rigidbody* body) const {
    for (const Entry& e : entries_)
        if (e.body.get() == body) return e.count;
    return 0;
}

} // namespace vantorel
