#include "Classes/interfaces/game-scene/TableKeyboard.hpp"
#include "tests/app/RecordingNavigation.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

// The table made with a context whose navigation is a stand-in: the bet button and the back key,
// pressed as a player presses them, lead out through that navigation.
class TableWaysOutTest : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        recording = std::make_shared<testing::RecordingNavigation>();
        context->navigation = recording;
    }

    void press(stage::EventKeyboard::KeyCode code) {
        director->handleKey(static_cast<int>(code), true);
        director->handleKey(static_cast<int>(code), false);
        frames(2);
    }

    std::shared_ptr<testing::RecordingNavigation> recording;
};

TEST_F(TableWaysOutTest, TheBetButtonAndTheBackKeyGoThroughTheGivenNavigation) {
    ASSERT_NE(open(false), nullptr);
    ASSERT_TRUE(runUntil([&] { return human() && human()->isTouchEnabled(); }));
    tapNode(gameScene->getBettingButton());
    frames(2);
    press(stage::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(recording->asked, (std::vector<std::string>{"betting table", "home"}));
    EXPECT_EQ(homeOpened, 0) << "the fixture's own navigation was not asked";
}

// The keys of --table-keys come with the context: pressed once, at the human's first prompt.
TEST_F(TableWaysOutTest, TheKeysOfTheContextArePressedAtTheFirstPrompt) {
    context->options.tableKeys = "play:right";
    ASSERT_NE(open(false), nullptr);
    ASSERT_TRUE(runUntil([&] { return gameScene->getKeyboard()->hasRunKeyScript(); }));
    EXPECT_EQ(gameScene->getKeyboard()->shownPrompt(), "play");
}

TEST_F(TableWaysOutTest, WithoutKeysNoneArePressed) {
    ASSERT_NE(open(false), nullptr);
    ASSERT_TRUE(runUntil([&] { return human() && human()->isTouchEnabled(); }));
    frames(30);
    EXPECT_FALSE(gameScene->getKeyboard()->hasRunKeyScript());
}


// The guided game opened from a table fades from one table to the next: the table that leaves
// must neither read the new table's game nor take its controller away when it goes.
class TableToTableTest : public testing::TableFixture {};

TEST_F(TableToTableTest, TheGuidedGameOpenedFromATableDealsWithoutAnErrorLine) {
    ASSERT_NE(open(false), nullptr);
    ASSERT_TRUE(runUntil([&] { return human() && human()->isTouchEnabled(); }));
    ASSERT_TRUE(context->navigation->openGuidedGame());
    gameScene = nullptr; // the old table goes with the fade
    frames(120);
    stage::Node* root = director->getRunningScene();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->getChildren().empty());
    gameScene = dynamic_cast<GameScene*>(root->getChildren().front());
    ASSERT_NE(gameScene, nullptr) << "the guided table is not on the stage";
    EXPECT_TRUE(runUntil([&] { return state() != nullptr && human() && human()->isTouchEnabled(); }))
        << "the guided table never dealt to the human";
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
}

} // namespace
} // namespace drel
