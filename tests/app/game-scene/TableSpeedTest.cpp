/*
 * Checks the speed setting and the four-colour card faces on a real table. Speed is measured in
 * the fixture's frames from opening to the running game, so the result does not depend on how fast
 * the machine is.
 */
#include "Classes/common/TablePace.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <cstdlib>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;

class TableSpeedTest : public testing::TableFixture {
  protected:
    // Frames from opening the table until the deal has ended and the game runs.
    int framesToDeal(TableSpeed speed) {
        // Set before opening, so that the whole deal runs at this speed.
        TablePace::set(speed);
        const long long start = frameCount;
        EXPECT_NE(open(false), nullptr);
        EXPECT_TRUE(runUntil([&] { return gameScene->hasStarted() && gameScene->isUpdating(); }));
        const int frames = static_cast<int>(frameCount - start);
        // Closes the table, so the next measurement starts with a new one.
        leave();
        return frames;
    }
};

TEST_F(TableSpeedTest, AFasterSpeedShortensTheDeal) {
    const int normal = framesToDeal(TableSpeed::Normal);
    const int fast = framesToDeal(TableSpeed::Fast);
    const int instant = framesToDeal(TableSpeed::Instant);
    EXPECT_LT(fast, normal);
    EXPECT_LT(instant, fast);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TableSpeedTest, TheFourColourFacesArePresentForAllFiftyTwoCards) {
    for (unsigned value = 0; value < 52; ++value) {
        const std::string name = CardSprite::faceFrameName(2, rules::Card(value));
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(name.rfind("four-colour-icon-", 0), 0u) << name;
        EXPECT_NE(stage::SpriteFrameCache::getInstance().getSpriteFrameByName(name), nullptr)
            << name;
    }
    // The table deals in the four-colour style without a missing picture.
    zo::set<keys::CardFaceStyle>(2u);
    ASSERT_NE(open(false), nullptr);
    ASSERT_TRUE(runUntil([&] { return gameScene->hasStarted(); }));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TableSpeedTest, TheFacesOptionOpensTheTableInThatStyle) {
    // The option goes into the context before the table opens. Opening then writes it to the
    // stored face style, which the next check reads.
    context->options.faces = 2u;
    const bool opened = open(false) != nullptr;
    ASSERT_TRUE(opened);
    EXPECT_EQ(zo::get<keys::CardFaceStyle>(), 2u);
    ASSERT_TRUE(runUntil([&] { return human()->isTouchEnabled(); }));
    frames(60);
    // The hand is looked at only after the prompt and 60 more frames, when its cards are expected
    // to show their faces.
    const auto& hand = human()->getHoldingCollection()->getCardSprites();
    ASSERT_FALSE(hand.empty());
    for (CardSprite* card : hand) {
        EXPECT_EQ(card->getFrameName().rfind("four-colour-icon-", 0), 0u) << card->getFrameName();
    }
}

} // namespace
} // namespace drel
