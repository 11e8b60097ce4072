/*
 * Keeps one process-wide list of named controls, filled by screens as they are built and emptied
 * by owner as they go. Lookups return pointers into that list, so a result must not be kept across
 * add, removeOwner or resetForTests.
 */
#include "hud/hud_controls.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace vantorel {

namespace {

std::vector<HudControls::Entry>& entries() {
    static std::vector<HudControls::Entry> list;
    return list;
}

std::string_view bareName(std::string_view name) {
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

} // namespace

void HudControls::add(Entry entry) {
    auto& list = entries();
    // Names stay unique and the newest wins. If a new screen takes over a name, the old screen's
    // removeOwner leaves the entry alone, since the owner differs.
    std::erase_if(list, [&](const Entry& e) { return e.name == entry.name; });
    list.push_back(std::move(entry));
}

void HudControls::removeOwner(const void* owner) {
    std::erase_if(entries(), [&](const Entry& e) { return e.owner == owner; });
}

const HudControls::Entry* HudControls::find(std::string_view name) {
    const auto& list = entries();
    // A full name matches even while its control is hidden, which is why press checks shown again;
    // a bare name skips hidden ones.
    for (const Entry& e : list)
        if (e.name == name) return &e;
    for (const Entry& e : list)
        if (bareName(e.name) == name && e.shown && e.shown()) return &e;
    return nullptr;
}

bool HudControls::press(std::string_view name) {
    const Entry* e = find(name);
    if (!e) {
        engine::Log::warning("HUD: no control named \"" + std::string(name) + "\" on the screen");
        return false;
    }
    if (e->shown && !e->shown()) {
        engine::Log::warning("HUD: control \"" + e->name + "\" is not on the screen");
        return false;
    }
    if (e->press) e->press();
    return true;
}

std::vector<std::string> HudControls::names() {
    std::vector<std::string> out;
    for (const Entry& e : entries()) out.push_back(e.name);
    return out;
}

void HudControls::resetForTests() { entries().clear(); }

} // namespace vantorel
