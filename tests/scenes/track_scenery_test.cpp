/*
 * Checks the scenery first as single pieces and then as it stands on each built track. The piece
 * test generates every variant of every theme and compares its vertices with the size it declares.
 * The track test walks the placed objects once, gathering distances to the roads, the meshes in
 * use and what the start view contains, and judges the totals afterwards. The two are linked by
 * the names in TrackScenery::kinds, which placed objects carry as their own.
 */
#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "engine/core/maths.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "race/track/map.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_info.hpp"
#include "scenes/track_scenery.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

// Spacing, colliders and the keep-off test trust a piece's size, so no vertex may stand outside it
// whichever way the piece is turned; and both levels must exist, the far one the cheaper.
TEST(TrackScenery, EveryPieceOfEveryThemeStaysInsideItsSize) {
    // The last name belongs to no country here; an unknown theme must still yield usable pieces.
    for (const char* theme : {"egypt", "india", "brazil", "china", "vietnam", "philippines", "thailand", "usa", "nowhere"}) {
        const auto kinds = TrackScenery::kinds(theme);
        ASSERT_FALSE(kinds.empty()) << theme;
        for (int k = 0; k < static_cast<int>(kinds.size()); ++k)
            for (int v = 0; v < kinds[k].variants; ++v) {
                SCOPED_TRACE(std::string(theme) + " " + kinds[k].name + " variant " + std::to_string(v));
                const TrackScenery::Piece p = TrackScenery::make(theme, k, v);
                EXPECT_EQ(p.name, kinds[k].name);
                ASSERT_FALSE(p.detailed.empty());
                ASSERT_FALSE(p.simple.empty());
                // Equality is allowed, since a piece may be too plain to simplify further.
                EXPECT_LE(p.simple.triangleCount(), p.detailed.triangleCount());
                // Low-poly: a repeated piece is drawn many times, a one-off landmark once.
                EXPECT_LE(p.detailed.triangleCount(), kinds[k].weight > 0.0f ? 800u : 1500u);
                // Half the diagonal of the footprint, the radius that covers the piece at any
                // turn, plus a little for rounding. A piece of 6 by 8 gives 0.5 * 10 + 0.01 =
                // 5.01.
                const float reach = 0.5f * std::sqrt(p.size.x * p.size.x + p.size.z * p.size.z) + 0.01f;
                for (const MeshBuilder* m : {&p.detailed, &p.simple})
                    for (const glm::vec3& q : m->positions()) {
                        // Asserted rather than expected, so a bad piece stops at its first stray
                        // vertex instead of reporting thousands.
                        ASSERT_LE(glm::length(glm::vec2(q.x, q.z)), reach) << q.x << ", " << q.y << ", " << q.z;
                        ASSERT_GE(q.y, -0.1f); // sunk a little, so that no seam shows at the ground
                        ASSERT_LE(q.y, p.size.y + 0.01f);
                    }
            }
    }
}

TEST_P(TrackTest, SceneryStandsOffTheRoadsSharesItsMeshesAndLinesTheStart) {
    std::string error;
    auto data = TrackData::load(TrackData::fileFor(GetParam()), error);
    ASSERT_TRUE(data) << error;
    const TrackBuilder::Built built = TrackBuilder::build(*data);
    const TrackInfo& info = *built.info;
    const TrackGeometry& geo = info.geometry;
    // Up to a quarter of the requested pieces may find no place: of 100 at least 75 must stand.
    ASSERT_GE(info.scenery.size(), static_cast<std::size_t>(data->sceneryCount * 3 / 4));

    const auto kinds = TrackScenery::kinds(data->theme.scenery);
    // Summed over all kinds: five kinds of three variants give 15, which allows 30 meshes below.
    int variants = 0;
    for (const auto& k : kinds) variants += k.variants;
    // Holds mesh addresses, so pieces sharing a mesh add one entry, and a mesh made anew for each
    // piece would swell the set.
    std::set<const engine::Mesh*> meshes;
    // The race camera's start view: from behind the grid down the start straight.
    const TrackFrame from = geo.at(geo.length() - 55.0f), to = geo.at(25.0f);
    const glm::vec2 eye(from.centre.x, from.centre.z);
    // Flattened to the ground plane and made unit length, so the dot product below is the cosine
    // of the angle to the view.
    const glm::vec2 look = glm::normalize(glm::vec2(to.centre.x, to.centre.z) - eye);
    int inView = 0;
    std::set<std::string> kindsInView;
    for (engine::GameObject* go : info.scenery) {
        const glm::vec3 p = go->transform().position();
        // Finds the kind by the object's name; variant 0 will do because only the name is used.
        // With no match an empty piece comes back and the next assertion fails.
        const TrackScenery::Piece piece = [&] {
            for (int k = 0; k < static_cast<int>(kinds.size()); ++k)
                if (kinds[k].name == go->name()) return TrackScenery::make(data->theme.scenery, k, 0);
            return TrackScenery::Piece{};
        }();
        ASSERT_FALSE(piece.name.empty()) << go->name();
        float s, across;
        geo.project(p, s, across);
        // The offset from the centre line is signed by side, hence fabs.
        EXPECT_GE(std::fabs(across), TrackScenery::keepOff(data->width)) << go->name() << " at " << p.x << ", " << p.z;
        // Shortcut road i is measured against the width of shortcut i in the data, so both lists
        // must be in the same order.
        for (std::size_t i = 0; i < info.shortcutRoads.size(); ++i) {
            float nearest = 1e9f;
            for (const TrackFrame& f : info.shortcutRoads[i].frames())
                nearest = std::min(nearest, glm::length(glm::vec2(p.x - f.centre.x, p.z - f.centre.z)));
            EXPECT_GE(nearest, TrackScenery::keepOff(data->shortcuts[i].width)) << go->name() << " by shortcut " << i;
        }
        // Looks through the children too, so the meshes of both levels of detail are gathered.
        for (auto* r : go->getComponentsInChildren<engine::MeshRenderer>()) meshes.insert(r->mesh().get());
        const glm::vec2 to2 = glm::vec2(p.x, p.z) - eye;
        const float d = glm::length(to2);
        // Keeps what lies within 450 and less than 38 degrees off the view's axis. The larger the
        // cosine the smaller the angle, so the product must exceed cos 38, about 0.79.
        if (d < 450.0f && glm::dot(to2 / d, look) > std::cos(glm::radians(38.0f))) {
            ++inView;
            kindsInView.insert(go->name());
        }
    }
    // One near and one far mesh per variant at most, however many pieces stand.
    EXPECT_LE(meshes.size(), static_cast<std::size_t>(2 * variants));
    EXPECT_GE(inView, 8) << "too little scenery ahead of the grid";
    EXPECT_GE(kindsInView.size(), 3u) << "the start view shows too few of the country's kinds";
}
