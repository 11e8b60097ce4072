/*
 * Builds a country's roadside and skyline pieces from simple solids and sets them around a track.
 * A table per theme pairs a kind's description with a function that fills its near and far shapes;
 * make() runs it and widens the stated size to what was built. plan() uses those sizes to find
 * spots clear of roads, the world's edge and one another, signature kinds first, then by weight.
 * place() turns the spots into objects that share meshes per kind and variant. Kinds travel as
 * table indices, so kinds(), plan() and make() must be given the same theme.
 */
#include "scenes/track_scenery.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_info.hpp"

namespace vantorel {
namespace {

using C = glm::vec4;
using V = glm::vec3;
using Band = TrackScenery::Band;
// One full turn in radians; kTau * i / n spreads n parts evenly around a circle.
constexpr float kTau = 6.2831853f;

// Both ends can come up, since the draw is divided by the generator's full range. One call takes
// one number from rng, so adding, dropping or reordering calls changes whatever is drawn
// afterwards.
float uniform(std::minstd_rand& rng, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng() - rng.min()) / static_cast<float>(rng.max() - rng.min());
}

// Factors above 1 brighten. Channels stop at 1, so 0.95 times 1.15 stays 1 instead of 1.09, and
// alpha is left as it was.
C shade(const C& c, float f) { return C(glm::min(glm::vec3(c) * f, glm::vec3(1.0f)), c.a); }

// The right-hand rotation acts first: the part tips about its own x axis and is then turned about
// the vertical.
glm::quat yawPitch(float yawDeg, float pitchDeg) {
    return glm::angleAxis(glm::radians(yawDeg), V(0, 1, 0)) * glm::angleAxis(glm::radians(pitchDeg), V(1, 0, 0));
}

// Shapes shared by several countries ------------------------------------------------------------

const C kTrunk(0.45f, 0.33f, 0.2f, 1);
const C kPalmLeaf(0.2f, 0.55f, 0.2f, 1);

// A trunk leaning by `lean` metres at the top, with drooping fronds, standing at `at`.
void palm(MeshBuilder& m, float h, float lean, int fronds = 6, const V& at = V(0.0f)) {
    const V top = at + V(lean, h, 0);
    const int segments = 3;
    for (int i = 0; i < segments; ++i) {
        const float t0 = static_cast<float>(i) / segments, t1 = static_cast<float>(i + 1) / segments;
        // The sideways shift grows with the square of the height, which bends the trunk. With h =
        // 9 and lean = 1 the joints lie at heights 0, 3, 6 and 9 and are shifted by 0, 0.11, 0.44
        // and 1, so the last one meets `top`.
        const V a(lean * t0 * t0, h * t0, 0), b(lean * t1 * t1, h * t1, 0);
        const V mid = at + (a + b) * 0.5f;
        const V dir = glm::normalize(b - a);
        const float pitch = glm::degrees(std::atan2(dir.x, dir.y));
        // The box's long side is y, so a turn of minus pitch about z lays it along dir. The extra
        // 0.1 m of length makes neighbouring segments overlap where the trunk bends.
        m.box(mid, {0.45f - 0.08f * i, glm::length(b - a) + 0.1f, 0.45f - 0.08f * i}, shade(kTrunk, 1.0f - 0.06f * i),
              glm::angleAxis(-glm::radians(pitch), V(0, 0, 1)));
    }
    for (int i = 0; i < fronds; ++i) {
        const float a = kTau * i / fronds + 0.3f;
        const V out(std::cos(a), 0, std::sin(a));
        const V side(-out.z, 0, out.x);
        // A frond is one four-cornered leaf: it leaves the top, is widest at the knee 1.8 m out
        // and 0.35 m up, and ends 3.6 m out and 1.6 m down. The 3.6 m comes back as the spacing
        // unit in palmGrove().
        const V tip = top + out * 3.6f + V(0, -1.6f, 0);
        const V knee = top + out * 1.8f + V(0, 0.35f, 0);
        m.quad(top, knee + side * 0.7f, tip, knee - side * 0.7f, shade(kPalmLeaf, 0.9f + 0.05f * (i % 3)), top + V(0, -2, 0));
    }
    m.cone(top - V(0, 0.4f, 0), 0.5f, 0.6f, 4, C(0.4f, 0.3f, 0.15f, 1));
}

// The trunk stands upright whatever the near shape's lean, and a five-sided cone from h - 1.2 to h
// + 0.2 takes the place of the fronds, so both shapes are about equally tall.
void palmFar(MeshBuilder& m, float h, const V& at = V(0.0f)) {
    m.box(at + V(0, h * 0.5f, 0), {0.5f, h, 0.5f}, kTrunk);
    m.cone(at + V(0, h - 1.2f, 0), 3.2f, 1.4f, 5, kPalmLeaf);
}

// A leafy crown of two frustums over a trunk.
void broadTree(MeshBuilder& m, float h, float r, const C& leaves, int sides = 6, const V& at = V(0.0f)) {
    // The trunk ends at 0.4 h but the crown begins at 0.32 h, so the two overlap and no gap shows.
    // The crown widens to r at 0.62 h and then narrows up to h; for h = 10 those heights are 4,
    // 3.2 and 6.2.
    m.box(at + V(0, h * 0.2f, 0), {0.5f, h * 0.4f, 0.5f}, kTrunk);
    m.cone(at + V(0, h * 0.32f, 0), r * 0.55f, h * 0.3f, sides, shade(leaves, 0.9f), r);
    m.cone(at + V(0, h * 0.62f, 0), r, h * 0.38f, sides, leaves, r * 0.35f);
}

void broadTreeFar(MeshBuilder& m, float h, float r, const C& leaves, const V& at = V(0.0f)) {
    // Same trunk and same total height as broadTree(), 0.32 h + 0.68 h, but with one four-sided
    // frustum for the crown, so a change of detail does not alter how tall the tree is.
    m.box(at + V(0, h * 0.2f, 0), {0.5f, h * 0.4f, 0.5f}, kTrunk);
    m.cone(at + V(0, h * 0.32f, 0), r * 0.6f, h * 0.68f, 4, leaves, r * 0.4f);
}

// Plants stand in small groves: one object, one mesh, several trunks (fewer objects to update).
// Spots in units of the plant's crown radius, with a height factor each.
const glm::vec3 kGrove[] = {{0.0f, 0.0f, 1.0f}, {1.9f, 0.9f, 0.85f}, {-0.6f, 2.0f, 1.12f}, {1.4f, -1.8f, 0.93f}};

// n may be 4 at most, the number of spots in kGrove; a larger n would read past the table. The
// near and far shapes get the same spots and heights, so the trunks stay in place when the detail
// changes.
void palmGrove(TrackScenery::Piece& p, int n, float h, float lean, int fronds = 6) {
    for (int i = 0; i < n; ++i) {
        const V at(kGrove[i].x * 3.6f, 0, kGrove[i].y * 3.6f);
        // Palms with an odd index lean the other way and by 0.7 of the amount, so the trunks of a
        // grove are not parallel.
        palm(p.detailed, h * kGrove[i].z, lean * (i % 2 ? -0.7f : 1.0f), fronds, at);
        palmFar(p.simple, h * kGrove[i].z, at);
    }
    // 1.12 is the largest height factor in kGrove.
    p.size = {2, h * 1.12f, 2}; // widened to the grove by make()
}

// Same limit of 4 on n as in palmGrove(). The closest two spots are about 2.09 units apart, which
// times 1.1 r is 2.3 r, more than two crown radii, so the crowns stand clear of one another.
void treeGrove(TrackScenery::Piece& p, int n, float h, float r, const C& leaves, int sides = 6) {
    for (int i = 0; i < n; ++i) {
        const V at(kGrove[i].x * r * 1.1f, 0, kGrove[i].y * r * 1.1f);
        broadTree(p.detailed, h * kGrove[i].z, r, shade(leaves, 0.92f + 0.06f * i), sides, at);
        broadTreeFar(p.simple, h * kGrove[i].z, r, leaves, at);
    }
    // States the width of a single crown; make() measures the vertices and widens it when the
    // grove has more trees.
    p.size = {r * 2, h * 1.12f, r * 2};
}

// A dome of stacked rings, `rings` high, with a spike on top.
void dome(MeshBuilder& m, const V& base, float r, const C& colour, int sides = 8, int rings = 3, float bulge = 1.0f) {
    // Walks a quarter circle from the rim to the top in equal angles, carrying the height and
    // radius of the last ring into the next. With three rings the radius goes r, 0.87 r, 0.5 r, 0
    // and the height 0, 0.5 r, 0.87 r, r, the heights then being multiplied by bulge.
    float y0 = 0.0f, r0 = r;
    for (int i = 1; i <= rings; ++i) {
        const float a = 1.5707963f * i / rings;
        const float y1 = r * std::sin(a) * bulge, r1 = r * std::cos(a);
        // At the last ring the cosine is zero but for rounding; the max keeps a negative radius
        // from reaching the mesh.
        m.cone(base + V(0, y0, 0), r0, y1 - y0, sides, colour, std::max(r1, 0.0f));
        y0 = y1;
        r0 = r1;
    }
    // The spike starts where the last ring ended and adds 0.45 r, so the whole dome is r * bulge +
    // 0.45 r tall. Sizes stated by callers need to allow for that, or make() will raise them.
    m.cone(base + V(0, y0, 0), r * 0.08f, r * 0.45f, 4, shade(colour, 0.8f));
}

// A hipped roof over a w x d rectangle whose corners sweep up by `lift`, the far-east eave.
void sweptRoof(MeshBuilder& m, const V& base, float w, float d, float h, float lift, const C& colour) {
    const float hw = w * 0.5f, hd = d * 0.5f;
    // A point one metre below the eaves, under the roof, handed to the faces as their reference
    // for the inner side.
    const V inside = base + V(0, -1.0f, 0);
    V outer[4] = {base + V(-hw, lift, -hd), base + V(hw, lift, -hd), base + V(hw, lift, hd), base + V(-hw, lift, hd)};
    V inner[4] = {base + V(-hw * 0.62f, h * 0.45f, -hd * 0.62f), base + V(hw * 0.62f, h * 0.45f, -hd * 0.62f),
                  base + V(hw * 0.62f, h * 0.45f, hd * 0.62f), base + V(-hw * 0.62f, h * 0.45f, hd * 0.62f)};
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // The corners carry the lift, so taking it off again puts the middle of the eave back at
        // base height; that difference is the upward sweep. The three triangles that follow join
        // the bent eave to the straight inner edge.
        const V mid = (outer[i] + outer[j]) * 0.5f - V(0, lift, 0);
        const C c = shade(colour, i % 2 ? 0.9f : 1.0f);
        m.triangle(outer[i], mid, inner[i], c, inside);
        m.triangle(mid, outer[j], inner[j], c, inside);
        m.triangle(mid, inner[j], inner[i], c, inside);
    }
    // Half the ridge's length, which runs along x, so w should be the longer side. For 14 x 3.4 it
    // is (7 - 1.7) * 0.62 = 3.29. A square roof would give 0, and the 4 % minimum keeps the two
    // long faces from collapsing into triangles with a doubled corner.
    const float ridge = std::max(std::max(hw - hd, 0.0f) * 0.62f, hw * 0.04f);
    const V r0 = base + V(-ridge, h, 0), r1 = base + V(ridge, h, 0);
    m.quad(inner[0], inner[1], r1, r0, colour, inside);
    m.quad(inner[3], inner[2], r1, r0, shade(colour, 0.9f), inside);
    m.triangle(inner[0], inner[3], r0, shade(colour, 0.85f), inside);
    m.triangle(inner[1], inner[2], r1, shade(colour, 0.85f), inside);
}

// A steep-sided rock with a rounded top, of stacked frustums leaning a little.
void rockSpire(MeshBuilder& m, const V& base, float r, float h, const C& rock, const C& cap, int sides = 7) {
    // Five entries serve four tiers, as tier i runs from entry i to entry i + 1; both tables must
    // stay the same length. The closing 0 brings the top to a point. The cap colour starts at tier
    // 2, that is at 0.7 h, or 49 m on a spire of 70 m.
    const float fr[] = {1.0f, 0.86f, 0.74f, 0.55f, 0.0f};
    const float fy[] = {0.0f, 0.35f, 0.7f, 0.9f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        const C c = i >= 2 ? cap : shade(rock, 1.0f - 0.05f * i);
        // A tier's foot is moved 0.04 r further along x than the one below, which gives the rock
        // its slight lean.
        m.cone(base + V(0.04f * r * i, h * fy[i], 0), r * fr[i], h * (fy[i + 1] - fy[i]), sides, c, r * fr[i + 1]);
    }
}

// A broad green hill of three frustums.
void hill(MeshBuilder& m, const V& base, float r, float h, const C& colour, int sides = 8) {
    // A tier begins with the radius the one below ended with, so the flank has no steps, and the
    // three heights 0.4, 0.4 and 0.2 add up to h. The top stays open at a tenth of the radius as a
    // small plateau.
    m.cone(base, r, h * 0.4f, sides, colour, r * 0.75f);
    m.cone(base + V(0, h * 0.4f, 0), r * 0.75f, h * 0.4f, sides, shade(colour, 0.93f), r * 0.42f);
    m.cone(base + V(0, h * 0.8f, 0), r * 0.42f, h * 0.2f, sides, shade(colour, 0.87f), r * 0.1f);
}

// Flat plots of crop, a few centimetres proud of the terrain, with their dikes.
void fields(MeshBuilder& m, int nx, int nz, float cell, const C* colours, int ncolours, const C& dike, float cropHeight = 0.0f) {
    const float w = nx * cell, d = nz * cell;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            // The grid is centred on the origin: with three cells of 11 m the centres lie at -11,
            // 0 and 11. With four colours the index below moves by 3 for a step in i and by 1 for
            // a step in j, so side-by-side plots differ.
            const float x = -w * 0.5f + (i + 0.5f) * cell, z = -d * 0.5f + (j + 0.5f) * cell;
            // Most plots stand with a grown crop, the rest lie flooded or freshly sown.
            const C& c = colours[(i * 3 + j * 5) % ncolours];
            // Half the side of a flat plot. The 0.8 m taken off the cell leaves strips between the
            // plots; for a cell of 11 m the plot is 10.2 m wide and e is 5.1.
            const float e = (cell - 0.8f) * 0.5f;
            // With cropHeight 0 the whole grid is flat. Otherwise the pattern leaves some plots
            // bare: in a 3 x 3 grid those are (0,0), (0,2) and (2,1), and the other six carry a
            // crop.
            if (cropHeight > 0.0f && (i + 2 * j) % 4 != 0) {
                m.box({x, 0.02f + cropHeight * 0.5f, z}, {cell - 0.8f, cropHeight, cell - 0.8f}, c);
            } else { // a flat plot is its top alone
                const float y = 0.1f;
                m.quad({x - e, y, z - e}, {x + e, y, z - e}, {x + e, y, z + e}, {x - e, y, z + e}, c, {x, -1.0f, z});
            }
        }
    // Dikes run along the two z edges, the full width in x, and reach 0.275 m up, above the flat
    // plots at 0.1 m.
    m.box({0, 0.1f, -d * 0.5f}, {w, 0.35f, 0.8f}, dike);
    m.box({0, 0.1f, d * 0.5f}, {w, 0.35f, 0.8f}, dike);
}

// Concentric stepped terraces up a hill, each ledge with its green lip.
void terraces(MeshBuilder& m, float r, int steps, float stepHeight, const C& soil, const C& green) {
    for (int i = 0; i < steps; ++i) {
        // The ledge radii fall in equal steps from r to 0.2 r. With r = 35 and 6 steps, the first
        // ledge goes from 35 to 30.3 and the last one ends at 7, which is exactly the foot of the
        // cone put on top.
        const float ri = r * (1.0f - 0.8f * i / steps), ro = r * (1.0f - 0.8f * (i + 1) / steps);
        const float y = stepHeight * i;
        // A step is four fifths nearly upright soil and one fifth green, the green part sloping in
        // from 0.97 ri to the next ledge's radius, so no hole opens between the steps.
        m.cone({0, y, 0}, ri, stepHeight * 0.8f, 10, shade(soil, 1.0f - 0.03f * i), ri * 0.97f);
        m.cone({0, y + stepHeight * 0.8f, 0}, ri * 0.97f, stepHeight * 0.2f, 10, shade(green, 1.0f + 0.04f * (i % 2)), ro);
    }
    m.cone({0, stepHeight * steps, 0}, r * 0.2f, stepHeight * 0.8f, 8, green);
}

// Takes four numbers from rng per stem: distance, height, tilt and shade. Clumps built one after
// another from the same generator therefore differ, and changing the number of stems alters the
// clumps after it.
void bambooClump(MeshBuilder& m, int stems, float h, std::minstd_rand& rng, const C& stem, const V& at = V(0.0f)) {
    for (int i = 0; i < stems; ++i) {
        const float a = kTau * i / stems, d = uniform(rng, 0.3f, 1.4f);
        const float hi = h * uniform(rng, 0.7f, 1.0f);
        const V base = at + V(std::cos(a) * d, 0, std::sin(a) * d);
        const float tilt = uniform(rng, 4.0f, 12.0f);
        const glm::quat q = yawPitch(glm::degrees(a) + 90.0f, tilt);
        // Boxes are placed by their centre, so the centre is moved half the length along the
        // tilted axis; the foot then stays at `base` however far the stem leans. The foliage is
        // placed along the same axis but stands upright.
        m.box(base + q * V(0, hi * 0.5f, 0), {0.18f, hi, 0.18f}, shade(stem, uniform(rng, 0.85f, 1.1f)), q);
        m.cone(base + q * V(0, hi * 0.6f, 0), 1.0f, hi * 0.45f, 4, C(0.3f, 0.6f, 0.25f, 1));
    }
}

// Bit 0 of i chooses the x side and bit 1 the z side. Taking the thickness off first keeps the
// outer faces on the w x d outline: w = 5 and t = 0.5 put the centres at 2.25 and the faces at
// 2.5.
void pillars(MeshBuilder& m, float w, float d, float h, float t, const C& colour) {
    for (int i = 0; i < 4; ++i)
        m.box({(i & 1 ? 0.5f : -0.5f) * (w - t), h * 0.5f, (i & 2 ? 0.5f : -0.5f) * (d - t)}, {t, h, t}, colour);
}

// The catalogue ---------------------------------------------------------------------------------

struct Shape {
    // Listed in the tables as name, band, weight, variant count and signature flag. A weight of 0
    // keeps a kind out of the random filling, and plan() then places it once if it is a signature
    // kind.
    TrackScenery::Kind kind;
    // A plain function pointer, so the lambdas in the tables cannot capture; whatever a shape
    // needs has to come through the variant or rng. The variant arrives already reduced to 0 up to
    // the variant count less one.
    void (*build)(TrackScenery::Piece&, int variant, std::minstd_rand& rng);
};

using P = TrackScenery::Piece;

// Egypt: desert monuments, date palms and dunes.
const Shape kEgypt[] = {
    {{"Pyramid", Band::Horizon, 2.6f, 3, true},
     [](P& p, int v, std::minstd_rand&) {
         // Sides of 40, 58 and 76 m for the three variants. A four-sided cone of radius 0.7 s has
         // a base about s wide, since half the diagonal of a square is 0.707 of its side.
         const float s = 40.0f + 18.0f * v;
         p.detailed.cone({0, 0, 0}, s * 0.7f, s * 0.65f, 4, C(0.86f, 0.72f, 0.45f, 1));
         // Covers the tip of the body: at 0.55 s the body is down to 0.10 / 0.65 = 0.154 of its
         // radius, and 0.155 lies just outside that. Both end at 0.65 s, so the capstone adds no
         // height.
         p.detailed.cone({0, s * 0.55f, 0}, s * 0.7f * 0.155f, s * 0.1f, 4, C(0.95f, 0.88f, 0.7f, 1)); // capstone
         p.simple.cone({0, 0, 0}, s * 0.7f, s * 0.65f, 4, C(0.86f, 0.72f, 0.45f, 1));
         p.size = {s, s * 0.65f, s};
     }},
    {{"Palm", Band::Roadside, 2.4f, 3, true},
     [](P& p, int v, std::minstd_rand&) {
         // One to three palms with heights 7, 8.5 and 10 m and leans 0.6, 1.0 and 1.4 m.
         palmGrove(p, 1 + v, 7.0f + 1.5f * v, 0.6f + 0.4f * v);
     }},
    {{"Obelisk", Band::Field, 0.8f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         p.detailed.box({0, 0.5f, 0}, {5, 1, 5}, C(0.7f, 0.6f, 0.45f, 1));
         // The shaft goes from the plinth's top at 1 m to 15 m, ending with the radius 1.1 that
         // the gilded tip starts with.
         p.detailed.cone({0, 1, 0}, 1.9f, 14.0f, 4, C(0.8f, 0.68f, 0.48f, 1), 1.1f);
         p.detailed.cone({0, 15, 0}, 1.1f, 1.6f, 4, C(0.95f, 0.8f, 0.35f, 1));
         p.simple.cone({0, 0, 0}, 1.9f, 16.5f, 4, C(0.8f, 0.68f, 0.48f, 1), 0.3f);
         p.size = {5, 16.5f, 5};
     }},
    {{"Colonnade", Band::Field, 0.8f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C stone(0.85f, 0.74f, 0.55f, 1);
         // Columns at x = -6.4 to 6.4, 3.2 m apart. The beam added afterwards begins at 8.5 m, a
         // little inside the capitals that end at 8.6 m.
         for (int i = 0; i < 5; ++i) {
             p.detailed.cone({i * 3.2f - 6.4f, 0, 0}, 0.8f, 8.0f, 6, stone, 0.75f);
             p.detailed.box({i * 3.2f - 6.4f, 8.3f, 0}, {2.0f, 0.6f, 2.0f}, shade(stone, 0.9f));
         }
         p.detailed.box({0, 9.0f, 0}, {16.0f, 1.0f, 2.2f}, shade(stone, 0.95f));
         p.simple.box({0, 4.75f, 0}, {16.0f, 9.5f, 1.6f}, stone);
         p.size = {16, 9.5f, 2.4f};
     }},
    {{"Dune", Band::Horizon, 1.0f, 2, false},
     [](P& p, int v, std::minstd_rand&) {
         // Not a signature kind, so dunes come from the weighted filling and do not take a place
         // at the start.
         const float r = 30.0f + 15.0f * v;
         hill(p.detailed, {0, 0, 0}, r, r * 0.28f, C(0.9f, 0.78f, 0.52f, 1), 7);
         p.simple.cone({0, 0, 0}, r, r * 0.28f, 5, C(0.9f, 0.78f, 0.52f, 1), r * 0.2f);
         p.size = {r * 2, r * 0.28f, r * 2};
     }},
};

// India: a white domed palace with minarets, sandstone temple towers, banyans and green fields on
// ochre earth.
const Shape kIndia[] = {
    {{"Palace", Band::Horizon, 0.0f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C marble(0.96f, 0.94f, 0.9f, 1), shadow(0.85f, 0.83f, 0.8f, 1);
         MeshBuilder& m = p.detailed;
         m.box({0, 1.5f, 0}, {44, 3, 44}, C(0.85f, 0.55f, 0.4f, 1)); // red sandstone plinth
         m.box({0, 3.1f, 0}, {30, 0.4f, 30}, marble);
         m.box({0, 10, 0}, {22, 13, 22}, marble);
         // The two low bits of i give the signs of the four corners, for the small domes and the
         // minarets.
         for (int i = 0; i < 4; ++i) {
             const float sx = i & 1 ? 1.0f : -1.0f, sz = i & 2 ? 1.0f : -1.0f;
             // The panel is centred 0.05 m outside the wall at 11 m, so its face stands 0.15 m
             // proud and does not flicker against the marble.
             m.box({sx * 11.05f, 9, 0}, {0.2f, 8, 6}, shadow); // arched iwan recesses
             m.box({0, 9, sz * 11.05f}, {6, 8, 0.2f}, shadow);
             dome(m, {sx * 7.5f, 16.5f, sz * 7.5f}, 2.6f, marble, 8, 2);
             m.cone({sx * 19.5f, 3.2f, sz * 19.5f}, 1.1f, 22.0f, 8, marble, 0.8f); // minarets
             m.box({sx * 19.5f, 16.0f, sz * 19.5f}, {2.8f, 0.5f, 2.8f}, shadow);
             dome(m, {sx * 19.5f, 25.2f, sz * 19.5f}, 1.3f, marble, 6, 2);
         }
         // Equal radii at both ends make this a cylinder. It ends at 19.5 m, where the great dome
         // begins; that one is 8 * 1.25 = 10 m high and has a spike of 3.6 m on it.
         m.cone({0, 16.5f, 0}, 7.2f, 3.0f, 10, marble, 7.2f); // drum
         dome(m, {0, 19.5f, 0}, 8.0f, marble, 10, 4, 1.25f);
         p.simple.box({0, 1.5f, 0}, {44, 3, 44}, C(0.85f, 0.55f, 0.4f, 1));
         p.simple.box({0, 10, 0}, {22, 13, 22}, marble);
         p.simple.cone({0, 16.5f, 0}, 8.0f, 13.0f, 6, marble, 2.0f);
         for (int i = 0; i < 4; ++i)
             p.simple.box({(i & 1 ? 19.5f : -19.5f), 14.0f, (i & 2 ? 19.5f : -19.5f)}, {1.8f, 22.0f, 1.8f}, marble);
         p.size = {44, 33, 44};
     }},
    {{"TempleTower", Band::Field, 0.35f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C sandstone = v ? C(0.86f, 0.5f, 0.3f, 1) : C(0.9f, 0.66f, 0.38f, 1);
         MeshBuilder& m = p.detailed;
         m.box({0, 2, 0}, {14, 4, 10}, shade(sandstone, 0.9f));
         m.box({0, 4.5f, 4.5f}, {6, 5, 4}, sandstone); // porch
         m.cone({0, 4.5f, 4.5f}, 3.6f, 3.0f, 4, shade(sandstone, 1.05f), 0.6f);
         // Shikhara: a curving spire of stepped rings.
         float y = 4.0f, r = 5.5f;
         for (int i = 0; i < 5; ++i) {
             // y and r are carried from ring to ring, so the spire has no gaps. The heights 3.4,
             // 3.1, 2.8, 2.5 and 2.2 take y from 4 to 18, while r shrinks from 5.5 to about 1.6.
             const float h = 3.4f - 0.3f * i, r1 = r * (0.86f - 0.04f * i);
             m.cone({0, y, -1.0f}, r, h, 8, shade(sandstone, 1.0f - 0.03f * i), r1);
             y += h;
             r = r1;
         }
         m.cone({0, y, -1.0f}, r, 1.0f, 8, C(0.95f, 0.8f, 0.3f, 1), r * 1.15f); // amalaka
         m.cone({0, y + 1.0f, -1.0f}, 0.5f, 2.2f, 4, C(0.95f, 0.8f, 0.3f, 1));
         p.simple.box({0, 2, 0}, {14, 4, 10}, sandstone);
         // Relies on y as the loop left it, at 18: the far cone rises 17 m from 4 m and ends at
         // 21, close to the finial's tip at 21.2. Changing the rings moves the far shape and the
         // size along.
         p.simple.cone({0, 4, -1.0f}, 5.5f, y - 1.0f, 6, sandstone, 1.5f);
         p.size = {14, y + 3.2f, 12};
     }},
    {{"Banyan", Band::Roadside, 3.0f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C leaves = v ? C(0.24f, 0.48f, 0.18f, 1) : C(0.3f, 0.52f, 0.2f, 1);
         const float h = 10.0f + 2.0f * v, r = 7.0f + 1.5f * v;
         MeshBuilder& m = p.detailed;
         m.box({0, h * 0.3f, 0}, {1.4f, h * 0.6f, 1.4f}, kTrunk);
         for (int i = 0; i < 6; ++i) { // aerial roots
             const float a = kTau * i / 6 + 0.4f;
             // The roots reach from the ground to about 0.545 h, and the crown starts at 0.5 h, so
             // their ends are hidden in the leaves.
             m.box({std::cos(a) * r * 0.6f, h * 0.27f, std::sin(a) * r * 0.6f}, {0.3f, h * 0.55f, 0.3f}, shade(kTrunk, 1.15f));
         }
         m.cone({0, h * 0.5f, 0}, r * 0.7f, h * 0.25f, 8, shade(leaves, 0.85f), r);
         m.cone({0, h * 0.75f, 0}, r, h * 0.25f, 8, leaves, r * 0.5f);
         broadTreeFar(p.simple, h, r, leaves);
         p.size = {r * 2, h, r * 2};
     }},
    {{"NeemTree", Band::Roadside, 2.0f, 2, false},
     [](P& p, int v, std::minstd_rand&) {
         const C leaves = v ? C(0.32f, 0.58f, 0.22f, 1) : C(0.4f, 0.62f, 0.25f, 1);
         // Two trees in the first variant and three in the second, which also has taller trees
         // with wider crowns.
         treeGrove(p, 2 + v, 8.0f + 2 * v, 3.5f + v, leaves, 7);
     }},
    {{"Fields", Band::Roadside, 4.0f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C crops[] = {{0.36f, 0.62f, 0.2f, 1}, {0.9f, 0.78f, 0.15f, 1}, {0.3f, 0.55f, 0.18f, 1}, {0.45f, 0.68f, 0.22f, 1}};
         fields(p.detailed, 3 + v, 3, 11.0f, crops, 4, C(0.55f, 0.4f, 0.25f, 1), 2.0f); // wheat, mustard, cane
         p.simple.box({0, 0.4f, 0}, {(3 + v) * 11.0f, 0.8f, 33.0f}, crops[0]);
         p.size = {(3 + v) * 11.0f, 2.1f, 33.0f};
         // Without solid, place() adds no collider, though the field still takes up its room when
         // spots are chosen.
         p.solid = false;
     }},
    {{"Chhatri", Band::Roadside, 0.5f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C stone(0.92f, 0.72f, 0.5f, 1);
         p.detailed.box({0, 0.6f, 0}, {6, 1.2f, 6}, shade(stone, 0.85f));
         pillars(p.detailed, 5, 5, 4.5f, 0.5f, stone);
         p.detailed.box({0, 5.9f, 0}, {6.2f, 0.6f, 6.2f}, stone);
         dome(p.detailed, {0, 6.2f, 0}, 2.6f, C(0.95f, 0.92f, 0.86f, 1), 8, 2);
         p.simple.box({0, 3.5f, 0}, {5.5f, 7.0f, 5.5f}, stone);
         p.simple.cone({0, 7.0f, 0}, 2.6f, 2.6f, 4, C(0.95f, 0.92f, 0.86f, 1));
         p.size = {6, 9.5f, 6};
     }},
    {{"House", Band::Roadside, 0.8f, 3, false},
     [](P& p, int v, std::minstd_rand&) {
         // Indexed with v % 3, so more variants would repeat these colours instead of reading past
         // them.
         const C walls[] = {{0.85f, 0.45f, 0.25f, 1}, {0.9f, 0.55f, 0.6f, 1}, {0.95f, 0.85f, 0.55f, 1}};
         p.detailed.box({0, 2.5f, 0}, {8, 5, 6}, walls[v % 3]);
         p.detailed.box({0, 5.3f, 0}, {8.4f, 0.6f, 6.4f}, C(0.6f, 0.3f, 0.2f, 1));
         p.detailed.box({-2.5f, 6.2f, -1.5f}, {2.5f, 1.4f, 2.5f}, shade(walls[v % 3], 0.9f));
         p.simple.box({0, 3, 0}, {8, 6, 6}, walls[v % 3]);
         p.size = {8, 7, 6};
         p.solid = true;
     }},
};

// Brazil: rainforest hills, sugarloaf rocks, the statue on its peak, favelas, palms.
const Shape kBrazil[] = {
    {{"StatueHill", Band::Horizon, 0.0f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C forest(0.16f, 0.42f, 0.18f, 1), stone(0.93f, 0.93f, 0.9f, 1);
         rockSpire(p.detailed, {0, 0, 0}, 34.0f, 70.0f, C(0.2f, 0.45f, 0.2f, 1), forest, 9);
         MeshBuilder& m = p.detailed;
         // The hill ends at 70 m. The plinth spans 70 to 73 m and the robe 73 to 83 m, so a change
         // of the hill's height has to move the statue's parts by hand, as their heights are fixed
         // numbers.
         m.box({0, 71.5f, 0}, {3.0f, 3.0f, 3.0f}, shade(stone, 0.85f)); // plinth
         m.box({0, 78.0f, 0}, {1.6f, 10.0f, 1.4f}, stone);                // robe
         m.box({0, 81.5f, 0}, {14.0f, 1.3f, 1.1f}, stone);                // open arms
         m.box({0, 84.0f, 0}, {1.0f, 1.3f, 1.0f}, stone);                 // head
         p.simple.cone({0, 0, 0}, 34.0f, 70.0f, 6, forest, 4.0f);
         // One slab as wide as the open arms stands for the whole figure at a distance.
         p.simple.box({0, 78.0f, 0}, {14.0f, 13.0f, 1.4f}, stone);
         p.size = {68, 85, 68};
     }},
    {{"Sugarloaf", Band::Horizon, 1.0f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const float h = 55.0f + 25.0f * v, r = 16.0f + 4.0f * v;
         const C granite(0.55f, 0.5f, 0.45f, 1);
         MeshBuilder& m = p.detailed;
         m.cone({0, 0, 0}, r * 1.7f, h * 0.18f, 8, C(0.18f, 0.45f, 0.2f, 1), r * 1.1f); // forested foot
         m.cone({0, h * 0.18f, 0}, r * 1.1f, h * 0.5f, 8, granite, r * 0.95f);
         // The last argument makes the dome exactly 0.32 h high, whatever its radius. For the
         // first variant 17.6 / 15.2 gives a bulge of 1.16, and 37.4 + 17.6 ends at h = 55, with
         // the spike on top of that.
         dome(m, {0, h * 0.68f, 0}, r * 0.95f, shade(granite, 1.08f), 8, 3, (h * 0.32f) / (r * 0.95f));
         p.simple.cone({0, 0, 0}, r * 1.5f, h, 6, granite, r * 0.4f);
         p.size = {r * 3.4f, h * 1.05f, r * 3.4f};
     }},
    {{"RainforestHill", Band::Horizon, 1.4f, 3, true},
     [](P& p, int v, std::minstd_rand& rng) {
         const float r = 40.0f + 12.0f * v, h = r * 0.95f;
         const C forest(0.16f + 0.03f * v, 0.44f, 0.18f, 1);
         hill(p.detailed, {0, 0, 0}, r, h, forest, 9);
         for (int i = 0; i < 7; ++i) { // emergent crowns break the outline
             const float a = kTau * i / 7 + uniform(rng, 0, 0.5f), d = r * uniform(rng, 0.3f, 0.7f);
             const float y = h * (1.0f - d / r) * 0.95f;
             p.detailed.cone({std::cos(a) * d, y, std::sin(a) * d}, 6.0f, 7.0f, 5, shade(forest, 1.25f), 2.0f);
         }
         p.simple.cone({0, 0, 0}, r, h, 6, forest, r * 0.15f);
         p.size = {r * 2, h, r * 2};
     }},
    {{"JungleTree", Band::Roadside, 2.0f, 3, true},
     [](P& p, int v, std::minstd_rand&) {
         const C leaves[] = {{0.12f, 0.45f, 0.15f, 1}, {0.2f, 0.55f, 0.18f, 1}, {0.1f, 0.38f, 0.2f, 1}};
         const float h = 12.0f + 3.0f * v;
         // leaves[v] has three entries for three variants; raising the variant count in the table
         // needs a further colour here.
         treeGrove(p, 1 + v, h, 4.5f, leaves[v], 7);
         p.detailed.cone({0, 0, 0}, 1.8f, 1.5f, 5, C(0.2f, 0.5f, 0.2f, 1)); // undergrowth
     }},
    {{"Favela", Band::Field, 1.0f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C colours[] = {{0.9f, 0.4f, 0.3f, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.95f, 0.8f, 0.3f, 1},
                              {0.5f, 0.8f, 0.4f, 1}, {0.95f, 0.6f, 0.75f, 1}, {0.95f, 0.95f, 0.9f, 1}};
         // Houses stacked up a slope.
         p.detailed.cone({0, 0, 0}, 16.0f, 10.0f, 6, C(0.45f, 0.35f, 0.25f, 1), 6.0f);
         // Three rows of three: a row stands 6 m further back and has its centres 3.6 m higher.
         // The boxes also grow, 3.6, 5.4 and 7.2 m tall, so the roofs come to 3.6, 8.1 and 12.6 m
         // and the back rows show over the front.
         for (int i = 0; i < 9; ++i) {
             const int row = i / 3, col = i % 3;
             const float x = col * 6.0f - 6.0f, z = 8.0f - row * 6.0f, y = row * 3.6f + 1.8f;
             // Shifting by two colours per variant gives the same nine houses another colouring.
             p.detailed.box({x, y, z}, {5.0f, 3.6f + 1.8f * row, 4.5f}, colours[(i + v * 2) % 6]);
         }
         p.simple.cone({0, 0, 0}, 14.0f, 12.0f, 4, colours[v], 5.0f);
         p.size = {28, 13, 28};
     }},
    {{"Palm", Band::Roadside, 1.2f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         // The lean is 1.0 for the first variant and -0.6 for the second, so the two groves bend
         // to opposite sides.
         palmGrove(p, 2 + v, 9.0f + 2.5f * v, 1.0f - 1.6f * v);
     }},
};

// China: tiered pagodas, red gates with swept roofs, tall misty karst spires, bamboo, pines.
const Shape kChina[] = {
    {{"Pagoda", Band::Field, 1.2f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C wall = v ? C(0.78f, 0.16f, 0.12f, 1) : C(0.92f, 0.88f, 0.78f, 1);
         const C roof = v ? C(0.18f, 0.32f, 0.24f, 1) : C(0.2f, 0.22f, 0.3f, 1);
         const int levels = 5 + 2 * v;
         float y = 0.0f;
         p.detailed.box({0, 0.6f, 0}, {12, 1.2f, 12}, C(0.7f, 0.68f, 0.62f, 1));
         y = 1.2f;
         for (int i = 0; i < levels; ++i) {
             // Storeys become narrower by 8.5 % of the first and lower by 0.12 m as they go up.
             const float s = 9.0f * (1.0f - 0.085f * i);
             const float h = 3.0f - 0.12f * i;
             p.detailed.box({0, y + h * 0.5f, 0}, {s * 0.68f, h, s * 0.68f}, wall);
             sweptRoof(p.detailed, {0, y + h, 0}, s * 1.05f, s * 1.05f, 1.6f, 0.7f, roof);
             // The next storey begins 1.2 m up a roof that is 1.6 m high, so its walls come out of
             // the roof with no gap. After five storeys y is 21 and the tip of the spire is at 25
             // m; with seven it is about 32 m.
             y += h + 1.2f;
         }
         p.detailed.cone({0, y, 0}, 0.4f, 4.0f, 4, C(0.85f, 0.7f, 0.25f, 1));
         p.simple.cone({0, 0, 0}, 5.5f, y + 4.0f, 4, wall, 1.0f);
         p.size = {12, y + 4.0f, 12};
     }},
    {{"Gate", Band::Roadside, 1.0f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C red(0.8f, 0.12f, 0.1f, 1), roof(0.15f, 0.3f, 0.22f, 1), gold(0.9f, 0.72f, 0.2f, 1);
         // Four posts in a row, set wider in the middle: 3.6 m between the inner pair and 3.2 m to
         // the outer ones.
         for (float x : {-5.0f, -1.8f, 1.8f, 5.0f}) {
             p.detailed.box({x, 3.5f, 0}, {0.9f, 7.0f, 0.9f}, red);
             p.detailed.box({x, 0.4f, 0}, {1.6f, 0.8f, 1.6f}, C(0.6f, 0.6f, 0.58f, 1));
         }
         p.detailed.box({0, 6.2f, 0}, {12.0f, 0.8f, 0.9f}, red);
         p.detailed.box({0, 7.2f, 0}, {3.2f, 1.2f, 0.3f}, gold); // name board
         // The roof is far wider than deep, which gives it a long ridge along the gate.
         sweptRoof(p.detailed, {0, 7.8f, 0}, 14.0f, 3.4f, 1.8f, 0.8f, roof);
         p.simple.box({0, 3.5f, 0}, {11.0f, 7.0f, 0.8f}, red);
         p.simple.box({0, 8.4f, 0}, {14.0f, 1.6f, 3.0f}, roof);
         p.size = {14, 9.6f, 3.4f};
     }},
    {{"Karst", Band::Horizon, 1.8f, 3, true},
     [](P& p, int v, std::minstd_rand& rng) {
         const C rock(0.55f, 0.6f, 0.58f, 1), green(0.3f, 0.48f, 0.32f, 1);
         const float h = 70.0f + 20.0f * v;
         rockSpire(p.detailed, {0, 0, 0}, 14.0f, h, rock, green);
         // One random angle places both side spires, the third roughly opposite the second. It is
         // drawn once and used again for the far shape, so the second spire stays where it is when
         // the detail changes; the far shape leaves the third out.
         const float a = uniform(rng, 0, kTau);
         rockSpire(p.detailed, {std::cos(a) * 22.0f, 0, std::sin(a) * 22.0f}, 10.0f, h * 0.65f, shade(rock, 0.93f), green);
         rockSpire(p.detailed, {-std::cos(a + 1.0f) * 20.0f, 0, -std::sin(a + 1.0f) * 20.0f}, 9.0f, h * 0.5f, shade(rock, 1.05f),
                   green);
         p.simple.cone({0, 0, 0}, 14.0f, h, 5, rock, 4.0f);
         p.simple.cone({std::cos(a) * 22.0f, 0, std::sin(a) * 22.0f}, 10.0f, h * 0.65f, 5, rock, 3.0f);
         p.size = {60, h, 60};
     }},
    {{"Bamboo", Band::Roadside, 1.6f, 2, true},
     [](P& p, int v, std::minstd_rand& rng) {
         // One clump in the first variant and two in the second, taken in turn from the same rng
         // so that they are not copies. The far cone stands at the same spot as its clump.
         for (int i = 0; i <= v; ++i) {
             const V at(i * 3.5f, 0, i * 1.5f);
             bambooClump(p.detailed, 7 + 2 * v, 9.0f + v, rng, C(0.45f, 0.7f, 0.3f, 1), at);
             p.simple.cone(at, 1.6f, 9.0f + v, 5, C(0.4f, 0.66f, 0.3f, 1), 0.2f);
         }
         p.size = {4, 9.5f + v, 4};
     }},
    {{"Hall", Band::Field, 0.9f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         p.detailed.box({0, 0.75f, 0}, {18, 1.5f, 11}, C(0.85f, 0.82f, 0.75f, 1));
         p.detailed.box({0, 3.5f, 0}, {14, 4, 8}, C(0.78f, 0.15f, 0.12f, 1));
         // The roof begins at 5.5 m, the top of the walls, and hangs 2 m over them at either end
         // and 1.5 m at front and back.
         sweptRoof(p.detailed, {0, 5.5f, 0}, 18.0f, 11.0f, 4.0f, 1.0f, C(0.9f, 0.68f, 0.15f, 1));
         p.simple.box({0, 3, 0}, {16, 6, 10}, C(0.78f, 0.15f, 0.12f, 1));
         p.simple.cone({0, 6, 0}, 10.0f, 3.5f, 4, C(0.9f, 0.68f, 0.15f, 1));
         p.size = {18, 9.5f, 11};
     }},
    {{"Pine", Band::Roadside, 1.0f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const float h = 8.0f + 2.0f * v;
         const C needles(0.18f, 0.38f, 0.25f, 1);
         p.detailed.box({0, h * 0.35f, 0}, {0.5f, h * 0.7f, 0.5f}, kTrunk);
         // Boughs at 0.45, 0.63 and 0.81 of the height, with radii 3.8, 2.9 and 2.0 m narrowing to
         // 1.2 m, lighter towards the top.
         for (int i = 0; i < 3; ++i) // flat layered boughs
             p.detailed.cone({0, h * (0.45f + 0.18f * i), 0}, 3.8f - 0.9f * i, 1.0f, 6, shade(needles, 1.0f + 0.08f * i), 1.2f);
         broadTreeFar(p.simple, h, 3.5f, needles);
         p.size = {7, h, 7};
     }},
};

// Viet Nam: rice paddies on flat wet land, cone-shaped limestone rising out of it, bamboo, stilt
// houses and palms.
const Shape kVietNam[] = {
    {{"Paddy", Band::Roadside, 2.6f, 3, true},
     [](P& p, int v, std::minstd_rand&) {
         const C rice[] = {{0.45f, 0.78f, 0.3f, 1}, {0.35f, 0.7f, 0.45f, 1}, {0.55f, 0.8f, 0.35f, 1}, {0.4f, 0.6f, 0.6f, 1}};
         // Without a crop height the plots are flat faces, which suits flooded rice. The grid
         // grows from 3 x 2 to 5 x 4 cells of 12 m, so the largest variant covers 60 x 48 m.
         fields(p.detailed, 3 + v, 2 + v, 12.0f, rice, 4, C(0.45f, 0.38f, 0.25f, 1));
         p.simple.box({0, 0.08f, 0}, {(3 + v) * 12.0f, 0.12f, (2 + v) * 12.0f}, rice[0]);
         p.size = {(3 + v) * 12.0f, 0.4f, (2 + v) * 12.0f};
         p.solid = false;
     }},
    {{"Limestone", Band::Horizon, 2.4f, 3, true},
     [](P& p, int v, std::minstd_rand&) {
         const C rock(0.42f, 0.45f, 0.4f, 1), jungle(0.2f, 0.45f, 0.22f, 1);
         // The foot's width follows the height, 0.42 of it as a radius, so the variants at 45, 63
         // and 81 m have the same slope.
         const float h = 45.0f + 18.0f * v, r = h * 0.42f;
         MeshBuilder& m = p.detailed;
         // Steep, nearly conical, jungle-clad above a bare grey foot.
         m.cone({0, 0, 0}, r, h * 0.3f, 8, rock, r * 0.8f);
         m.cone({0, h * 0.3f, 0}, r * 0.8f, h * 0.45f, 8, jungle, r * 0.42f);
         m.cone({0, h * 0.75f, 0}, r * 0.42f, h * 0.25f, 8, shade(jungle, 1.15f), r * 0.08f);
         // A lower side peak, set off the axis so that it sticks out of the main cone. It is why
         // the footprint is stated as 2.6 r and not 2 r.
         m.cone({r * 0.9f, 0, r * 0.3f}, r * 0.5f, h * 0.45f, 6, shade(jungle, 0.9f), r * 0.1f);
         p.simple.cone({0, 0, 0}, r, h, 6, jungle, r * 0.08f);
         p.size = {r * 2.6f, h, r * 2.6f};
     }},
    {{"Bamboo", Band::Roadside, 2.0f, 2, true},
     [](P& p, int v, std::minstd_rand& rng) {
         for (int i = 0; i <= v; ++i) {
             // The second clump goes towards negative x.
             const V at(i * -3.8f, 0, i * 1.2f);
             bambooClump(p.detailed, 9 + 3 * v, 10.0f + 2 * v, rng, C(0.5f, 0.72f, 0.28f, 1), at);
             p.simple.cone(at, 1.8f, 10.0f + 2 * v, 5, C(0.42f, 0.66f, 0.28f, 1), 0.2f);
         }
         p.size = {4.5f, 11.0f + 2 * v, 4.5f};
     }},
    {{"StiltHouse", Band::Roadside, 0.9f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C wood(0.5f, 0.36f, 0.22f, 1), thatch(0.78f, 0.66f, 0.38f, 1);
         // i % 3 picks the column at -4, 0 or 4 and the integer division i / 3 the row at -2.5 or
         // 2.5. The posts end at 2.4 m, the underside of the house.
         for (int i = 0; i < 6; ++i) p.detailed.box({(i % 3) * 4.0f - 4.0f, 1.2f, (i / 3) * 5.0f - 2.5f}, {0.3f, 2.4f, 0.3f}, wood);
         p.detailed.box({0, 3.6f, 0}, {9.5f, 2.4f, 6.0f}, shade(wood, 1.2f));
         sweptRoof(p.detailed, {0, 4.8f, 0}, 11.0f, 7.5f, 3.2f, 0.3f, thatch);
         p.simple.box({0, 3.6f, 0}, {9.5f, 4.8f, 6.0f}, wood);
         p.simple.cone({0, 4.8f, 0}, 6.0f, 3.2f, 4, thatch);
         p.size = {11, 8, 7.5f};
     }},
    {{"OnePillarPagoda", Band::Field, 0.5f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         p.detailed.box({0, 0.1f, 0}, {14, 0.2f, 14}, C(0.3f, 0.5f, 0.55f, 1)); // lotus pond
         // Equal radii give a straight pillar; it ends at 4 m, where the house box begins, and the
         // roof starts at that box's top, 6.4 m.
         p.detailed.cone({0, 0, 0}, 0.9f, 4.0f, 6, C(0.7f, 0.68f, 0.6f, 1), 0.9f);
         p.detailed.box({0, 5.2f, 0}, {4.5f, 2.4f, 4.5f}, C(0.6f, 0.25f, 0.15f, 1));
         sweptRoof(p.detailed, {0, 6.4f, 0}, 6.5f, 6.5f, 2.2f, 0.7f, C(0.45f, 0.2f, 0.15f, 1));
         p.simple.box({0, 4.3f, 0}, {5, 8.6f, 5}, C(0.6f, 0.25f, 0.15f, 1));
         p.size = {14, 8.6f, 14};
     }},
    {{"Palm", Band::Roadside, 0.8f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         // One palm or three, the second variant taller and leaning four times as far.
         palmGrove(p, 1 + 2 * v, 8.0f + 2.0f * v, 0.4f + 1.2f * v);
     }},
};

// Philippines: coconut palms, rice terraces climbing hills, a perfect volcano cone, nipa huts,
// jeepneys.
const Shape kPhilippines[] = {
    {{"Volcano", Band::Horizon, 0.0f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C slope(0.4f, 0.5f, 0.32f, 1), ash(0.5f, 0.48f, 0.46f, 1);
         MeshBuilder& m = p.detailed;
         // The flank tiers share their radii 42 and 22 and their heights 22 and 62, so the cone is
         // closed. The rim then widens from 5 to 6 m to form a lip.
         m.cone({0, 0, 0}, 70.0f, 22.0f, 10, slope, 42.0f);
         m.cone({0, 22, 0}, 42.0f, 40.0f, 10, shade(slope, 0.9f), 22.0f);
         m.cone({0, 62, 0}, 22.0f, 26.0f, 10, ash, 5.0f);
         m.cone({0, 88, 0}, 5.0f, 1.5f, 10, shade(ash, 0.6f), 6.0f); // crater rim
         // The plume is part of the near mesh, so it counts towards the height of 104 m; the far
         // cone stops at the crater, 88 m.
         m.cone({1, 90, 0}, 6.0f, 8.0f, 6, C(0.92f, 0.92f, 0.92f, 1), 9.0f); // plume
         m.cone({3, 98, 1}, 9.0f, 6.0f, 6, C(0.88f, 0.88f, 0.9f, 1), 4.0f);
         p.simple.cone({0, 0, 0}, 70.0f, 88.0f, 8, slope, 5.0f);
         p.size = {140, 104, 140};
     }},
    {{"RiceTerraces", Band::Horizon, 1.2f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const float r = 35.0f + 12.0f * v;
         terraces(p.detailed, r, 6 + v, 3.5f, C(0.5f, 0.4f, 0.28f, 1), C(0.42f, 0.72f, 0.28f, 1));
         // The near shape is 6 + v steps of 3.5 m plus a top of 2.8 m, so 23.8 m for the first
         // variant. The far cone and the size take one full step for the top and come to 24.5 m.
         p.simple.cone({0, 0, 0}, r, 3.5f * (7 + v), 6, C(0.42f, 0.66f, 0.28f, 1), r * 0.2f);
         p.size = {r * 2, 3.5f * (7 + v), r * 2};
     }},
    {{"CoconutPalm", Band::Roadside, 4.0f, 3, true},
     [](P& p, int v, std::minstd_rand&) {
         const float h = 10.0f + 1.5f * v;
         palmGrove(p, 1 + v, h, 2.0f - 1.4f * v, 7);
         // Hangs the nuts on the first palm alone: it stands at the origin with height factor 1,
         // so its top is at (lean, h), and the lean expression here must match the one given to
         // palmGrove(). 2.1 rad is about a third of a turn.
         for (int i = 0; i < 3; ++i) // coconuts
             p.detailed.box(V(2.0f - 1.4f * v, h - 0.7f, 0) + V(std::cos(i * 2.1f), 0, std::sin(i * 2.1f)) * 0.4f, V(0.35f),
                            C(0.45f, 0.35f, 0.15f, 1));
         // Replaces the size set by palmGrove(); make() raises and widens it again to the grove's
         // real extent.
         p.size = {2, h, 2};
     }},
    {{"NipaHut", Band::Roadside, 1.0f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C bamboo(0.7f, 0.6f, 0.4f, 1), nipa(0.6f, 0.5f, 0.25f, 1);
         pillars(p.detailed, 5, 5, 2.0f, 0.3f, C(0.4f, 0.3f, 0.2f, 1));
         p.detailed.box({0, 2.5f, 0}, {5, 2, 5}, bamboo);
         // A four-sided roof from the top of the walls at 3.5 m. Its radius of 4.4 m goes past the
         // walls' corners, which are 3.5 m out, and forms the eaves.
         p.detailed.cone({0, 3.5f, 0}, 4.4f, 3.4f, 4, nipa);
         p.detailed.box({0, 1.9f, 3.2f}, {2.0f, 0.2f, 1.6f}, bamboo); // ladder landing
         p.simple.box({0, 2.5f, 0}, {5, 5, 5}, bamboo);
         p.size = {5, 7, 6};
     }},
    {{"Jeepney", Band::Roadside, 0.7f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C body = v ? C(0.9f, 0.2f, 0.2f, 1) : C(0.95f, 0.85f, 0.2f, 1);
         p.detailed.box({0, 1.4f, 0}, {2.6f, 1.8f, 6.5f}, body);
         p.detailed.box({0, 2.7f, -0.4f}, {2.7f, 0.3f, 5.6f}, C(0.85f, 0.85f, 0.88f, 1));
         // Larger than the body by 0.05 m in width and length, so it stands 2.5 cm proud and is
         // not lost in the body's own faces.
         p.detailed.box({0, 1.9f, 0}, {2.65f, 0.25f, 6.55f}, C(0.2f, 0.4f, 0.85f, 1)); // stripe
         p.detailed.box({0, 1.3f, 3.4f}, {2.0f, 0.8f, 0.4f}, C(0.8f, 0.8f, 0.85f, 1));
         for (int i = 0; i < 4; ++i)
             p.detailed.box({i & 1 ? 1.2f : -1.2f, 0.45f, i & 2 ? 2.2f : -2.2f}, {0.4f, 0.9f, 0.9f}, C(0.1f, 0.1f, 0.1f, 1));
         p.simple.box({0, 1.5f, 0}, {2.6f, 2.8f, 6.5f}, body);
         p.size = {3, 3, 7};
     }},
    {{"Banana", Band::Roadside, 1.0f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C leaf(0.35f, 0.65f, 0.2f, 1);
         p.detailed.box({0, 1.5f, 0}, {0.4f, 3.0f, 0.4f}, C(0.45f, 0.55f, 0.25f, 1));
         for (int i = 0; i < 5; ++i) {
             const float a = kTau * i / 5;
             // The same leaf outline as a palm frond: it rises to 3.6 m at 1.3 m out, where it is
             // widest, and droops to 2.8 m at 2.6 m out.
             const V out(std::cos(a), 0, std::sin(a)), side(-out.z, 0, out.x);
             p.detailed.quad({0, 3, 0}, V(0, 3.6f, 0) + out * 1.3f + side * 0.6f, V(0, 2.8f, 0) + out * 2.6f,
                             V(0, 3.6f, 0) + out * 1.3f - side * 0.6f, shade(leaf, 0.9f + 0.05f * i), {0, 1.5f, 0});
         }
         p.simple.box({0, 1.5f, 0}, {0.4f, 3.0f, 0.4f}, C(0.45f, 0.55f, 0.25f, 1));
         p.simple.cone({0, 2.8f, 0}, 2.4f, 0.9f, 5, leaf);
         p.size = {4, 4, 4};
     }},
};

// Thailand: golden stupas, temples with stacked steep roofs, Khmer towers, spirit houses, palms.
const Shape kThailand[] = {
    {{"Stupa", Band::Field, 1.3f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C gold(0.95f, 0.76f, 0.22f, 1), white(0.96f, 0.94f, 0.88f, 1);
         const C body = v ? white : gold;
         // One factor scales every height, width and radius, so the proportions hold; a new part
         // has to be multiplied by s as well. The variants are 1 and 1.4 times the written
         // numbers.
         const float s = 1.0f + 0.4f * v;
         MeshBuilder& m = p.detailed;
         m.box({0, 1.0f * s, 0}, {14 * s, 2 * s, 14 * s}, white);
         m.box({0, 2.75f * s, 0}, {10 * s, 1.5f * s, 10 * s}, shade(white, 0.93f));
         m.cone({0, 3.5f * s, 0}, 4.6f * s, 1.2f * s, 10, body, 5.0f * s);
         dome(m, {0, 4.7f * s, 0}, 5.0f * s, body, 10, 3, 1.1f);
         m.box({0, 10.5f * s, 0}, {2.6f * s, 1.2f * s, 2.6f * s}, gold);
         // Four rings of 1.1 m lead from 11.1 to 15.5 m, where the finial starts. A ring ends with
         // the radius the next begins with: 1.0, 0.8, 0.6, 0.4 and finally 0.2.
         for (int i = 0; i < 4; ++i) // ringed spire
             m.cone({0, (11.1f + 1.1f * i) * s, 0}, (1.0f - 0.2f * i) * s, 1.1f * s, 8, shade(gold, 1.0f - 0.04f * i),
                    (0.8f - 0.2f * i) * s);
         m.cone({0, 15.5f * s, 0}, 0.3f * s, 6.0f * s, 6, gold);
         p.simple.box({0, 1.7f * s, 0}, {12 * s, 3.5f * s, 12 * s}, white);
         p.simple.cone({0, 3.5f * s, 0}, 5.0f * s, 18.0f * s, 6, body, 0.2f * s);
         p.size = {14 * s, 21.5f * s, 14 * s};
     }},
    {{"Wat", Band::Field, 1.3f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C wall(0.96f, 0.94f, 0.88f, 1), gold(0.95f, 0.75f, 0.2f, 1);
         const C roof = v ? C(0.2f, 0.45f, 0.3f, 1) : C(0.82f, 0.25f, 0.15f, 1);
         MeshBuilder& m = p.detailed;
         m.box({0, 0.6f, 0}, {16, 1.2f, 26}, C(0.8f, 0.78f, 0.72f, 1));
         m.box({0, 3.7f, 0}, {11, 5.0f, 21}, wall);
         for (int i = 0; i < 3; ++i) { // stacked, steep roofs, each shorter than the last
             // Widths 14, 11.4 and 8.8 m and depths 24, 21 and 18 m, starting at 6.2, 8.8 and 11.4
             // m. A roof is 4 m high and the next begins after 2.6 m, so the upper one grows out
             // of the lower.
             const float w = 14.0f - 2.6f * i, d = 24.0f - 3.0f * i, y = 6.2f + 2.6f * i;
             m.quad({-w * 0.5f, y, -d * 0.5f}, {-w * 0.5f, y, d * 0.5f}, {0, y + 4.0f, d * 0.5f - 1.0f}, {0, y + 4.0f, -d * 0.5f + 1.0f},
                    roof, {0, y, 0});
             m.quad({w * 0.5f, y, -d * 0.5f}, {w * 0.5f, y, d * 0.5f}, {0, y + 4.0f, d * 0.5f - 1.0f}, {0, y + 4.0f, -d * 0.5f + 1.0f},
                    shade(roof, 0.9f), {0, y, 0});
             // e is the end of the building, -1 or 1. The ridge stops 1 m short of the eaves, so
             // the gables lean inwards, and the sign of e also tips the two horns in opposite
             // directions.
             for (float e : {-1.0f, 1.0f}) { // gable with a gold finial horn
                 m.triangle({-w * 0.5f, y, e * d * 0.5f}, {w * 0.5f, y, e * d * 0.5f}, {0, y + 4.0f, e * (d * 0.5f - 1.0f)}, gold,
                            {0, y, 0});
                 m.box({0, y + 4.6f, e * (d * 0.5f - 0.5f)}, {0.3f, 1.4f, 0.3f}, gold,
                       glm::angleAxis(glm::radians(e * 25.0f), V(1, 0, 0)));
             }
         }
         p.simple.box({0, 3, 0}, {12, 6, 22}, wall);
         p.simple.cone({0, 6.0f, 0}, 10.0f, 8.0f, 4, roof);
         p.size = {16, 15, 26};
     }},
    {{"Prang", Band::Horizon, 0.5f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C stone(0.84f, 0.74f, 0.58f, 1);
         MeshBuilder& m = p.detailed;
         m.box({0, 2, 0}, {20, 4, 20}, shade(stone, 0.9f));
         m.box({0, 5, 0}, {14, 2, 14}, stone);
         float y = 6.0f, r = 6.0f;
         for (int i = 0; i < 7; ++i) { // corn-cob tiers
             // A tier's lower 70 % narrows a little and its upper 30 % draws in to r1, which makes
             // the notched outline. Seven tiers bring y from 6 to about 28 and r from 6 to about
             // 1.8; the far shape and the size are taken from these results.
             const float h = 4.2f - 0.35f * i, r1 = r * 0.84f;
             m.cone({0, y, 0}, r, h * 0.7f, 8, shade(stone, 1.0f - 0.02f * i), r * 0.95f);
             m.cone({0, y + h * 0.7f, 0}, r * 0.95f, h * 0.3f, 8, shade(stone, 0.88f), r1);
             y += h;
             r = r1;
         }
         m.cone({0, y, 0}, r, 6.0f, 8, C(0.95f, 0.76f, 0.22f, 1));
         p.simple.box({0, 3, 0}, {18, 6, 18}, stone);
         p.simple.cone({0, 6, 0}, 6.0f, y - 6.0f, 6, stone, 1.0f);
         p.simple.cone({0, y, 0}, 1.0f, 6.0f, 4, C(0.95f, 0.76f, 0.22f, 1));
         p.size = {20, y + 6.0f, 20};
     }},
    {{"Palm", Band::Roadside, 2.6f, 3, true},
     [](P& p, int v, std::minstd_rand&) {
         // The lean goes from 1.4 through 0.5 to -0.4 m over the three variants, so the last one
         // bends back.
         palmGrove(p, 1 + v, 8.0f + 1.5f * v, 1.4f - 0.9f * v);
     }},
    {{"SpiritHouse", Band::Roadside, 0.8f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C gold(0.95f, 0.76f, 0.22f, 1);
         p.detailed.box({0, 1.2f, 0}, {0.4f, 2.4f, 0.4f}, C(0.9f, 0.9f, 0.85f, 1));
         p.detailed.box({0, 2.5f, 0}, {1.8f, 0.2f, 1.8f}, C(0.9f, 0.9f, 0.85f, 1));
         p.detailed.box({0, 3.1f, 0}, {1.1f, 1.0f, 1.1f}, C(0.85f, 0.3f, 0.2f, 1));
         p.detailed.cone({0, 3.6f, 0}, 1.0f, 1.6f, 4, gold);
         // Stands beside the shrine, which is why the size is wider in x than in z.
         p.detailed.box({1.6f, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, C(0.95f, 0.45f, 0.6f, 1)); // garland table
         p.simple.box({0, 2.6f, 0}, {1.2f, 5.2f, 1.2f}, gold);
         p.size = {3, 5.2f, 2};
     }},
    {{"Tree", Band::Roadside, 1.0f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C leaves = v ? C(0.22f, 0.55f, 0.22f, 1) : C(0.35f, 0.6f, 0.2f, 1);
         treeGrove(p, 1 + v, 9.0f + 2 * v, 4.0f + v, leaves);
     }},
};

// USA: a skyline of towers, billboards, water towers and roadside trees.
const Shape kUsa[] = {
    {{"Tower", Band::Field, 3.2f, 4, true},
     [](P& p, int v, std::minstd_rand&) {
         // Heights are 40, 58, 76 and 94 m. The width goes by v % 3, so the tallest tower is as
         // slim as the lowest, 14 m.
         const float h = 40.0f + 18.0f * v, w = 14.0f + 2.5f * (v % 3);
         const C walls[] = {{0.55f, 0.6f, 0.7f, 1}, {0.7f, 0.65f, 0.55f, 1}, {0.45f, 0.55f, 0.62f, 1}, {0.78f, 0.76f, 0.72f, 1}};
         // One colour per variant: four entries for the four variants in the table.
         const C wall = walls[v];
         p.detailed.box({0, h * 0.5f, 0}, {w, h, w}, wall);
         // Window bands every 4 m, stopping short of the roof: nine of them, from 4 to 36 m, on
         // the tower of 40 m. They are 0.2 m wider than the tower and so stand out 0.1 m on a
         // side.
         for (float y = 4.0f; y < h - 2.0f; y += 4.0f) p.detailed.box({0, y, 0}, {w + 0.2f, 0.8f, w + 0.2f}, shade(wall, 0.6f));
         if (v % 2) { // set-back crown and mast
             p.detailed.box({0, h + 4.0f, 0}, {w * 0.6f, 8.0f, w * 0.6f}, wall);
             p.detailed.box({0, h + 14.0f, 0}, {0.6f, 12.0f, 0.6f}, C(0.7f, 0.7f, 0.72f, 1));
         }
         p.simple.box({0, h * 0.5f, 0}, {w, h, w}, wall);
         // The 20 m of the odd variants are the crown of 8 m and the mast of 12 m. The far shape
         // has the shaft alone.
         p.size = {w, h + (v % 2 ? 20.0f : 0.0f), w};
     }},
    {{"Billboard", Band::Roadside, 1.0f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C face = v ? C(0.2f, 0.4f, 0.9f, 1) : C(0.95f, 0.3f, 0.2f, 1);
         p.detailed.box({0, 3, 0}, {0.6f, 6, 0.6f}, C(0.4f, 0.4f, 0.4f, 1));
         p.detailed.box({0, 7, 0}, {12, 4, 0.4f}, face);
         // Lies against the board's -z face at -0.2 m and stands out 0.1 m, so the lettering strip
         // shows from that side.
         p.detailed.box({-2, 7.2f, -0.25f}, {5, 1.2f, 0.1f}, C(0.98f, 0.95f, 0.85f, 1));
         p.simple.box({0, 7, 0}, {12, 4, 0.4f}, face);
         p.size = {12, 9, 1};
     }},
    {{"WaterTower", Band::Field, 0.6f, 1, true},
     [](P& p, int, std::minstd_rand&) {
         const C steel(0.75f, 0.77f, 0.8f, 1);
         pillars(p.detailed, 6, 6, 14.0f, 0.4f, C(0.5f, 0.5f, 0.52f, 1));
         // The tank is a cylinder from the legs' tops at 14 m to 20 m, and the lid goes on from
         // there to 22.5 m.
         p.detailed.cone({0, 14, 0}, 4.0f, 6.0f, 8, steel, 4.0f);
         p.detailed.cone({0, 20, 0}, 4.0f, 2.5f, 8, shade(steel, 0.9f));
         p.simple.box({0, 10, 0}, {6, 20, 6}, steel);
         p.size = {8, 22.5f, 8};
     }},
    {{"Tree", Band::Roadside, 1.4f, 2, true},
     [](P& p, int v, std::minstd_rand&) {
         const C leaves(0.3f, 0.5f, 0.25f, 1);
         treeGrove(p, 2 + v, 7.0f + 2 * v, 3.0f + v, leaves);
     }},
};

// Used for a theme that has no table. It has no signature kind, so a track with it starts without
// set pieces and goes straight to the weighted filling.
const Shape kGeneric[] = {
    {{"Tree", Band::Roadside, 1.0f, 3, false},
     [](P& p, int v, std::minstd_rand&) {
         const C leaves(0.3f, 0.55f, 0.25f, 1);
         broadTree(p.detailed, 6.0f + 2 * v, 3.0f + v, leaves);
         broadTreeFar(p.simple, 6.0f + 2 * v, 3.0f + v, leaves);
         p.size = {6.0f + 2 * v, 6.0f + 2 * v, 6.0f + 2 * v};
     }},
};

template <std::size_t N>
std::pair<const Shape*, int> span(const Shape (&a)[N]) {
    // N is deduced from the array itself, so a table can grow without a count to keep in step. The
    // pointer stays valid because the tables live as long as the program.
    return {a, static_cast<int>(N)};
}

// The match is exact and in lower case; "Egypt" would get the generic trees.
std::pair<const Shape*, int> catalogue(const std::string& theme) {
    if (theme == "egypt") return span(kEgypt);
    if (theme == "india") return span(kIndia);
    if (theme == "brazil") return span(kBrazil);
    if (theme == "china") return span(kChina);
    if (theme == "vietnam") return span(kVietNam);
    if (theme == "philippines") return span(kPhilippines);
    if (theme == "thailand") return span(kThailand);
    if (theme == "usa") return span(kUsa);
    return span(kGeneric);
}

// How far out from the road's clearance a band's pieces stand (metres, before their own radius).
void bandReach(Band band, float& lo, float& hi) {
    // The values for the roadside band, which the other two bands replace.
    lo = 2.0f;
    hi = 22.0f;
    if (band == Band::Field) {
        lo = 15.0f;
        hi = 90.0f;
    } else if (band == Band::Horizon) {
        lo = 40.0f;
        hi = 400.0f;
    }
}

} // namespace

// The order is that of the table, and the index in this list is what plan() stores and make()
// expects.
std::vector<TrackScenery::Kind> TrackScenery::kinds(const std::string& theme) {
    const auto [shapes, n] = catalogue(theme);
    std::vector<Kind> out;
    for (int i = 0; i < n; ++i) out.push_back(shapes[i].kind);
    return out;
}

TrackScenery::Piece TrackScenery::make(const std::string& theme, int kind, int variant) {
    const auto [shapes, n] = catalogue(theme);
    // Wraps an index from either side: with n = 5, 7 gives 2 and -1 gives 4.
    const Shape& shape = shapes[((kind % n) + n) % n];
    const int variants = std::max(1, shape.kind.variants);
    Piece p;
    p.name = shape.kind.name;
    // Each variant has its own fixed seed, so that the same variant is the same shape every time.
    std::minstd_rand rng(static_cast<unsigned>(1 + kind * 31 + variant));
    // The variant is wrapped before the shape sees it, so colour tables indexed by v stay within
    // bounds. The seed above uses the number as passed in.
    shape.build(p, ((variant % variants) + variants) % variants, rng);
    // The stated size is what spacing and colliders go by: let it cover every vertex, fronds and
    // finials included, however the piece is turned.
    float reach = 0.0f, top = 0.0f;
    // Pieces are turned about the vertical when placed, so the distance from the axis is what
    // counts, and both levels of detail are measured.
    for (const MeshBuilder* m : {&p.detailed, &p.simple})
        for (const glm::vec3& q : m->positions()) {
            reach = std::max(reach, glm::length(glm::vec2(q.x, q.z)));
            top = std::max(top, q.y);
        }
    const float stated = 0.5f * std::sqrt(p.size.x * p.size.x + p.size.z * p.size.z);
    // Half the footprint's diagonal must reach the furthest vertex. The lone palm of Egypt states
    // 2 x 2, a half diagonal of 1.41, but its fronds reach about 4.18, so both sides grow to about
    // 5.9. One factor for x and z keeps the proportions, and a size that is large enough is left
    // alone.
    if (stated > 0.0f && reach > stated) p.size = glm::vec3(p.size.x * reach / stated, p.size.y, p.size.z * reach / stated);
    // The palace states 33 m while its spike ends at 19.5 + 10 + 3.6 = 33.1, which becomes its
    // height.
    p.size.y = std::max(p.size.y, top);
    return p;
}

// Returns at most the signature pieces plus what is needed to reach count, and fewer when the
// spots run out. The same track, kinds and generator state give the same plan. kinds has to be the
// list of the track's own theme, as the sizes are fetched by index.
std::vector<TrackScenery::Placement> TrackScenery::plan(const TrackInfo& info, const std::vector<Kind>& kinds, int count,
                                                        const glm::vec2& end, std::minstd_rand& rng) {
    std::vector<Placement> out;
    if (kinds.empty() || count <= 0) return out;
    const TrackGeometry& geo = info.geometry;
    // The distance from the centreline that has to stay free; a piece's own radius is added to it
    // wherever a spot is tested.
    const float clear = keepOff(info.data.width);
    const float lap = geo.length();
    struct Disc {
        glm::vec2 at;
        float r;
    };
    std::vector<Disc> taken;
    // Radii per kind from its largest variant, so spacing holds whatever variant comes.
    std::vector<std::vector<glm::vec3>> variantSizes(kinds.size());
    // Sizes are read from built pieces because make() may enlarge what the shape states. This
    // builds every variant's meshes once before the first spot is tried.
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (int v = 0; v < std::max(1, kinds[k].variants); ++v)
            variantSizes[k].push_back(make(info.data.theme.scenery, static_cast<int>(k), v).size);

    // True if a circle of radius r around p is free. A piece 30 m or more from the world's edge, 3
    // m or more from its neighbours and outside the clearance of the main road and the shortcuts
    // passes.
    const auto fits = [&](const glm::vec3& p, float r) {
        const float margin = 30.0f + r;
        // end is a ground position, so its y is compared with z.
        if (p.x < margin || p.z < margin || p.x > end.x - margin || p.z > end.y - margin) return false;
        // Cheapest test first: most refused spots are crowded ones.
        for (const Disc& d : taken)
            if (glm::length(glm::vec2(p.x, p.z) - d.at) < r + d.r + 3.0f) return false;
        float s, across;
        geo.project(p, s, across);
        if (std::fabs(across) < clear + r) return false;
        // A shortcut is tested by the distance to its sampled frames and not by project(), which
        // would measure across the line of a road even beyond its ends. The width is looked up by
        // index, so the roads must be in the order of the data.
        for (std::size_t i = 0; i < info.shortcutRoads.size(); ++i) {
            const float w = keepOff(i < info.data.shortcuts.size() ? info.data.shortcuts[i].width : info.data.width) + r;
            for (const TrackFrame& f : info.shortcutRoads[i].frames())
                if (glm::length(glm::vec2(p.x - f.centre.x, p.z - f.centre.z)) < w) return false;
        }
        return true;
    };
    // Does no test of its own, so fits() must have accepted p with the same r. Entering the circle
    // in `taken` is what keeps later pieces away.
    const auto put = [&](const glm::vec3& p, int kind, int variant, float r, float yaw) {
        taken.push_back({glm::vec2(p.x, p.z), r});
        out.push_back({glm::vec3(p.x, 0.0f, p.z), yaw, kind, variant});
    };
    // A spot beside the road at a distance along it.
    const auto beside = [&](float s, float side, float gap, float r) {
        const TrackFrame f = geo.at(s);
        // The right direction is flattened and made unit length again; on banked road it would
        // otherwise bring the piece closer than asked. With r included, gap is the free space
        // between the clearance and the piece's circle.
        glm::vec3 p = f.centre + glm::normalize(glm::vec3(f.right.x, 0.0f, f.right.z)) * side * (clear + r + gap);
        p.y = 0.0f;
        return p;
    };
    const auto radius = [&](int k, int v) {
        // The footprint's corners reach past half its longer side once the piece is turned.
        const glm::vec3 s = variantSizes[k][v];
        // A footprint of 16 x 26 m gives 15.3 m, against 13 m for half the longer side.
        return 0.5f * std::sqrt(s.x * s.x + s.z * s.z);
    };

    // Signature pieces line the start straight, on both sides, so the grid sees the country.
    int sig = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (!kinds[k].signature) continue;
        // A kind of no weight is one of a kind: a single landmark further out, seen whole.
        const bool unique = kinds[k].weight <= 0.0f;
        for (int copy = 0; copy < (unique ? 1 : 2); ++copy) {
            // sig counts the signature kinds handled so far, so the two copies are neighbouring
            // variants and successive kinds do not all begin with variant 0.
            const int v = (copy + sig) % std::max(1, kinds[k].variants);
            const float r = radius(static_cast<int>(k), v);
            float lo, hi;
            bandReach(kinds[k].band, lo, hi);
            // Keeps the far bands near enough to be seen from the start: Horizon becomes 40 to 100
            // m and Field 15 to 75 m, while Roadside keeps its 22 m.
            hi = std::min(hi, lo + 60.0f);
            if (unique) {
                // In the grid's view where it fits, as near straight ahead and as near a few hundred
                // metres off as can be had; failing that anywhere in the world.
                const TrackFrame start = geo.at(0.0f);
                const glm::vec2 ahead = glm::normalize(glm::vec2(start.forward.x, start.forward.z));
                const float heading = std::atan2(ahead.y, ahead.x);
                // -2 stands for nothing found; a spot scoring no higher is not taken, and then the
                // landmark is left out.
                float best = -2.0f;
                glm::vec3 bestAt(0.0f);
                // Goes through all 600 tries and keeps the best, not the first that fits. The
                // first 400 lie within 35 degrees of the driving direction, the last 200 anywhere
                // in the world.
                for (int attempt = 0; attempt < 600; ++attempt) {
                    glm::vec3 p(uniform(rng, 0.0f, end.x), 0.0f, uniform(rng, 0.0f, end.y));
                    if (attempt < 400) {
                        const float a = heading + glm::radians(uniform(rng, -35.0f, 35.0f));
                        // Adding r keeps the near side of a wide landmark at least 100 m from the
                        // start.
                        const float d = uniform(rng, 100.0f, 500.0f) + r;
                        p = glm::vec3(start.centre.x + std::cos(a) * d, 0.0f, start.centre.z + std::sin(a) * d);
                    }
                    const glm::vec2 to = glm::vec2(p.x - start.centre.x, p.z - start.centre.z);
                    const float d = glm::length(to);
                    if (d < 80.0f + r || !fits(p, r)) continue;
                    // The cosine of the angle off the driving direction, less a penalty for
                    // distance. Straight ahead at 260 m scores 1; 35 degrees off at the same
                    // distance 0.82; straight ahead at 500 m 0.7. Direction thus counts for more
                    // than distance.
                    const float score = glm::dot(to / d, ahead) - std::fabs(d - 260.0f) / 800.0f;
                    if (score > best) {
                        best = score;
                        bestAt = p;
                    }
                }
                if (best > -2.0f) put(bestAt, static_cast<int>(k), v, r, uniform(rng, 0.0f, 360.0f));
                continue;
            }
            // After 60 refused spots the copy is left out without an error.
            for (int attempt = 0; attempt < 60; ++attempt) {
                // From 20 m before the start line to 320 m after it. Adding a lap first keeps fmod
                // from returning a negative distance: -20 on a lap of 1000 m becomes 980.
                const float s = std::fmod(lap + uniform(rng, -20.0f, 320.0f), lap);
                const float side = (sig + copy) % 2 ? 1.0f : -1.0f;
                // The first 20 tries are on the side that makes the copies alternate; after that
                // the other side will do.
                const glm::vec3 p = beside(s, attempt < 20 ? side : -side, uniform(rng, lo, hi), r);
                if (!fits(p, r)) continue;
                put(p, static_cast<int>(k), v, r, uniform(rng, 0.0f, 360.0f));
                break;
            }
        }
        ++sig;
    }

    float total = 0.0f;
    // Counts a negative weight as 0. If nothing has weight, the signature pieces are the whole
    // plan.
    for (const Kind& k : kinds) total += std::max(k.weight, 0.0f);
    if (total <= 0.0f) return out;
    // The limit ends the search on a crowded track. The loop compares the whole of `out` with
    // count, so signature pieces already placed use up part of it.
    const int attempts = count * 30;
    for (int attempt = 0; attempt < attempts && static_cast<int>(out.size()) < count; ++attempt) {
        // Pick a kind by weight, then a variant, then a spot in its band.
        float pick = uniform(rng, 0.0f, total);
        int k = 0;
        // Walks along the weights, taking off those passed. With 2.6, 2.4 and 0.8, a pick of 3.0
        // leaves 0.4 after the first kind and lands on the second. Kinds without weight are
        // stepped over, and the bound on k makes a pick equal to the total end on the last kind.
        while (k + 1 < static_cast<int>(kinds.size()) && (pick >= kinds[k].weight || kinds[k].weight <= 0.0f))
            pick -= kinds[k++].weight;
        // The walk can still end on a last kind without weight, which must not be placed here;
        // this try is then given up.
        if (kinds[k].weight <= 0.0f) continue;
        const int v = static_cast<int>(rng() % static_cast<unsigned>(std::max(1, kinds[k].variants)));
        const float r = radius(k, v);
        float lo, hi;
        bandReach(kinds[k].band, lo, hi);
        glm::vec3 p;
        // The coin is tossed for Horizon kinds alone, as the second test runs after the first has
        // passed.
        if (kinds[k].band == Band::Horizon && rng() % 2) {
            // Half the skyline anywhere far from the road, which fills the inside of the loop too.
            p = glm::vec3(uniform(rng, 0.0f, end.x), 0.0f, uniform(rng, 0.0f, end.y));
            float s, across;
            geo.project(p, s, across);
            // A free spot in the world still has to respect the band's inner limit, which fits()
            // knows nothing of.
            if (std::fabs(across) < clear + r + lo) continue;
        } else {
            p = beside(uniform(rng, 0.0f, lap), rng() % 2 ? 1.0f : -1.0f, uniform(rng, lo, hi), r);
        }
        if (!fits(p, r)) continue;
        put(p, k, v, r, uniform(rng, 0.0f, 360.0f));
    }
    return out;
}

// Returns the number of pieces placed. The pieces hang under root and are listed in info->scenery,
// and they share the one material passed in.
int TrackScenery::place(engine::GameObject* root, TrackInfo* info, const glm::vec2& end, std::minstd_rand& rng,
                        const std::shared_ptr<engine::Material>& material) {
    const std::string& theme = info->data.theme.scenery;
    const std::vector<Kind> kindList = kinds(theme);
    const std::vector<Placement> spots = plan(*info, kindList, info->data.sceneryCount, end, rng);
    struct Shared {
        std::shared_ptr<engine::Mesh> near, far;
        Piece piece;
    };
    // Keyed by kind and variant, so a mesh is made at its first spot and reused at later ones:
    // sixty spots with eight different pairs need eight builds.
    std::map<std::pair<int, int>, Shared> meshes;
    for (const Placement& spot : spots) {
        auto it = meshes.find({spot.kind, spot.variant});
        if (it == meshes.end()) {
            Shared s;
            s.piece = make(theme, spot.kind, spot.variant);
            const std::string base = theme + "_" + s.piece.name + std::to_string(spot.variant);
            s.near = s.piece.detailed.toMesh(base + "_LOD0");
            // A piece without a simple shape gets no second mesh, and level() then leaves that
            // step out.
            s.far = s.piece.simple.empty() ? nullptr : s.piece.simple.toMesh(base + "_LOD1");
            it = meshes.emplace(std::make_pair(spot.kind, spot.variant), std::move(s)).first;
        }
        const Piece& piece = it->second.piece;
        engine::GameObject* go = engine::GameObject::create(piece.name);
        go->transform().setParent(&root->transform(), false);
        go->transform().setPosition(spot.position);
        go->transform().setRotation(engine::Quat::euler(0, spot.yaw, 0));
        go->setLayer(TrackBuilder::kHardLayer);
        if (piece.solid) {
            auto* box = go->addComponent<engine::BoxCollider>();
            // The footprint was widened to hold the outermost frond or eave, so the collider takes
            // 60 % of it: a lone palm with sides of 5.9 m gets a box of 3.5 m.
            box->setSize({piece.size.x * 0.6f, piece.size.y, piece.size.z * 0.6f});
            // The origin is on the ground, so the box is raised by half its height to stand on it.
            box->setCenter({0, piece.size.y * 0.5f, 0});
        }
        auto* lod = go->addComponent<engine::LODGroup>();
        std::vector<engine::LOD> levels;
        const auto level = [&](const char* name, const std::shared_ptr<engine::Mesh>& mesh, float threshold) {
            if (!mesh) return;
            engine::GameObject* part = engine::GameObject::create(name);
            part->transform().setParent(&go->transform(), false);
            part->transform().setPosition(spot.position);
            // The identity in local terms, which lets the part follow the yaw set on its parent.
            part->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
            engine::LOD l;
            l.screenRelativeTransitionHeight = threshold;
            l.renderers.push_back(part->addComponent<engine::MeshRenderer>(mesh, material));
            levels.push_back(l);
        };
        // Finest first, with falling thresholds.
        level("LOD0", it->second.near, 0.08f);
        level("LOD1", it->second.far, 0.01f);
        // Handed over after both calls, when the list is complete; it has one entry for a piece
        // without a far mesh.
        lod->setLODs(levels);
        info->scenery.push_back(go);
    }
    return static_cast<int>(spots.size());
}

} // namespace vantorel
