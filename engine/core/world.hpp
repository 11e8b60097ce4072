#pragma once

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
    // component leaves the list once its class is found not to have the hook.
    template <class Fn>
    void dispatchHook(unsigned char hook, Fn&& fn) {
        runPendingStarts();
        std::vector<Component*>& list = hooked_[hookSlot(hook)];
        const std::size_t count = list.size();
        bool dropped = false;
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            if (!c) continue;
            if (!(c->inheritedHooks_ & hook) && c->started_ && c->isActiveAndEnabled()) fn(*c);
            // Read again: the call may have destroyed it (its slot is then empty).
            if (list[i] == c && (c->inheritedHooks_ & hook)) {
                list[i] = nullptr;
                dropped = true;
            }
        }
        if (dropped) std::erase(list, nullptr);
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
    std::vector<Component*> hooked_[3]; // fixedUpdate, update, lateUpdate
    std::vector<Ref<Component>> pendingStart_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    bool needsCompact_ = false;
};

} // namespace engine
