/*
 * Keeps started coroutines in one registry and resumes each when the wait stored in its promise is
 * over. A co_await fills that wait through await_transform, and the two frame phases check it and
 * call resumeEntry, which hands ended routines to finish. Finishing destroys the coroutine and may
 * at once resume a parent waiting on it, so these functions can nest deeply. For that reason
 * finished entries are only marked, and are erased at the end of a frame phase.
 */
#include "engine/core/routine.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {

// Held by unique_ptr, so references to an entry survive growth of the vector when a routine starts
// another one. The handle is valid only while finished is false.
struct Entry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    Routine::Handle handle;
    // True while the coroutine is on the call stack, including a parent that is just starting a
    // child.
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

struct Registry {
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

Entry* findEntry(std::uint64_t id) {
    for (auto& e : registry().entries)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}

void finish(Entry& e);

// Resumes one routine and settles what follows: completion, failure, a stop made meanwhile.
void resumeEntry(Entry& e) {
    if (e.finished || e.cancelled) return;
    // The token outlives the owner, so this check never touches a destroyed component.
    if (!e.ownerToken || !e.ownerToken->alive) {
        finish(e);
        return;
    }
    e.running = true;
    // Drops the old wait, along with whatever its predicate captured, before the next segment sets
    // a new one.
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    if (e.cancelled || e.handle.done()) finish(e);
}

void finish(Entry& e) {
    if (e.finished) return;
    // Set before destroying the coroutine, since destructors of its locals may call stop() and
    // must not find this entry again.
    e.finished = true;
    if (e.handle) {
        // An exception leaves the coroutine done with the error stored. It is logged here and not
        // passed to a waiting parent, which simply goes on.
        if (e.handle.done() && e.handle.promise().error) {
            try {
                std::rethrow_exception(e.handle.promise().error);
            } catch (const std::exception& ex) {
                Log::error(std::string("routine failed: ") + ex.what());
            } catch (...) {
                Log::error("routine failed with an unknown error");
            }
        }
        e.handle.destroy();
        e.handle = {};
    }
    // A parent waiting on this routine goes on in the same frame, as if the child had returned.
    const std::uint64_t id = e.id;
    const std::size_t count = registry().entries.size();
    for (std::size_t i = 0; i < count && i < registry().entries.size(); ++i) {
        Entry& parent = *registry().entries[i];
        // The finished test must come first: a finished entry has no promise left to read. A
        // running parent is still inside ChildAwaiter::await_suspend and learns of the child's end
        // there.
        if (parent.finished || parent.running) continue;
        auto& wait = parent.handle.promise().wait;
        if (wait.kind == detail::RoutineWait::Kind::Child && wait.child == id) resumeEntry(parent);
    }
}

bool ready(const detail::RoutineWait& wait) {
    using Kind = detail::RoutineWait::Kind;
    switch (wait.kind) {
    case Kind::None: return true;
    // A routine that waits in frame 10 is resumed in frame 11, even if this phase runs again or
    // later within frame 10.
    case Kind::NextFrame: return Time::frameCount() > wait.frame;
    case Kind::Seconds: return Time::time() >= wait.until;
    case Kind::Realtime: return Time::realtimeSinceStartup() >= wait.until;
    // Left to resumeEndOfFrame().
    case Kind::EndOfFrame: return false;
    case Kind::Until: return !wait.predicate || wait.predicate();
    case Kind::Child: return findEntry(wait.child) == nullptr;
    }
    return true;
}

void collectFinished() {
    auto& entries = registry().entries;
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

} // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    detail::RoutineWait wait;
    wait.kind = detail::RoutineWait::Kind::Seconds;
    // Stored as an absolute deadline: 2 seconds awaited at time 12.5 end in the first frame phase
    // where the time is at least 14.5.
    wait.until = static_cast<double>(Time::time()) + w.seconds;
    return WaitAwaiter{*this, std::move(wait)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    detail::RoutineWait wait;
    wait.kind = detail::RoutineWait::Kind::Realtime;
    wait.until = static_cast<double>(Time::realtimeSinceStartup()) + w.seconds;
    return WaitAwaiter{*this, std::move(wait)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    detail::RoutineWait wait;
    wait.kind = detail::RoutineWait::Kind::EndOfFrame;
    wait.frame = Time::frameCount();
    return WaitAwaiter{*this, std::move(wait)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    detail::RoutineWait wait;
    wait.kind = detail::RoutineWait::Kind::NextFrame;
    wait.frame = Time::frameCount();
    return WaitAwaiter{*this, std::move(wait)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    detail::RoutineWait wait;
    wait.kind = detail::RoutineWait::Kind::Until;
    wait.predicate = std::move(w.predicate);
    return WaitAwaiter{*this, std::move(wait)};
}

bool Routine::ChildAwaiter::await_suspend(Handle) {
    // The child becomes an entry of its own with the same owner, and its first segment runs inside
    // this call. Stopping the parent later does not stop the child.
    RoutineHandle child_handle = RoutineScheduler::start(promise.owner, Routine{std::exchange(child, {})});
    if (!RoutineScheduler::isRunning(child_handle)) return false; // finished at once: go on
    promise.wait.kind = detail::RoutineWait::Kind::Child;
    promise.wait.child = child_handle.id;
    return true;
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner) {
        Log::error("routine started without an owner; ignored");
        // release() has already given up ownership, so the coroutine must be destroyed here or it
        // would leak.
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<Entry>();
    // Ids start at 1 and are not reused, so 0 means no routine and an old handle matches nothing.
    entry->id = registry().nextId++;
    entry->owner = owner;
    entry->ownerToken = owner->lifeToken();
    entry->handle = h;
    h.promise().owner = owner;
    Entry& e = *entry;
    // Registered before it first runs, so that code in the first segment can already find it and
    // stop it.
    registry().entries.push_back(std::move(entry));
    // The first segment runs at once, in the caller's frame.
    resumeEntry(e);
    return RoutineHandle{e.id};
}

void RoutineScheduler::stop(RoutineHandle handle) {
    Entry* e = findEntry(handle.id);
    if (!e) return;
    // A coroutine can't be destroyed while it executes; resumeEntry finishes it after the segment.
    // Until then isRunning() stays true.
    if (e->running) {
        e->cancelled = true; // ends when it next suspends
        return;
    }
    finish(*e);
}

void RoutineScheduler::stopAll(const Component* owner) {
    // The count is fixed up front, so routines started by a parent that resumes during this loop
    // are not visited.
    const std::size_t count = registry().entries.size();
    for (std::size_t i = 0; i < count && i < registry().entries.size(); ++i) {
        Entry& e = *registry().entries[i];
        if (e.finished || e.owner != owner) continue;
        if (e.running)
            e.cancelled = true;
        else
            finish(e);
    }
}

// True for a routine that is waiting as well as one that is executing.
bool RoutineScheduler::isRunning(RoutineHandle handle) { return findEntry(handle.id) != nullptr; }

std::size_t RoutineScheduler::runningCount() {
    std::size_t n = 0;
    for (auto& e : registry().entries)
        if (!e->finished) ++n;
    return n;
}

void RoutineScheduler::resumeFrame() {
    // Routines started during this pass have already run their first segment, so they are left for
    // the next pass.
    const std::size_t count = registry().entries.size();
    for (std::size_t i = 0; i < count && i < registry().entries.size(); ++i) {
        Entry& e = *registry().entries[i];
        if (e.finished || e.running) continue;
        const auto& wait = e.handle.promise().wait;
        if (wait.kind == detail::RoutineWait::Kind::EndOfFrame) continue;
        if (ready(wait)) resumeEntry(e);
    }
    collectFinished();
}

void RoutineScheduler::resumeEndOfFrame() {
    const std::size_t count = registry().entries.size();
    for (std::size_t i = 0; i < count && i < registry().entries.size(); ++i) {
        Entry& e = *registry().entries[i];
        if (e.finished || e.running) continue;
        if (e.handle.promise().wait.kind == detail::RoutineWait::Kind::EndOfFrame) resumeEntry(e);
    }
    collectFinished();
}

// Bypasses finish(), so no parent is resumed and no error is logged. Call it from outside any
// routine, because it destroys executing coroutines too.
void RoutineScheduler::clear() {
    for (auto& e : registry().entries) {
        if (e->finished) continue;
        e->finished = true;
        if (e->handle) e->handle.destroy();
    }
    registry().entries.clear();
}

} // namespace engine
