#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

// Where a proxy is in the run's list of them; -1 when not there.
inline int proxyNumber(const std::vector<btBroadphaseProxy*>& proxies, const void* proxy) {
    for (std::size_t i = 0; i < proxies.size(); ++i)
        if (proxies[i] == proxy) return static_cast<int>(i);
    return -1;
}

inline void appendBits(std::string& out, const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }

// A tree written out node by node: volumes to the bit, leaves by proxy number.
inline std::string describeTree(const btDbvt& tree, const std::vector<btBroadphaseProxy*>& proxies) {
    std::string out;
    auto walk = [&](auto&& self, const btDbvtNode* node) -> void {
        if (!node) {
            out += "-";
            return;
        }
        out += "(";
        appendBits(out, &node->volume, sizeof node->volume);
        if (node->isleaf()) {
            out += "leaf" + std::to_string(proxyNumber(proxies, node->data));
        } else {
            self(self, node->childs[0]);
            self(self, node->childs[1]);
        }
        out += ")";
    };
    walk(walk, tree.m_root);
    return out;
}

// The moving tree, the proxies' boxes and stage lists, and the counters of a leaf's moves: what
// must come out the same either way.
inline std::string describe(const btDbvtBroadphase& bp, const std::vector<btBroadphaseProxy*>& proxies) {
    std::string out = describeTree(bp.m_sets[0], proxies);
    out += " free:" + std::to_string(bp.m_sets[0].m_free != nullptr);
    for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage) {
        out += " stage" + std::to_string(stage) + ":";
        for (const btDbvtProxy* p = bp.m_stageRoots[stage]; p; p = p->links[1])
            out += std::to_string(proxyNumber(proxies, p)) + ",";
    }
    for (const btBroadphaseProxy* p : proxies) {
        appendBits(out, &p->m_aabbMin, sizeof(btVector3));
        appendBits(out, &p->m_aabbMax, sizeof(btVector3));
    }
    out += " calls:" + std::to_string(bp.m_updates_call) + " done:" + std::to_string(bp.m_updates_done) +
           " cleanup:" + std::to_string(bp.m_needcleanup);
    return out;
}
