/*
 * Builds every track from its data file and expects the validator to find nothing wrong, the
 * counterpart to the tests that break a track on purpose.
 */
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_info.hpp"
#include "scenes/track_validator.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

TEST_P(TrackTest, EveryTrackPassesTheValidator) {
    std::string error;
    auto data = TrackData::load(TrackData::fileFor(GetParam()), error);
    ASSERT_TRUE(data) << error;
    const TrackBuilder::Built built = TrackBuilder::build(*data);
    const auto problems = TrackValidator::validate(*built.map);
    // Joined so that a failing map shows all its problems at once.
    std::string all;
    for (const auto& p : problems) all += "\n" + p;
    EXPECT_TRUE(problems.empty()) << GetParam() << all;
}

// gtest instantiates by suite, so this line serves every TEST_P on TrackTest linked into the same
// program, not only the one above.
INSTANTIATE_TEST_SUITE_P(AllMaps, TrackTest, ::testing::ValuesIn(kAllMaps));
