#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"

namespace engine {

// Owner of every game object and the bookkeeping of the component lifecycle. Internal to the
// engine: game code uses GameObject, Component, Engine and SceneManager.
class World {
public:
    static World& get();

    GameObject* createObject(std::string name);
    void attach(GameObject& object, Component& component);

    void becameActive(GameObject& object);
    void becameInactive(GameObject& object);
    void componentEnabledChanged(Component& component);

    void queueStart(Component& component);
    void runPendingStarts();

    // Calls fn on every started, active and enabled component that existed when the call began,
    // in creation order.
    template <class Fn>
    void dispatch(Fn&& fn) {
        runPendingStarts();
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) fn(*c);
        }
    }

    // The per-frame hooks, as dispatch, passing over components whose class does not have them.
    void dispatchFixedUpdate() {
        dispatchHook(Component::kFixedUpdateHook, [](Component& c) { c.fixedUpdate(); });
    }
    void dispatchUpdate() {
        dispatchHook(Component::kUpdateHook, [](Component& c) { c.update(); });
    }
    void dispatchLateUpdate() {
        dispatchHook(Component::kLateUpdateHook, [](Component& c) { c.lateUpdate(); });
    }

    void queueDestroy(GameObject& object, double atTime);
    void queueDestroy(Component& component);
    // End of frame: carries out the destroys that are due.
    void processDestroys();
    // Destroys at once, with callbacks: every object, or every object not kept on load.
    void destroyAll(bool keepPersistent);

    std::vector<GameObject*> objects() const;
    std::size_t objectCount() const { return objects_.size(); }

private:
    // Each hook walks its own list of the components that may have it, in creation order; a
    // component leaves the list once its class is found not to have the hook. Most of a scene's
    // are inactive, so the list also keeps where the ones taking the hook are: while no component
    // starts, is enabled or disabled, activated or deactivated, attached or destroyed, the walk
    // goes to those alone, and from such a change on it checks every one left, as before.
    struct HookList {
        std::vector<Component*> components;
        std::vector<std::size_t> taking;                   // positions in components
        std::uint64_t takingAt = ~std::uint64_t{0};        // Component::hookStateChanges_ then
    };
    static bool takesHook(const Component& c, unsigned char hook) {
        return !(c.inheritedHooks_ & hook) && c.started_ && c.isActiveAndEnabled();
    }
    template <class Fn>
    void dispatchHook(unsigned char hook, Fn&& fn) {
        runPendingStarts();
        HookList& hooked = hooked_[hookSlot(hook)];
        std::vector<Component*>& list = hooked.components;
        if (hooked.takingAt != Component::hookStateChanges_) {
            hooked.taking.clear();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i] && takesHook(*list[i], hook)) hooked.taking.push_back(i);
            hooked.takingAt = Component::hookStateChanges_;
        }
        const std::uint64_t unchanged = hooked.takingAt;
        const std::size_t count = list.size();
        bool dropped = false;
        const auto visit = [&](std::size_t i) {
            Component* c = list[i];
            if (!c) return;
            if (takesHook(*c, hook)) fn(*c);
            // Read again: the call may have destroyed it (its slot is then empty).
            if (list[i] == c && (c->inheritedHooks_ & hook)) {
                list[i] = nullptr;
                dropped = true;
            }
        };
        std::size_t next = 0;
        for (std::size_t k = 0; k < hooked.taking.size() && Component::hookStateChanges_ == unchanged; ++k) {
            const std::size_t i = hooked.taking[k];
            visit(i);
            next = i + 1;
        }
        if (Component::hookStateChanges_ != unchanged)
            for (std::size_t i = next; i < count; ++i) visit(i);
        if (dropped) {
            std::erase(list, nullptr);
            ++Component::hookStateChanges_; // the positions moved
        }
    }
    static int hookSlot(unsigned char hook) { return hook == Component::kFixedUpdateHook ? 0 : hook == Component::kUpdateHook ? 1 : 2; }
    void forget(Component* c);
    // Drops every component of `gone` (sorted here) from the component lists.
    void forget(std::vector<Component*>& gone);
    void destroyObjectNow(GameObject& object);
    void destroyObjectsNow(const std::vector<GameObject*>& roots);
    void collectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void compact();

    struct DelayedDestroy {
        Ref<GameObject> object;
        double atTime;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    HookList hooked_[3]; // fixedUpdate, update, lateUpdate
    std::vector<Ref<Component>> pendingStart_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    bool needsCompact_ = false;
};

} // namespace engine
