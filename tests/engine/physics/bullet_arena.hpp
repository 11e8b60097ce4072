#pragma once

#include <cstddef>
#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

// Bullet's trees compare node addresses when they rebalance. Two broadphases fed the same calls
// build the same trees only if their nodes' addresses come in the same order: every Bullet
// allocation of a run comes from one arena, in rising addresses, and nothing is given back.
class BulletArena {
public:
    BulletArena() : base_(static_cast<unsigned char*>(std::malloc(kSize))) {
        arena() = this;
        btAlignedAllocSetCustomAligned(&allocate, &release);
    }
    ~BulletArena() {
        btAlignedAllocSetCustomAligned(nullptr, nullptr);
        arena() = nullptr;
        std::free(base_);
    }
    BulletArena(const BulletArena&) = delete;
    BulletArena& operator=(const BulletArena&) = delete;

private:
    static constexpr std::size_t kSize = std::size_t(16) << 20;
    static BulletArena*& arena() {
        static BulletArena* current = nullptr;
        return current;
    }
    static void* allocate(std::size_t size, int alignment) {
        BulletArena& a = *arena();
        const std::size_t align = static_cast<std::size_t>(alignment);
        a.used_ = (a.used_ + align - 1) / align * align;
        if (a.used_ + size > kSize) std::abort();
        void* p = a.base_ + a.used_;
        a.used_ += size;
        return p;
    }
    static void release(void*) {}

    unsigned char* base_;
    std::size_t used_ = 0;
};
