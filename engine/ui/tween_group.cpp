/*
 * Passes play and stop on to its tweens in the order they were added.
 */
#include "engine/ui/tween_group.hpp"

#include <algorithm>

namespace engine {

void TweenGroup::play() {
    for (Tween* t : tweens_) t->play();
}

void TweenGroup::stop() {
    for (Tween* t : tweens_) t->stop();
}

bool TweenGroup::isPlaying() const {
    // An empty group counts as not playing.
    return std::any_of(tweens_.begin(), tweens_.end(), [](const Tween* t) { return t->isPlaying(); });
}

} // namespace engine
