/*
 * Checks that a decoration's repeated action runs a limited number of whole cycles and then leaves
 * the stage idle. One test covers the cycle count, the other a real rotation.
 */
#include "Classes/common/Decoration.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Node.hpp"
#include "tests/stage/StageFixture.hpp"

namespace drel {
namespace {

TEST(DecorationTest, PlaysAsManyWholeCyclesAsFitIntoItsSeconds) {
    struct Case {
        float cycleSeconds;
        unsigned cycles;
    };
    // The count has a limit of its own: six cycles of 0.75 s would take 4.5 s, which three cycles
    // of 1.5 s may take below, yet the answer is 5. Too long, zero and negative cycles still give
    // one.
    const Case cases[] = {
        {2.0f, 2}, {0.8f, 5}, {0.75f, 5}, {3.0f, 1}, {10.0f, 1}, {0.0f, 1}, {-1.0f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decoration::cyclesFor(c.cycleSeconds), c.cycles) << c.cycleSeconds;
    }
}

using DecorationOnStageTest = stage::testing::StageFixture;

TEST_F(DecorationOnStageTest, ComesToRestWhereACycleEndsAndStaysThere) {
    stage::Node* ring = stage::Node::create();
    scene->addChild(ring);
    ring->runAction(Decoration::settling(stage::RotateBy::create(1.5f, 90)));
    // Three cycles of 1.5 s: moving until 4.5 s, then at rest on a whole number of cycles.
    advance(0.25f, 17);
    EXPECT_EQ(ring->getNumberOfRunningActions(), 1u);
    advance(0.25f, 1);
    EXPECT_EQ(ring->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(ring->getRotation(), 270.0f, 1e-3f);
    // At rest, ten more seconds must not submit a single frame.
    const std::size_t drawn = nullRenderer->getSubmittedFrames();
    advance(0.25f, 40);
    EXPECT_NEAR(ring->getRotation(), 270.0f, 1e-3f);
    EXPECT_EQ(nullRenderer->getSubmittedFrames(), drawn);
}

} // namespace
} // namespace drel
