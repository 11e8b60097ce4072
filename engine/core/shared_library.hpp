#pragma once

#include <atomic>
#include <mutex>

// Back-ends a headless run never calls (the window, sound, HTTP, fonts) open their library on
// first use instead of at start-up, so a run maps only what it calls. Each keeps a table of its
// entry points, typed from the library's own header:
//
//   #define SDL_ENTRY_POINTS(X) X(SDL_CreateWindow) X(SDL_GetError)
//   struct SdlEntryPoints { SDL_ENTRY_POINTS(VANTOREL_ENTRY_POINT) };
//   constinit SharedLibrary<SdlEntryPoints> sdl("libSDL2-2.0.so.0", [](auto& t, const auto& find) {
//       return SDL_ENTRY_POINTS(VANTOREL_FIND_ENTRY_POINT) true; });
#define VANTOREL_ENTRY_POINT(name) decltype(&::name) name = nullptr;
#define VANTOREL_FIND_ENTRY_POINT(name) find(t.name, #name) &&

namespace engine {

namespace detail {
// dlopen by soname; nullptr, with a warning naming the library and why, when it cannot be.
void* openSharedLibrary(const char* soname);
// dlsym; nullptr, with a warning naming the library and the entry point, when it has none.
void* sharedLibrarySymbol(void* handle, const char* soname, const char* name);
} // namespace detail

// A library opened by its soname the first time its table is asked for, and kept open for the
// life of the process. A library or entry point that is missing leaves no table: the caller
// falls back as it would for a device it cannot open.
template <class EntryPoints>
class SharedLibrary {
public:
    class Finder {
    public:
        template <class Function>
        bool operator()(Function*& slot, const char* name) const {
            slot = reinterpret_cast<Function*>(detail::sharedLibrarySymbol(handle_, soname_, name));
            return slot != nullptr;
        }

    private:
        friend class SharedLibrary;
        Finder(void* handle, const char* soname) : handle_(handle), soname_(soname) {}
        void* handle_;
        const char* soname_;
    };
    using Fill = bool (*)(EntryPoints&, const Finder&);

    constexpr SharedLibrary(const char* soname, Fill fill) : soname_(soname), fill_(fill) {}

    // The entry points, the library opened on the first call; nullptr when it cannot be used.
    const EntryPoints* get() {
        std::call_once(once_, [this] {
            if (void* handle = detail::openSharedLibrary(soname_); handle && fill_(entryPoints_, Finder(handle, soname_)))
                opened_.store(true, std::memory_order_release);
        });
        return opened();
    }

    // The entry points if something has opened the library already, else nullptr: for questions
    // whose answer is "no" until then (has SDL's video been started?).
    const EntryPoints* opened() const { return opened_.load(std::memory_order_acquire) ? &entryPoints_ : nullptr; }

private:
    const char* soname_;
    Fill fill_;
    std::once_flag once_;
    std::atomic<bool> opened_{false};
    EntryPoints entryPoints_;
};

} // namespace engine
