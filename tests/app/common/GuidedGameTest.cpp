/*
 * Plays the guided game at the real table in each language, and checks that its notes are complete
 * and that it leaves the chips and the saved game alone. The fixture asks for a guided game before
 * opening the table, remembers each seat's money once all are seated, and gathers the notes shown
 * from frame to frame. The tests then play to the end with the autoplayer, or leave midway by key
 * or button, and compare the money with what was remembered. A separate test covers the fixed deal
 * without a table.
 */
#include "Classes/common/GuidedGame.hpp"

#include "Classes/interfaces/game-scene/TableCoach.hpp"
#include "Classes/interfaces/game-scene/TableKeyboard.hpp"
#include "platform/stage/Label.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;
using Code = stage::EventKeyboard::KeyCode;

// Differs from the 50,000 chips a new save starts with, so money reset to the default would be
// noticed.
constexpr long long kMoney = 123456;

// The guided game at the real table, in each language.
class GuidedGameTest : public testing::TableFixture,
                       public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        zo::set<keys::CurrentLanguage>(GetParam());
        for (unsigned seat = 0; seat < 4; ++seat) {
            zo::set<keys::Money>(kMoney + seat, seat);
        }
        // Must come before open(): the request is what makes the next table a guided one.
        GuidedGame::request();
        ASSERT_NE(open(false), nullptr);
        ASSERT_TRUE(gameScene->isGuided());
        // The computer seats sit down with money of their own, as at every new table.
        for (unsigned seat = 0; seat < 4; ++seat) {
            seated[seat] = zo::get<keys::Money>(seat);
        }
        EXPECT_EQ(seated[0], kMoney);
    }

    void TearDown() override {
        // The autoplayer was given the scene, so it goes before the table does.
        autoplayer.reset();
        TableFixture::TearDown();
        // Checked after the base teardown, when the table is gone.
        EXPECT_FALSE(GuidedGame::isRunning()) << "the guided game ends with its table";
    }

    // Notes replace one another during play, so they are picked up frame by frame; the set keeps
    // one copy of a note that stays up for many frames. There is no scene before the table opens.
    void onFrame() override {
        stage::Label* note = gameScene ? gameScene->getCoach()->getNote() : nullptr;
        if (note != nullptr && note->isVisible()) {
            notes.insert(note->getString());
        }
    }

    // Presses and releases the key, then gives the table 20 frames to react.
    void key(Code code) {
        director->handleKey(static_cast<int>(code), true);
        director->handleKey(static_cast<int>(code), false);
        frames(20);
    }

    void expectNoChipMoved() {
        for (unsigned seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(zo::get<keys::Money>(seat), seated[seat]) << "seat " << seat;
        }
        EXPECT_FALSE(zo::get<keys::CanContinueGame>()) << "the guided game is never saved";
    }

    // Waits for both the touch input and the prompt, so that a test does not act before the table
    // is ready for the person's move.
    bool humanPrompted() const {
        return human() && human()->isTouchEnabled() && !shownPrompt().empty();
    }
    std::string shownPrompt() const {
        return gameScene->getKeyboard() ? gameScene->getKeyboard()->shownPrompt() : "";
    }

    std::set<std::string> notes;
    std::array<long long, 4> seated{};
    std::unique_ptr<AutoPlayer> autoplayer;
};

TEST_P(GuidedGameTest, TheWholeGameIsGuidedAndEndsExplainedWithNoChipsMoved) {
    ASSERT_TRUE(GuidedGame::isRunning());
    AutoPlayer* player = nullptr;
    // The computer plays the person's seat through the same taps, as a person following the
    // notes would.
    ASSERT_TRUE(runUntil([this] { return humanPrompted(); }));
    ASSERT_EQ(state()->getPlayerState(0).getCardCollection(),
              GuidedGame::deal().getPlayerState(0).getCardCollection());
    // Created only after the hand was compared, so no card has been played by then.
    autoplayer = std::make_unique<AutoPlayer>(gameScene);
    player = autoplayer.get();
    // A tiny search keeps the test short; how well the seat plays does not matter here.
    rules::Parameter quick;
    quick.time = 5000;
    quick.threadCount = 1;
    quick.treeCount = 1;
    quick.iterationCount = 40;
    player->setSearchParameter(quick);
    // The condition also drives the player: each check advances it by one frame before looking for
    // the results.
    ASSERT_TRUE(runUntil([&] {
        player->update(kFrame);
        return resultsShown();
    }));
    // Gives the closing note time to appear, then gathers once more so that it is checked with the
    // others.
    frames(5);
    onFrame();
    ASSERT_GE(notes.size(), 3u);
    for (const std::string& note : notes) {
        EXPECT_EQ(note.find("{null}"), std::string::npos) << note;
        EXPECT_EQ(note.find("guided_"), std::string::npos) << note;
        EXPECT_EQ(note.find('%'), std::string::npos) << note;
    }
    // The end explains the result, and the way back leads to the lobby.
    EXPECT_EQ(gameScene->getCoach()->getNote()->getString(), GuidedGame::endNote(*state()));
    EXPECT_TRUE(gameScene->getGameOverButton()->isVisible());
    // A guided game has no next round, so the lobby is the one way on.
    EXPECT_FALSE(gameScene->getContinueButton()->isVisible());
    expectNoChipMoved();
    tapNode(gameScene->getGameOverButton());
    frames(5);
    EXPECT_EQ(homeOpened, 1);
}

TEST_P(GuidedGameTest, LeavingMidwayReturnsToTheLobbyWithTheChipsUnchanged) {
    ASSERT_TRUE(runUntil([this] { return humanPrompted(); }));
    // The card's sign is the same in both languages, so one check serves both.
    const std::string first = gameScene->getCoach()->getNote()->getString();
    EXPECT_NE(first.find("K♠"), std::string::npos) << first;
    // The discard the note asks for, by the keys.
    for (Code code : gameScene->getKeyboard()->keysToToggle(rules::Card(12u * 4u))) {
        key(code);
    }
    // The keys above select card 12 × 4 + 0 = 48, the K♠ of the note; Enter then discards it.
    key(Code::KEY_ENTER);
    EXPECT_TRUE(state()->getPlayerState(0).getPlayedCollection().size() == 1u);
    // The other seats move first, so this waits for the person's second turn and its note.
    ASSERT_TRUE(runUntil([this] { return humanPrompted(); }));
    EXPECT_FALSE(gameScene->getCoach()->getNote()->getString().empty());
    pressBack();
    frames(5);
    EXPECT_EQ(homeOpened, 1);
    // The money is compared after the table has closed, so a charge made on leaving would be
    // caught too.
    leave();
    expectNoChipMoved();
}

TEST_P(GuidedGameTest, TheBackButtonLeavesByMouseToo) {
    ASSERT_TRUE(runUntil([this] { return humanPrompted(); }));
    stage::Node* topLeft = gameScene->getChildByName("topLeftNode");
    ASSERT_NE(topLeft, nullptr);
    stage::ui::Button* back = nullptr;
    // The back button is the first button of the top left, before the rules and log buttons.
    for (stage::Node* child : topLeft->getChildren()) {
        // The test on back keeps the first button found and passes over the later ones.
        if (auto* button = dynamic_cast<stage::ui::Button*>(child); button && !back) {
            back = button;
        }
    }
    ASSERT_NE(back, nullptr);
    tapNode(back);
    frames(5);
    EXPECT_EQ(homeOpened, 1);
    leave();
    expectNoChipMoved();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GuidedGameTest,
                         ::testing::Values(Language::English, Language::Vietnamese),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // letters, digits and underscores but no spaces.
                             return info.param == Language::English ? "English" : "Vietnamese";
                         });

TEST(GuidedGameDeal, IsFixedAndNoSeatWinsAtOnce) {
    const rules::State deal = GuidedGame::deal();
    // Each call builds the deal anew, so equality shows that no chance enters it.
    EXPECT_TRUE(deal == GuidedGame::deal());
    // Seat 0 holds the extra card and so opens with a discard. With 15 left in the deck, 37 of 52
    // cards are dealt, which fits 10 + 3 × 9.
    EXPECT_EQ(deal.getPlayerState(0).getCardCollection().getSize(), 10u);
    EXPECT_EQ(deal.getDeckCollection().size(), 15u);
    EXPECT_FALSE(deal.isOver());
    EXPECT_EQ(deal.getNextPlayerIndex(), 0);
}

} // namespace
} // namespace drel
