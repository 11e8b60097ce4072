#include "engine/prefs/preference_store.hpp"

#include "engine/prefs/memory_preference_store.hpp"

namespace engine {
namespace {

PreferenceStore*& installed() {
    static PreferenceStore* store = nullptr;
    return store;
}

// Used until the program installs its store, so that early reads and tests never touch null.
PreferenceStore& fallback() {
    static MemoryPreferenceStore store;
    return store;
}

} // namespace

PreferenceStore& Preferences::store() { return installed() ? *installed() : fallback(); }

void Preferences::install(PreferenceStore* store) { installed() = store; }

} // namespace engine
