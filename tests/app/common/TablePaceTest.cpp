/*
 * Checks how the chosen table speed sets the flight durations, the deal step and the computer's
 * pace. The fixture tests write the speed through TablePace or the data layer and read it back,
 * while scaledPace is checked as a plain function of its three arguments. A restart keeps the
 * stored speed but not the durations, which have to be written again from it.
 */
#include "Classes/common/TablePace.hpp"
#include "Classes/components/DataKeys.hpp"
#include "tests/app/SaveFileFixture.hpp"

namespace drel {
namespace {

using TablePaceTest = testing::SaveFileFixture;

TEST_F(TablePaceTest, TheSpeedShapesTheFlightKeysAndSurvivesARestart) {
    struct Case {
        TableSpeed speed;
        float draw;
        float consign;
        float dealStep;
    };
    const Case cases[] = {
        {TableSpeed::Normal, 0.3f, 0.5f, 0.35f},
        {TableSpeed::Fast, 0.15f, 0.25f, 0.175f},
        {TableSpeed::Instant, TablePace::kInstantFlight, TablePace::kInstantFlight, 0.0f},
    };
    for (const auto& c : cases) {
        TablePace::set(c.speed);
        EXPECT_FLOAT_EQ(zo::get<keys::DrawDuration>(), c.draw);
        EXPECT_FLOAT_EQ(zo::get<keys::ConsignDuration>(), c.consign);
        EXPECT_FLOAT_EQ(TablePace::scaled(0.35f), c.dealStep);
        frame();
        restart();
        EXPECT_EQ(TablePace::current(), c.speed);
        // The durations live in memory only: every start writes them again.
        TablePace::writeFlightDurations();
        EXPECT_FLOAT_EQ(zo::get<keys::DrawDuration>(), c.draw);
    }
    EXPECT_TRUE(errors.empty());
}

TEST(TablePaceComputer, ThePaceShrinksWithTheSpeedButNeverBelowTheSearch) {
    using std::chrono::milliseconds;
    struct Case {
        TableSpeed speed;
        milliseconds pace;
        milliseconds search;
        milliseconds expected;
    };
    // The speed scales the pace and the search time sets the floor: Fast halves 500 ms to 250, but
    // a 400 ms search holds the result at 400. Instant leaves only the search, here 25 ms.
    const Case cases[] = {
        {TableSpeed::Normal, milliseconds(500), milliseconds(250), milliseconds(500)},
        {TableSpeed::Fast, milliseconds(500), milliseconds(50), milliseconds(250)},
        {TableSpeed::Fast, milliseconds(500), milliseconds(400), milliseconds(400)},
        {TableSpeed::Instant, milliseconds(500), milliseconds(25), milliseconds(25)},
        // A pace shorter than the search: the search was cut to the pace already.
        {TableSpeed::Instant, milliseconds(150), milliseconds(500), milliseconds(150)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TablePace::scaledPace(c.pace, c.search, c.speed), c.expected)
            << static_cast<unsigned>(c.speed) << " " << c.pace.count();
    }
}

TEST_F(TablePaceTest, AnUnknownStoredSpeedReadsAsNormal) {
    EXPECT_EQ(TablePace::current(), TableSpeed::Normal);
    // No speed has the number 7. Reading it as Normal keeps the factor at one, so 2.0 stays 2.0.
    zo::set<keys::AnimationSpeed>(7u);
    EXPECT_EQ(TablePace::current(), TableSpeed::Normal);
    EXPECT_FLOAT_EQ(TablePace::scaled(2.0f), 2.0f);
}

} // namespace
} // namespace drel
