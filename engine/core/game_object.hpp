#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class GameObject;
class Collider;   // defined by engine/physics
struct Collision; // defined by engine/physics

// Behaviour attached to a game object. The engine calls the hooks below in the frame order of
// engine.hpp; every hook is optional.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The pointer is null until GameObject::attach sets it, which happens after construction. A
    // component's constructor must therefore not call this, transform() or the getComponent
    // family.
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Needs three things at once: the component's own switch on, its object active in the
    // hierarchy, and onDestroy not yet run.
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Timed routines end with this component's object (destroyed or deactivated).
    RoutineHandle startCoroutine(Routine routine);
    void stopCoroutine(RoutineHandle handle);
    void stopAllCoroutines();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The per-frame hooks' own bodies mark the component's class as not having them, and the
    // frame loop passes it over from then on (an override never calls these bodies).
    virtual void fixedUpdate() { inheritedHooks_ |= kFixedUpdateHook; }
    virtual void update() { inheritedHooks_ |= kUpdateHook; }
    virtual void lateUpdate() { inheritedHooks_ |= kLateUpdateHook; }
    virtual void onGUI() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    // Likewise the contact hooks: the physics passes a component over for a hook its class
    // was found not to have.
    virtual void onCollisionEnter(const Collision&) { inheritedContactHooks_ |= kCollisionEnterHook; }
    virtual void onCollisionStay(const Collision&) { inheritedContactHooks_ |= kCollisionStayHook; }
    virtual void onCollisionExit(const Collision&) { inheritedContactHooks_ |= kCollisionExitHook; }
    virtual void onTriggerEnter(Collider&) { inheritedContactHooks_ |= kTriggerEnterHook; }
    virtual void onTriggerStay(Collider&) { inheritedContactHooks_ |= kTriggerStayHook; }
    virtual void onTriggerExit(Collider&) { inheritedContactHooks_ |= kTriggerExitHook; }
    static constexpr unsigned char kCollisionEnterHook = 1, kCollisionStayHook = 2, kCollisionExitHook = 4,
                                   kTriggerEnterHook = 8, kTriggerStayHook = 16, kTriggerExitHook = 32;
    bool lacksContactHook(unsigned char hook) const { return inheritedContactHooks_ & hook; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // onEnable ran without a matching onDisable
    bool destroyQueued_ = false;
    bool dead_ = false;          // onDestroy ran; no hook is called again
    static constexpr unsigned char kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    unsigned char inheritedHooks_ = 0; // per-frame hooks found not overridden
    // Renewed whenever a component may start or stop taking the per-frame hooks: started, enabled
    // or disabled, activated or deactivated, attached or destroyed. A component whose class was
    // found to have none of them changes nothing.
    inline static std::uint64_t hookStateChanges_ = 0;
    bool mayTakeHooks() const {
        constexpr unsigned char all = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
        return (inheritedHooks_ & all) != all;
    }
    unsigned char inheritedContactHooks_ = 0;
};

// A named object in the scene: a transform, a tag, a layer and components.
class GameObject final : public Object {
public:
    // Creates an active object in the current scene.
    static GameObject* create(std::string name = "GameObject");
    // Destroy is deferred to the end of the frame (or to delay seconds of scaled time later);
    // references read empty from then on.
    static void destroy(GameObject* object, float delay = 0.0f);
    // Removes one component and leaves its object in place. Null is ignored.
    static void destroy(Component* component);
    // The mark lands on the root of the object's hierarchy, so keptOnLoad() on a child may still
    // read false.
    static void dontDestroyOnLoad(GameObject* object);

    // The lookups by name and tag see objects that are active in the hierarchy; there is no option
    // to include inactive ones.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    template <class T> static T* findObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> findObjectsOfType(bool includeInactive = false);
    // Every live object, in creation order.
    static std::vector<GameObject*> all();

    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        ++layerChanges_;
    }
    // Counts layer changes on any object: who caches layers looks again only when it moved.
    static std::uint64_t layerChanges() { return layerChanges_; }

    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    // Kept up to date on activation and reparenting: the frame loop asks it for every component.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool keptOnLoad() const { return keepOnLoad_; }
    bool destroyQueued() const { return destroyQueued_; }

template <class T, class... Args> T* addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    explicit GameObject(std::string name);
    Component* attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy for this object and everything below it.
    void refreshActiveInHierarchy();
    template <class T, class F> void forEachInChildren(bool includeInactive, F&& f) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    inline static std::uint64_t layerChanges_ = 0;
    // Counts every change that can alter what findObjectOfType finds: a component added or gone,
    // an object queued for destruction or gone, a change of activeInHierarchy.
    inline static std::uint64_t findableChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepOnLoad_ = false;
    bool destroyQueued_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const { return gameObject_->transform(); }
inline bool Component::isActiveAndEnabled() const { return enabled_ && !dead_ && gameObject_->activeInHierarchy(); }

// ---- templates -----------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    // The typed pointer is taken before ownership moves into attach, which informs World. Whatever
    // World does on attaching is done before the caller receives the pointer.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attach(std::move(component));
    return raw;
}

// Returns the first match in the order of attachment. The filter is dead_ alone: a disabled
// component is still found, and so is one on an inactive object.
template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (!c->dead_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->dead_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void GameObject::forEachInChildren(bool includeInactive, F&& f) const {
    // An inactive object cuts off its whole branch, because nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (!c->dead_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (!f(t)) return;
    // A false from f returns from this object's call alone, skipping its remaining components and
    // its children. The parent's loop discards that and still visits the siblings.
    for (Transform* child : transform_.children()) child->gameObject().forEachInChildren<T>(includeInactive, f);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // Siblings are still visited after a match, so the check on found is what keeps the first one
    // in depth-first order from being overwritten.
    forEachInChildren<T>(includeInactive, [&](T* t) {
        if (!found) found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    forEachInChildren<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

// The search starts at this object itself and climbs to the root. Inactive ancestors are searched
// too.
template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* found = t->gameObject().getComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* GameObject::findObjectOfType(bool includeInactive) {
    // Asked again with nothing changed in between (each track object's start looks for the race),
    // the answer is the last one.
    struct Last {
        std::uint64_t changes = ~std::uint64_t{0};
        T* found = nullptr;
    };
    static Last last[2];
    Last& known = last[includeInactive ? 1 : 0];
    if (known.changes == findableChanges_) return known.found;
    T* found = nullptr;
    for (GameObject* go : all()) {
        if (go->destroyQueued_ || (!includeInactive && !go->activeInHierarchy())) continue;
        if ((found = go->getComponent<T>())) break;
    }
    known = {findableChanges_, found};
    return found;
}

// Results are grouped by object in creation order, and within one object by order of attachment.
template <class T>
std::vector<T*> GameObject::findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : all()) {
        if (go->destroyQueued_ || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* t : go->getComponents<T>()) out.push_back(t);
    }
    return out;
}

// These forwarders stand below GameObject because their bodies need its full definition. They
// expect an attached component.
template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return gameObject_->getComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const { return gameObject_->getComponentInParent<T>(); }

} // namespace engine
