/*
 * Declares a named list of tweens that are controlled as one.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/tween.hpp"

namespace engine {

// Tweens played and stopped together.
class TweenGroup {
public:
    explicit TweenGroup(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // Only the pointer is kept: the tween must be non-null and outlive its use by the group.
    void add(Tween* tween) { tweens_.push_back(tween); }
    const std::vector<Tween*>& tweens() const { return tweens_; }
    void play();
    void stop();
    bool isPlaying() const;

private:
    std::string name_;
    std::vector<Tween*> tweens_;
};

} // namespace engine
