#include "platform/stage/Ref.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

class QuitAtTheTableTest : public testing::TableFixture {};

TEST_F(QuitAtTheTableTest, QuittingAtAnyFrameOfTheDealWithEveryCardInFlightIsClean) {
    // The deal sends every card flying at once: dozens of nodes run actions when the window
    // closes, and the table's leaving saves the game.
    for (int frame = 0; frame <= 120; frame += 4) {
        director->runWithScene(stage::Scene::create());
        ASSERT_NE(open(false), nullptr);
        frames(frame);
        director->reset();
        stage::ReleasePool::getInstance().drain();
        gameScene = nullptr;
        EXPECT_EQ(director->getRunningScene(), nullptr);
    }
}

} // namespace
} // namespace drel
