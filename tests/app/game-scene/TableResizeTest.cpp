/*
 * Checks that resizing an open table puts its pieces where a table opened at that size has them.
 * Each case plays the same seeded deal twice, once resized at the first play prompt and once
 * opened at the final size, and compares two maps of named positions.
 */
#include "Classes/interfaces/game-scene/ResultsPanel.hpp"
#include "Classes/interfaces/game-scene/TableKeyboard.hpp"
#include "Classes/interfaces/game-scene/nodes/StatusLine.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <map>
#include <string>

namespace drel {
namespace {

// Where the table's pieces are on screen, by name, in design units.
using Places = std::map<std::string, stage::Vec2>;

class TableResizeTest : public testing::TableFixture {
  protected:
    Places places() {
        Places out;
        // Leaves out a piece that is null or has no parent, so one present in only one of the two
        // runs shows up as a difference in the maps. World coordinates make positions comparable
        // whatever node holds the piece.
        auto note = [&out](const std::string& name, const stage::Node* node) {
            if (node != nullptr && node->getParent() != nullptr) {
                out[name] = node->getParent()->convertToWorldSpace(node->getPosition());
            }
        };
        UserPlayer* seat = human();
        note("play", seat->getPlayButton());
        note("draw", seat->getDrawButton());
        note("take", seat->getCaptureButton());
        note("sort", seat->getSortButton());
        note("hint", gameScene->getKeyboard()->getHintButton());
        note("status", gameScene->getStatusLine());
        note("results", gameScene->getResultsPanel());
        note("continue", gameScene->getContinueButton());
        for (CardPlayer* other : table()->getPlayers()) {
            const std::string index = std::to_string(other->getPlayerIndex());
            note("avatar" + index, other->getAvatar());
            note("meld" + index, other->getMeldSlot(0));
        }
        // Where each card rests in the fan (its own lift and bounce aside).
        CardSpriteCollection* fan = seat->getHoldingCollection();
        for (CardSprite* card : fan->getCardSprites()) {
            note("card" + std::to_string(card->getCard()->getValue()), fan->getCardWrapper(card));
        }
        return out;
    }

    Places openAtPlayPrompt(stage::Size frame, stage::Size resizedTo) {
        // The size must be set before the table opens, since the first layout is made for it.
        director->setFrameSize(frame);
        // The same deal and the same opponents every time.
        engine_kiro::core::RandomSeed::seed(7);
        // The card names in the map come from card values, so both runs need the same hand. The
        // rules and the stage have their own random source, and both are seeded.
        stage::RandomHelper::seed(7);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_NE(open(false), nullptr);
        EXPECT_TRUE(runUntil(
            [&] { return human()->isTouchEnabled() && human()->getPlayButton()->isVisible(); }));
        frames(60);
        if (resizedTo.width != frame.width || resizedTo.height != frame.height) {
            director->setFrameSize(resizedTo);
            frames(30);
        }
        // Read before leave(), while the nodes still belong to an open table.
        Places out = places();
        leave();
        return out;
    }
};

struct ResizeCase {
    stage::Size from;
    stage::Size to;
};

TEST_F(TableResizeTest, AResizedTableIsLaidOutAsAFreshOneAtThatSize) {
    // As the game sets it up: narrower than 4:3 grows taller.
    director->setNarrowestAspectRatio(4.0f / 3.0f);
    // 640 by 960 has a ratio of about 0.67, below 4:3, so the last case also goes through the rule
    // for narrow screens.
    const ResizeCase cases[] = {
        {{800, 600}, {2560, 1080}}, {{2560, 1080}, {800, 600}}, {{1280, 720}, {640, 960}}};
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.from.width)) + " to " + std::to_string(int(c.to.width)));
        const Places resized = openAtPlayPrompt(c.from, c.to);
        const Places fresh = openAtPlayPrompt(c.to, c.to);
        // Equal sizes, together with finding each fresh name among the resized ones, mean that
        // both maps hold the same names.
        ASSERT_EQ(resized.size(), fresh.size());
        for (const auto& [name, place] : fresh) {
            ASSERT_TRUE(resized.count(name)) << name;
            EXPECT_TRUE(resized.at(name).equals(place, 0.5f))
                << name << ": (" << resized.at(name).x << ", " << resized.at(name).y
                << ") after the resize, (" << place.x << ", " << place.y << ") fresh";
        }
    }
    director->setNarrowestAspectRatio(0);
    director->setFrameSize({960, 640});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace drel
