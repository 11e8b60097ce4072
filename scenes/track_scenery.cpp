#include "scenes/track_scenery.hpp"

#include <algorithm>
#include <cmath>

namespace vantorel {
namespace {

using C = glm::vec4;

float uniform(std::minstd_rand& rng, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng() - rng.min()) / static_cast<float>(rng.max() - rng.min());
}

C shade(const C& c, float f) { return C(glm::min(glm::vec3(c) * f, glm::vec3(1.0f)), c.a); }

void palm(MeshBuilder& m, float h) {
    m.cone({0, 0, 0}, 0.35f, h, 5, C(0.45f, 0.33f, 0.2f, 1), 0.2f);
    for (int i = 0; i < 5; ++i) {
        const float a = 6.2831853f * i / 5.0f;
        const glm::vec3 dir(std::cos(a), -0.35f, std::sin(a));
        const glm::vec3 top(0, h, 0);
        m.quad(top, top + dir * 3.0f + glm::vec3(0, 0, 0.5f), top + dir * 3.2f, top + dir * 3.0f - glm::vec3(0, 0, 0.5f),
               C(0.2f, 0.55f, 0.2f, 1), top + glm::vec3(0, -1, 0));
    }
}

void tree(MeshBuilder& m, float h, const C& leaves) {
    m.box({0, h * 0.2f, 0}, {0.5f, h * 0.4f, 0.5f}, C(0.4f, 0.3f, 0.2f, 1));
    m.cone({0, h * 0.3f, 0}, h * 0.3f, h * 0.7f, 6, leaves);
}

void tieredTower(MeshBuilder& m, float w, int levels, const C& wall, const C& roof) {
    float y = 0.0f;
    for (int i = 0; i < levels; ++i) {
        const float s = w * (1.0f - 0.15f * i);
        m.box({0, y + 1.5f, 0}, {s * 0.7f, 3.0f, s * 0.7f}, wall);
        m.cone({0, y + 3.0f, 0}, s * 0.75f, 1.6f, 4, roof, s * 0.25f);
        y += 4.0f;
    }
    m.cone({0, y, 0}, 0.5f, 3.0f, 4, roof);
}

} // namespace

TrackScenery::Piece TrackScenery::make(const std::string& theme, std::minstd_rand& rng) {
    Piece p;
    MeshBuilder& m = p.detailed;
    const int kind = static_cast<int>(rng() % 3);
    if (theme == "egypt") {
        if (kind == 0) {
            const float s = uniform(rng, 30, 70);
            m.cone({0, 0, 0}, s * 0.7f, s * 0.65f, 4, C(0.86f, 0.72f, 0.45f, 1));
            p.size = {s, s * 0.65f, s};
            p.name = "Pyramid";
        } else if (kind == 1) {
            palm(m, uniform(rng, 7, 11));
            p.size = {2, 10, 2};
            p.name = "Palm";
        } else {
            m.box({0, 3, 0}, {4, 6, 4}, C(0.8f, 0.68f, 0.5f, 1));
            m.cone({0, 6, 0}, 1.8f, 10.0f, 4, C(0.75f, 0.62f, 0.42f, 1), 0.3f);
            p.size = {4, 16, 4};
            p.name = "Obelisk";
        }
    } else if (theme == "india") {
        if (kind == 0) {
            m.box({0, 4, 0}, {16, 8, 16}, C(0.93f, 0.9f, 0.85f, 1));
            m.cone({0, 8, 0}, 6.0f, 8.0f, 8, C(0.96f, 0.94f, 0.9f, 1), 1.0f);
            for (int i = 0; i < 4; ++i)
                m.cone({(i & 1 ? 7.0f : -7.0f), 0, (i & 2 ? 7.0f : -7.0f)}, 0.8f, 14.0f, 6, C(0.9f, 0.88f, 0.82f, 1), 0.4f);
            p.size = {16, 16, 16};
            p.name = "Temple";
        } else if (kind == 1) {
            tree(m, uniform(rng, 8, 12), C(0.3f, 0.55f, 0.2f, 1));
            p.size = {6, 12, 6};
            p.name = "Banyan";
        } else {
            m.box({0, 2.5f, 0}, {8, 5, 6}, C(0.85f, 0.45f, 0.25f, 1));
            m.box({0, 5.3f, 0}, {8.4f, 0.6f, 6.4f}, C(0.6f, 0.3f, 0.2f, 1));
            p.size = {8, 6, 6};
            p.name = "House";
        }
    } else if (theme == "brazil") {
        if (kind == 0) {
            const float s = uniform(rng, 40, 90);
            m.cone({0, 0, 0}, s * 0.6f, s * 0.9f, 7, C(0.25f, 0.5f, 0.22f, 1), s * 0.12f);
            p.size = {s, s * 0.9f, s};
            p.name = "Hill";
        } else if (kind == 1) {
            const C colours[] = {{0.9f, 0.4f, 0.3f, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.95f, 0.8f, 0.3f, 1}, {0.5f, 0.8f, 0.4f, 1}};
            for (int i = 0; i < 4; ++i)
                m.box({(i % 2) * 5.0f - 2.5f, 2.0f + (i / 2) * 4.0f, (i / 2) * 2.0f}, {4.5f, 4, 4}, colours[i]);
            p.size = {10, 10, 8};
            p.name = "Favela";
        } else {
            palm(m, uniform(rng, 8, 12));
            p.size = {2, 11, 2};
            p.name = "Palm";
        }
    } else if (theme == "china") {
        if (kind == 0) {
            tieredTower(m, 10.0f, 4, C(0.75f, 0.15f, 0.12f, 1), C(0.2f, 0.25f, 0.22f, 1));
            p.size = {9, 19, 9};
            p.name = "Pagoda";
        } else if (kind == 1) {
            for (int i = 0; i < 5; ++i)
                m.cone({(i % 3) * 0.8f - 0.8f, 0, (i / 3) * 0.8f}, 0.15f, uniform(rng, 6, 9), 4, C(0.45f, 0.7f, 0.3f, 1), 0.1f);
            p.size = {3, 9, 3};
            p.name = "Bamboo";
        } else {
            m.box({0, 2, 0}, {10, 4, 6}, C(0.85f, 0.8f, 0.7f, 1));
            m.cone({0, 4, 0}, 7.0f, 2.5f, 4, C(0.2f, 0.22f, 0.3f, 1), 2.0f);
            p.size = {10, 6.5f, 6};
            p.name = "Hall";
        }
    } else if (theme == "vietnam") {
        if (kind == 0) {
            m.box({0, 1.5f, 0}, {6, 3, 5}, C(0.75f, 0.65f, 0.45f, 1));
            m.cone({0, 3, 0}, 5.0f, 3.0f, 8, C(0.85f, 0.75f, 0.4f, 1));
            p.size = {6, 6, 5};
            p.name = "Hut";
        } else if (kind == 1) {
            m.box({0, 0.05f, 0}, {16, 0.1f, 12}, C(0.4f, 0.7f, 0.3f, 1));
            for (int i = 0; i < 6; ++i) m.cone({i * 2.5f - 6.0f, 0.1f, 0}, 0.9f, 1.2f, 6, C(0.9f, 0.85f, 0.5f, 1));
            p.size = {16, 1.5f, 12};
            p.name = "Paddy";
        } else {
            tree(m, uniform(rng, 6, 9), C(0.25f, 0.6f, 0.25f, 1));
            p.size = {5, 9, 5};
            p.name = "Tree";
        }
    } else if (theme == "philippines") {
        if (kind == 0) {
            for (int i = 0; i < 4; ++i) m.box({(i & 1) * 4.0f - 2.0f, 1.0f, (i & 2) * 2.0f - 2.0f}, {0.3f, 2, 0.3f}, C(0.4f, 0.3f, 0.2f, 1));
            m.box({0, 2.5f, 0}, {5, 2, 5}, C(0.7f, 0.6f, 0.4f, 1));
            m.cone({0, 3.5f, 0}, 4.2f, 3.0f, 4, C(0.6f, 0.5f, 0.25f, 1));
            p.size = {5, 6.5f, 5};
            p.name = "NipaHut";
        } else if (kind == 1) {
            palm(m, uniform(rng, 9, 13));
            p.size = {2, 13, 2};
            p.name = "CoconutPalm";
        } else {
            m.box({0, 2, 0}, {3, 4, 7}, C(0.95f, 0.85f, 0.2f, 1));
            m.box({0, 4.3f, -0.5f}, {3, 0.6f, 5}, C(0.2f, 0.4f, 0.8f, 1));
            p.size = {3, 5, 7};
            p.name = "Jeepney";
        }
    } else if (theme == "thailand") {
        if (kind == 0) {
            m.box({0, 1.5f, 0}, {12, 3, 12}, C(0.95f, 0.9f, 0.8f, 1));
            m.cone({0, 3, 0}, 5.0f, 18.0f, 8, C(0.9f, 0.75f, 0.25f, 1), 0.2f);
            p.size = {12, 21, 12};
            p.name = "Stupa";
        } else if (kind == 1) {
            m.box({0, 2.5f, 0}, {10, 5, 7}, C(0.85f, 0.3f, 0.2f, 1));
            m.cone({0, 5, 0}, 7.5f, 4.0f, 4, C(0.2f, 0.5f, 0.3f, 1), 1.5f);
            p.size = {10, 9, 7};
            p.name = "Wat";
        } else {
            palm(m, uniform(rng, 7, 10));
            p.size = {2, 10, 2};
            p.name = "Palm";
        }
    } else if (theme == "usa") {
        if (kind == 0 || kind == 1) {
            const float h = uniform(rng, 30, 90);
            const float w = uniform(rng, 12, 22);
            const C wall = kind == 0 ? C(0.55f, 0.6f, 0.7f, 1) : C(0.7f, 0.65f, 0.55f, 1);
            m.box({0, h * 0.5f, 0}, {w, h, w}, wall);
            for (float y = 4.0f; y < h - 2.0f; y += 4.0f)
                m.box({0, y, 0}, {w + 0.2f, 0.8f, w + 0.2f}, shade(wall, 0.6f));
            p.size = {w, h, w};
            p.name = "Tower";
        } else {
            m.box({0, 3, 0}, {0.6f, 6, 0.6f}, C(0.4f, 0.4f, 0.4f, 1));
            m.box({0, 7, 0}, {12, 4, 0.4f}, C(0.95f, 0.3f, 0.2f, 1));
            p.size = {12, 9, 1};
            p.name = "Billboard";
        }
    } else {
        tree(m, uniform(rng, 6, 10), C(0.3f, 0.55f, 0.25f, 1));
        p.size = {5, 10, 5};
        p.name = "Tree";
    }
    // Far away a block of the piece's size and main colour will do.
    p.simple.box({0, p.size.y * 0.5f, 0}, {p.size.x * 0.6f, p.size.y, p.size.z * 0.6f}, C(0.6f, 0.6f, 0.55f, 1));
    return p;
}

} // namespace vantorel
