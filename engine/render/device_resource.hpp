#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// What a backend keeps for a mesh or texture on the device (buffers, texture names). The
// resource owns it, so the device copy goes when the resource goes.
class DeviceResource {
public:
    virtual ~DeviceResource() = default;
};

// Holder of one device copy and the revision it was made from; backends compare revisions to
// know when to upload again.
class DeviceSlot {
public:
    DeviceResource* get() const { return resource_.get(); }
    std::uint64_t revision() const { return revision_; }
    void set(std::unique_ptr<DeviceResource> resource, std::uint64_t revision) {
        resource_ = std::move(resource);
        revision_ = revision;
    }
    void setRevision(std::uint64_t revision) { revision_ = revision; }
    void reset() { resource_.reset(); }

private:
    std::unique_ptr<DeviceResource> resource_;
    std::uint64_t revision_ = 0;
};

} // namespace engine
