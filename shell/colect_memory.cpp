/*
 * Logs the heap figure, drops its text, asks malloc to trim, then logs again.
 */
#include "shell/colect_memory.hpp"

#include <malloc.h>

#include "engine/core/log.hpp"

namespace vantorel {
namespace {

// Large blocks that malloc maps separately are missing from uordblks, so hblkhd is added.
long long heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

} // namespace

void ColectMemory::start() {
    engine::Log::info(txt.value_or(""));
    engine::Log::info("memory before colection:" + std::to_string(heapBytes()));
    txt.reset();
    malloc_trim(0);
    engine::Log::info(txt.value_or("") + "_memory colected:" + std::to_string(heapBytes()));
}

} // namespace vantorel
