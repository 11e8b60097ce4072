/*
 * Implements how components and game objects change state: enabling, activation, attachment and
 * requests for destruction. Flags and the ownership list are updated here first, then the World is
 * told, so its callbacks see settled state. Two shared counters record the changes:
 * hookStateChanges_ for the per-frame hooks and findableChanges_ for the cached answer of
 * findObjectOfType.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace engine {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (mayTakeHooks()) ++hookStateChanges_;
    World::get().componentEnabledChanged(*this);
}

// Only the object's activity matters, not enabled(): a disabled component can still start a
// routine. On refusal the handle is empty.
RoutineHandle Component::startCoroutine(Routine routine) {
    if (dead_ || !gameObject_->activeInHierarchy()) {
        Log::warning("routine not started: its object '" + gameObject_->name() + "' is inactive or destroyed");
        return {};
    }
    return RoutineScheduler::start(this, std::move(routine));
}

void Component::stopCoroutine(RoutineHandle handle) { RoutineScheduler::stop(handle); }

void Component::stopAllCoroutines() { RoutineScheduler::stopAll(this); }

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Children are not destroyed along with their parent here; they become roots, since their parent
// pointer would otherwise dangle.
GameObject::~GameObject() {
    if (transform_.parent_) transform_.parent_->detachChild(&transform_);
    for (Transform* child : transform_.children_) {
        child->parent_ = nullptr;
        child->touched();
    }
}

GameObject* GameObject::create(std::string name) { return World::get().createObject(std::move(name)); }

void GameObject::destroy(GameObject* object, float delay) {
    if (!object) return;
    // A negative delay counts as none. At time 10, a delay of 2 makes the object due at 12.
    World::get().queueDestroy(*object, static_cast<double>(Time::time()) + (delay > 0.0f ? delay : 0.0f));
}

void GameObject::destroy(Component* component) {
    if (component) World::get().queueDestroy(*component);
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The flag goes on the root alone, so keptOnLoad() on a child does not show it.
    object->transform().root().gameObject().keepOnLoad_ = true;
}

std::vector<GameObject*> GameObject::all() { return World::get().objects(); }

GameObject* GameObject::find(std::string_view name) {
    // Among objects of the same name the earliest created wins, and inactive ones are passed over.
    for (GameObject* go : all())
        if (!go->destroyQueued_ && go->activeInHierarchy() && go->name_ == name) return go;
    return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    for (GameObject* go : all())
        if (!go->destroyQueued_ && go->activeInHierarchy() && go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : all())
        if (!go->destroyQueued_ && go->activeInHierarchy() && go->tag_ == tag) out.push_back(go);
    return out;
}

void GameObject::refreshActiveInHierarchy() {
    ++findableChanges_;
    const Transform* parent = transform_.parent();
    const bool wasActive = activeInHierarchy_;
    // Reads the parent's stored flag, so the parent has to be refreshed before its children, as
    // the recursion at the end does. A child with activeSelf_ false stays inactive when its parent
    // is switched on.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (activeInHierarchy_ != wasActive)
        for (const auto& c : components_)
            if (c->mayTakeHooks()) {
                // One increment is enough to signal a change, so the first component that may take
                // hooks ends the search.
                ++Component::hookStateChanges_;
                break;
            }
    for (Transform* child : transform_.children()) child->gameObject().refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    refreshActiveInHierarchy();
    const bool isActive = activeInHierarchy();
    // Under an inactive parent only activeSelf_ changes, and the World is not called.
    if (wasActive == isActive) return;
    if (isActive)
        World::get().becameActive(*this);
    else
        World::get().becameInactive(*this);
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // gameObject_ is null until this line, so a component's constructor must not use gameObject()
    // or transform(). Ownership and the counter follow before the World is called, so a search
    // made from there can already find the component.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    ++findableChanges_;
    World::get().attach(*this, *raw);
    return raw;
}

} // namespace engine
