/*
 * Owns the game objects and drives their components through awake, enable, start, disable and
 * destroy. Attaching to or activating an object wakes and enables at once but only queues the
 * start, which runs in batches. Destroys are queued as well, and processDestroys runs the
 * callbacks first, then clears the raw component pointers and frees the memory last. Lifecycle
 * callbacks run over Ref snapshots that are checked again at each step, because a callback can
 * destroy what comes next. Cleared list slots stay null until compact removes them.
 */
#include "engine/core/world.hpp"

#include <algorithm>

#include "engine/core/time.hpp"

namespace engine {

World& World::get() {
    static World world;
    return world;
}

GameObject* World::createObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    return objects_.back().get();
}

void World::attach(GameObject& object, Component& c) {
    components_.push_back(&c);
    // The component joins all three hook lists whatever its class implements; dispatchHook drops
    // it from a list once the inheritedHooks_ bit shows the hook is not there.
    for (auto& list : hooked_) list.components.push_back(&c);
    ++Component::hookStateChanges_;
    if (!object.activeInHierarchy()) return; // awake waits for the first activation
    c.awoken_ = true;
    c.awake();
    // The state is read again because awake may have disabled or destroyed the component or
    // switched the object off.
    if (c.enabled_ && !c.dead_ && object.activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
    queueStart(c);
}

void World::becameActive(GameObject& object) {
    // Snapshot: a callback may add components.
    std::vector<Ref<Component>> list;
    for (auto& c : object.components_) list.emplace_back(c.get());
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c || c->dead_ || !object.activeInHierarchy()) continue;
        // awoken_ is never cleared here, so switching an object off and on again repeats onEnable
        // but not awake.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && object.activeInHierarchy()) {
            // Set before the callback, so a nested activation from inside onEnable finds it set
            // and does not enable twice.
            c->enabledCalled_ = true;
            c->onEnable();
        }
        queueStart(*c);
    }
    // Children come after the parent's own components, and the list is taken only now, so it
    // reflects what those callbacks did to the hierarchy. A child switched off itself keeps its
    // whole subtree out of the walk.
    std::vector<Ref<GameObject>> children;
    for (Transform* t : object.transform().children()) children.emplace_back(&t->gameObject());
    for (auto& ref : children)
        if (GameObject* child = ref.get(); child && child->activeSelf_) becameActive(*child);
}

void World::becameInactive(GameObject& object) {
    std::vector<Ref<Component>> list;
    for (auto& c : object.components_) list.emplace_back(c.get());
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c) continue;
        // onDisable answers an earlier onEnable; a component that was never enabled gets none.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        // Routines stop even for a component that was already disabled.
        RoutineScheduler::stopAll(c);
    }
    std::vector<Ref<GameObject>> children;
    for (Transform* t : object.transform().children()) children.emplace_back(&t->gameObject());
    for (auto& ref : children)
        if (GameObject* child = ref.get(); child && child->activeSelf_) becameInactive(*child);
}

void World::componentEnabledChanged(Component& c) {
    // On an inactive object nothing happens yet: becameActive reads enabled_ when the object is
    // switched on.
    if (c.dead_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (!c.enabledCalled_ && c.enabled_) {
            c.enabledCalled_ = true;
            c.onEnable();
        }
        queueStart(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void World::queueStart(Component& c) {
    // startQueued_ keeps a component in the queue at most once, and started_ keeps it from
    // starting a second time.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.emplace_back(&c);
}

void World::runPendingStarts() {
    // A start may create objects whose starts then run in the same loop, before any update.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        // Starts queued by the callbacks below land in the emptied member, so this batch is not
        // changed while it is walked and the outer loop picks them up.
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped as inactive can be queued again
            // later.
            c->startQueued_ = false;
            if (c->started_ || c->dead_) continue;
            if (!c->isActiveAndEnabled()) continue; // queued again when enabled
            c->started_ = true;
            ++Component::hookStateChanges_;
            c->start();
        }
    }
}

void World::queueDestroy(GameObject& object, double atTime) {
    if (object.destroyQueued_) return;
    if (atTime > Time::time()) {
        // destroyQueued_ stays false while the destroy waits, so an earlier destroy of the same
        // object is still accepted.
        delayedDestroys_.push_back({Ref<GameObject>(&object), atTime});
        return;
    }
    object.destroyQueued_ = true;
    ++GameObject::findableChanges_;
    destroyQueue_.emplace_back(&object);
}

void World::queueDestroy(Component& c) {
    if (c.destroyQueued_) return;
    c.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(&c);
}

void World::processDestroys() {
    const double now = Time::time();
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        GameObject* object = it->object.get();
        if (!object) {
            it = delayedDestroys_.erase(it);
        } else if (it->atTime <= now) {
            // The entry goes first. Passing now as the time sends the object straight to
            // destroyQueue_ instead of back onto the list being walked.
            it = delayedDestroys_.erase(it);
            queueDestroy(*object, now);
        } else {
            ++it;
        }
    }
    // Callbacks may destroy more; keep going until nothing is due.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || c->dead_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            // A component whose object was never active has had no awake, so it gets no onDestroy
            // either.
            if (c->awoken_) c->onDestroy();
            c->dead_ = true;
            ++Component::hookStateChanges_;
            ++GameObject::findableChanges_;
            RoutineScheduler::stopAll(c);
            // The owner is fetched while c is alive. The lists must forget c before the erase
            // below frees it, or they would hold a dangling pointer.
            GameObject& owner = c->gameObject();
            forget(c);
            needsCompact_ = true;
            std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& ref : objects)
            if (GameObject* object = ref.get()) destroyObjectNow(*object);
    }
    compact();
}

void World::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents come before their children, and the callbacks in destroyObjectsNow follow that
    // order.
    out.push_back(&object);
    for (Transform* child : object.transform().children()) collectSubtree(child->gameObject(), out);
}

void World::destroyObjectNow(GameObject& object) { destroyObjectsNow({&object}); }

void World::destroyObjectsNow(const std::vector<GameObject*>& roots) {
    // Every switch-off and destroy callback of the whole set runs before anything is freed, so a
    // component may still touch another object of the set (a raw pointer it kept) while it goes.
    std::vector<GameObject*> doomedSet;
    for (GameObject* root : roots) collectSubtree(*root, doomedSet);
    // Marking the whole set makes a queueDestroy on one of its objects from a callback return at
    // once.
    for (GameObject* go : doomedSet) go->destroyQueued_ = true;
    ++GameObject::findableChanges_;
    std::vector<Ref<GameObject>> refs(doomedSet.begin(), doomedSet.end());
    for (auto& ref : refs) {
        GameObject* go = ref.get();
        if (!go) continue;
        std::vector<Ref<Component>> list;
        for (auto& c : go->components_) list.emplace_back(c.get());
        for (auto& cref : list)
            if (Component* c = cref.get(); c && c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
    }
    for (auto& ref : refs) {
        GameObject* go = ref.get();
        if (!go) continue;
        std::vector<Ref<Component>> list;
        for (auto& c : go->components_) list.emplace_back(c.get());
        for (auto& cref : list) {
            Component* c = cref.get();
            if (!c || c->dead_) continue;
            if (c->awoken_) c->onDestroy();
            c->dead_ = true;
            ++Component::hookStateChanges_;
            RoutineScheduler::stopAll(c);
        }
    }
    for (GameObject* root : roots) {
        // Only the roots hang on something that survives; links inside the set go with it.
        if (Transform* parent = root->transform().parent()) parent->detachChild(&root->transform());
        root->transform_.parent_ = nullptr;
        root->transform_.touched();
    }
    // Collected after the callbacks, so components they added to doomed objects are forgotten too.
    std::vector<Component*> gone;
    for (auto& ref : refs) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (auto& c : go->components_) gone.push_back(c.get());
    }
    forget(gone);
    // Children go with their parent; drop them from ownership together.
    std::sort(doomedSet.begin(), doomedSet.end());
    // Ownership moves here first, leaving nulls in objects_ that are erased next. The set was
    // sorted by address for the binary search.
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& owned : objects_) {
        if (std::binary_search(doomedSet.begin(), doomedSet.end(), owned.get())) doomed.push_back(std::move(owned));
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
    for (auto& go : doomed) {
        // Links are cut before the first object is freed, so no transform still points at a freed
        // parent or child while the rest go.
        go->transform_.children_.clear();
        go->transform_.parent_ = nullptr;
        go->transform_.touched();
    }
    doomed.clear();
}

void World::destroyAll(bool keepPersistent) {
    std::vector<Ref<GameObject>> roots;
    for (auto& owned : objects_) {
        GameObject* go = owned.get();
        // Only roots are judged: a kept root keeps its whole subtree, and keepOnLoad_ on a child
        // is not looked at.
        if (go->transform().parent()) continue;
        if (keepPersistent && go->keepOnLoad_) continue;
        roots.emplace_back(go);
    }
    std::vector<GameObject*> live;
    for (auto& ref : roots)
        if (GameObject* go = ref.get()) live.push_back(go);
    destroyObjectsNow(live);
    // Queued destroys of objects that are gone are void; the rest stay queued.
    std::erase_if(destroyQueue_, [](const Ref<GameObject>& r) { return !r; });
    std::erase_if(componentDestroyQueue_, [](const Ref<Component>& r) { return !r; });
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
    compact();
}

void World::forget(Component* c) {
    // The slot is emptied, not erased, because a dispatch walking the list by index may be further
    // up the call stack.
    if (auto pos = std::find(components_.begin(), components_.end(), c); pos != components_.end()) *pos = nullptr;
    for (auto& list : hooked_)
        if (auto pos = std::find(list.components.begin(), list.components.end(), c); pos != list.components.end()) *pos = nullptr;
    ++Component::hookStateChanges_;
}

void World::forget(std::vector<Component*>& gone) {
    // One pass over each list, not a search of it for every component of a whole scene.
    std::sort(gone.begin(), gone.end());
    const auto isGone = [&gone](Component* c) { return c && std::binary_search(gone.begin(), gone.end(), c); };
    std::replace_if(components_.begin(), components_.end(), isGone, nullptr);
    for (auto& list : hooked_) std::replace_if(list.components.begin(), list.components.end(), isGone, nullptr);
    ++Component::hookStateChanges_;
    needsCompact_ = true;
}

void World::compact() {
    if (!needsCompact_) return;
    std::erase(components_, nullptr);
    for (auto& list : hooked_) std::erase(list.components, nullptr);
    // Erasing moved the positions that HookList::taking remembers, so the new count makes each
    // hook find them again.
    ++Component::hookStateChanges_;
    needsCompact_ = false;
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

} // namespace engine
