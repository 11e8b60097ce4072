#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

// What a routine can wait for. Seconds are scaled game time: they stand still at time scale 0.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

// Anything that can describe itself as a WaitUntil (an HTTP request, a load) can be awaited.
template <class T>
concept WaitCondition = requires(T& t) {
    { t.waitCondition() } -> std::convertible_to<WaitUntil>;
};

namespace detail {

struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;
    long long frame = 0;
    std::function<bool()> predicate;
    std::uint64_t child = 0;
};

} // namespace detail

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A timed routine: a C++20 coroutine owned by a component, resumed by the engine once per frame
// (or at the end of the frame). It ends with its owner and never resumes after it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        promise_type& promise;
        detail::RoutineWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) { promise.wait = std::move(wait); }
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        promise_type& promise;
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineWait wait;
        std::exception_ptr error;
        Component* owner = nullptr;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitUntil w);
        template <WaitCondition T>
        WaitAwaiter await_transform(T&& condition) {
            return await_transform(WaitUntil(condition.waitCondition()));
        }
        ChildAwaiter await_transform(Routine child) { return ChildAwaiter{*this, child.release()}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Runs every routine of the process. The frame loop resumes it; components start and stop.
class RoutineScheduler {
public:
    static RoutineHandle start(Component* owner, Routine routine);
    static void stop(RoutineHandle handle);
    static void stopAll(const Component* owner);
    static bool isRunning(RoutineHandle handle);
    static std::size_t runningCount();

    // Frame phases.
    static void resumeFrame();
    static void resumeEndOfFrame();
    // Ends every routine at once (tests, scene teardown of the whole world).
    static void clear();
};

} // namespace engine
