/*
 * Drives the card table through its keyboard control and checks the results on the scene, the
 * focus ring and the saved statistics. A scripted player turns visible buttons and playable cards
 * into key codes, and one test sends these through the director to the scene's own keyboard until
 * two games are over. The other table tests press keys on a separate TableKeyboard that the
 * fixture builds with a hint search held behind a gate. That keyboard is updated from onFrame(),
 * so a test that advances frames by itself has to call it too. The last tests check key script
 * parsing and legend wrapping without a table.
 */
#include "Classes/interfaces/game-scene/TableKeyboard.hpp"
#include "Classes/common/FocusRing.hpp"
#include "Classes/common/GameStatistics.hpp"
#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"
#include "control/drel/command/Commands.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <future>
#include <memory>
#include <thread>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;
using Code = stage::EventKeyboard::KeyCode;

// A person who never touches the mouse: every few frames it looks at the offered buttons and
// presses keys for them, or walks the focus ring to a card and lifts it.
class KeyboardHuman {
  public:
    // Counted in calls of act(): after keys were sent, five calls do nothing and the sixth looks
    // at the table again.
    static constexpr int kFramesBetweenKeys = 6;

    explicit KeyboardHuman(TableKeyboard& keys, std::function<void(Code)> press)
        : keys_(keys), press_(std::move(press)) {}

    // Returns true only when keys were sent. Otherwise since_ keeps its value, so the next call
    // looks again at once instead of waiting another six.
    bool act(UserPlayer* hand, GameScene* scene) {
        if (++since_ < kFramesBetweenKeys) {
            return false;
        }
        // Looked at before the hand, as the results can be showing while the hand is missing or
        // takes no touches.
        if (scene->getContinueButton()->isVisible()) {
            return send(keys_.keysToPress(scene->getContinueButton()));
        }
        if (hand == nullptr || !hand->isTouchEnabled()) {
            return false;
        }
        // An empty key list makes send() return false, so drawing is tried only when the capture
        // button yields no keys.
        if (send(keys_.keysToPress(hand->getCaptureButton())) ||
            send(keys_.keysToPress(hand->getDrawButton()))) {
            return true;
        }
        // With no keys for the play button a card is lifted first; the discard itself follows in a
        // later round.
        if (hand->getPlayButton()->isVisible()) {
            return send(keys_.keysToPress(hand->getPlayButton())) || liftPlayable(hand);
        }
        // The first visible button settles the round. When it yields no keys, one selected card is
        // lowered instead, and the button gets another try later.
        for (stage::ui::Button* button : {hand->getShowButton(), hand->getConsignButton()}) {
            if (button->isVisible()) {
                return send(keys_.keysToPress(button)) || lowerSelected(hand);
            }
        }
        return false;
    }

    int keysSent = 0;

  private:
    // Presses the whole list within one call, and restarts the pause only if there was something
    // to press.
    bool send(const std::vector<Code>& keys) {
        if (keys.empty()) {
            return false;
        }
        for (Code code : keys) {
            press_(code);
            ++keysSent;
        }
        since_ = 0;
        return true;
    }

    // Takes the first card in hand order that the controller would accept as a discard, and sends
    // nothing if it accepts none.
    bool liftPlayable(UserPlayer* hand) {
        for (CardSprite* card : hand->getHoldingCollection()->getCardSprites()) {
            if (tableController()->canProcessCommand(rules::command::Play(*card->getCard()))) {
                return send(keys_.keysToToggle(*card->getCard()));
            }
        }
        return false;
    }

    // Lowers one card per round; with three selected, it takes three rounds until none is left.
    bool lowerSelected(UserPlayer* hand) {
        for (CardSprite* card : hand->getHoldingCollection()->getCardSprites()) {
            if (hand->isSelected(card)) {
                return send(keys_.keysToToggle(*card->getCard()));
            }
        }
        return false;
    }

    // Held by reference, so the keyboard has to outlive this player.
    TableKeyboard& keys_;
    std::function<void(Code)> press_;
    int since_ = 0;
};

// The keyboard here is a second one on the same scene, apart from the one that
// gameScene->getKeyboard() returns.
class TableKeyboardTest : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        zo::set<keys::CurrentLanguage>(Language::English);
        // A failure here ends SetUp with the keyboard still null; TearDown runs all the same and
        // copes with that.
        ASSERT_NE(open(false), nullptr);
        // The hint's search waits for the test to open the gate, so "while thinking" is certain.
        std::shared_future<void> gate = hintGate.get_future().share();
        // The shared future is captured by value, which keeps the function copyable. Once the gate
        // has been opened, waiting returns at once, so later hints are not held up.
        keyboard = std::make_unique<TableKeyboard>(gameScene, [gate](rules::State position) {
            gate.wait();
            return quickHint()(std::move(position));
        });
    }
    // The gate opens first, or a search still waiting there could never end. The keyboard goes
    // before the base class leaves the scene it was built on.
    void TearDown() override {
        openGate();
        keyboard.reset();
        TableFixture::TearDown();
    }

    static HintAdvisor::Work quickHint() {
        return rules::makeLevelSearchFunction(
            HintAdvisor::kStrongestLevel, rules::Parameter::forBudget(HintAdvisor::kBudget), 40);
    }

    // runUntil() calls this after each frame, but frames() does not.
    void onFrame() override { keyboard->update(); }

    // Setting a promise twice throws, and both a test and TearDown may call this; the flag makes
    // the second call do nothing.
    void openGate() {
        if (!gateOpen) {
            hintGate.set_value();
            gateOpen = true;
        }
    }
    bool gateOpen = false;

    void press(Code code) { keyboard->handle(code); }

    // A touchable hand alone does not prove that a move is asked for, as it stays touchable
    // between turns; the play button has to show as well.
    bool playPrompted() const {
        return human() != nullptr && human()->isTouchEnabled() &&
               human()->getPlayButton()->isVisible();
    }

    std::promise<void> hintGate;
    std::unique_ptr<TableKeyboard> keyboard;
};

TEST_F(TableKeyboardTest, WholeGamesArePlayedWithTheKeysAlone) {
    // The table's own keyboard, reached by key events as the desktop shell sends them.
    TableKeyboard* tableKeys = gameScene->getKeyboard();
    ASSERT_NE(tableKeys, nullptr);
    // Each code goes down and up again before the next one, so no key is held across two presses.
    KeyboardHuman person(*tableKeys, [this](Code code) {
        director->handleKey(static_cast<int>(code), true);
        director->handleKey(static_cast<int>(code), false);
    });
    ASSERT_TRUE(playGames(2, [&] { person.act(human(), gameScene); }))
        << "the games did not end by keys";
    // Guards against games that end while the keys did next to nothing.
    EXPECT_GT(person.keysSent, 20);
    // Both games are in the record, once each.
    EXPECT_EQ(GameStatistics::load().gamesPlayed(), 2);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TableKeyboardTest, TheRingFollowsTheArrowsAndSpaceLiftsTheFocusedCard) {
    ASSERT_TRUE(runUntil([&] { return playPrompted(); }));
    press(Code::KEY_RIGHT_ARROW);
    CardSprite* first = keyboard->getFocusedSprite();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(FocusRing::has(first));
    // A second step has to move the ring, not add another: the first card loses it as the next one
    // gains it.
    press(Code::KEY_RIGHT_ARROW);
    CardSprite* second = keyboard->getFocusedSprite();
    EXPECT_NE(second, first);
    EXPECT_FALSE(FocusRing::has(first));
    EXPECT_TRUE(FocusRing::has(second));
    press(Code::KEY_SPACE);
    EXPECT_TRUE(human()->isSelected(second));
    press(Code::KEY_UP_ARROW);
    EXPECT_FALSE(human()->isSelected(second));

    press(Code::KEY_F1);
    ASSERT_NE(keyboard->getLegend(), nullptr);
    EXPECT_TRUE(keyboard->getLegend()->isVisible());
    // Every key the table takes, Tab too.
    for (const char* key : {"Enter", "Tab", "Space", "Esc", "F1", "←/→"}) {
        EXPECT_NE(keyboard->getLegend()->getString().find(key), std::string::npos) << key;
    }
    // Clear of the stock: its anchor lies outside the legend's panel.
    CardDeck* deck = table()->getCardDeck();
    // The stock's origin is brought into the scene's coordinates to be compared with the legend's
    // box.
    const stage::Vec2 stock = gameScene->convertToNodeSpace(deck->convertToWorldSpace({0, 0}));
    stage::Rect panel = keyboard->getLegend()->getBoundingBox();
    // Grows the box by 32 on each side: a box of 200 by 50 at (100, 40) becomes 264 by 114 at (68,
    // 8).
    panel.origin = panel.origin - stage::Vec2(8 + 24, 8 + 24);
    panel.size = stage::Size(panel.size.width + 2 * (8 + 24), panel.size.height + 2 * (8 + 24));
    EXPECT_FALSE(panel.containsPoint(stock)) << "the legend hides the stock";
    // Wrapped inside the window, not one line running off both sides.
    const stage::Rect box = keyboard->getLegend()->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), gameScene->getContentSize().width);
    press(Code::KEY_F1);
    EXPECT_FALSE(keyboard->getLegend()->isVisible());
}

TEST_F(TableKeyboardTest, AHintLiftsTheAdvisedMoveAndEnterMakesIt) {
    keyboard->attachHintButton();
    ASSERT_TRUE(runUntil([&] { return playPrompted(); }));
    ASSERT_NE(keyboard->getHintButton(), nullptr);
    EXPECT_TRUE(ButtonFocus::isUsable(keyboard->getHintButton()));
    press(Code::KEY_RIGHT_ARROW); // the hand's ring shows
    ASSERT_NE(keyboard->getFocusedSprite(), nullptr);
    // A copy, because the live state moves on; the advice is checked against the position in which
    // it was asked for.
    const rules::State before = *state();
    tapNode(keyboard->getHintButton());
    // Certain only because the gate is still closed.
    EXPECT_TRUE(keyboard->isThinking());
    press(Code::KEY_H);
    EXPECT_FALSE(keyboard->requestHint()) << "a second request while thinking does nothing";
    // The table keeps running while the search thinks.
    frames(3);
    onFrame();
    EXPECT_EQ(human()->getSelectedCards().getSize(), 0u);
    openGate();
    // The gate must be open by now, since only the end of the search ends this loop. The lifted
    // card is looked for after one more frame and update.
    while (keyboard->isThinking()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    frames(1);
    onFrame();
    const rules::CardCollection lifted = human()->getSelectedCards();
    ASSERT_EQ(lifted.getSize(), 1u);
    EXPECT_TRUE(before.offers(rules::Action::createPlayAction(*lifted.begin())));
    EXPECT_TRUE(FocusRing::has(human()->getPlayButton()));
    int rings = 0;
    for (CardSprite* sprite : human()->getHoldingCollection()->getCardSprites()) {
        // A bool adds 0 or 1, so the sum is the number of cards wearing a ring.
        rings += FocusRing::has(sprite);
    }
    EXPECT_EQ(rings, 0) << "after a hint only the advised button wears a ring";
    const std::size_t handBefore = human()->getHoldingCollection()->getCardSprites().size();
    press(Code::KEY_ENTER);
    frames(5);
    EXPECT_LT(human()->getHoldingCollection()->getCardSprites().size(), handBefore);
}

TEST_F(TableKeyboardTest, TheHintButtonShowsOnlyWhileTheHumanIsAskedToMove) {
    keyboard->attachHintButton();
    ASSERT_TRUE(runUntil([&] { return playPrompted(); }));
    EXPECT_TRUE(keyboard->getHintButton()->isVisible());
    EXPECT_EQ(keyboard->shownPrompt(), "play");
    // The human discards; the next seat thinks.
    for (CardSprite* card : human()->getHoldingCollection()->getCardSprites()) {
        if (tableController()->canProcessCommand(rules::command::Play(*card->getCard()))) {
            // One accepted card is enough: its keys lift it, the loop stops, and Enter then
            // discards it.
            for (Code code : keyboard->keysToToggle(*card->getCard())) {
                press(code);
            }
            break;
        }
    }
    press(Code::KEY_ENTER);
    // Seat 0 is the human, so any other index means that the turn has passed on.
    ASSERT_TRUE(runUntil([&] { return state()->getNextPlayerIndex() != 0; }));
    frames(2);
    onFrame();
    EXPECT_EQ(keyboard->shownPrompt(), "");
    EXPECT_TRUE(human()->isTouchEnabled()) << "the hand stays touchable between turns";
    EXPECT_FALSE(keyboard->getHintButton()->isVisible());
    EXPECT_FALSE(keyboard->requestHint());
}

} // namespace
} // namespace drel

namespace drel {
namespace {

TEST(TableKeyScriptTest, APromptNamedFirstIsWaitedFor) {
    using Code = stage::EventKeyboard::KeyCode;
    struct Row {
        const char* text;
        const char* prompt;
        std::vector<Code> keys;
    };
    // A known prompt may stand without keys, as in "consign:". An unknown word before the colon
    // gives neither prompt nor keys, so "later:h" loses its h too.
    const Row rows[] = {
        {"show:h", "show", {Code::KEY_H}},
        {"play:right,space", "play", {Code::KEY_RIGHT_ARROW, Code::KEY_SPACE}},
        {"draw:d", "draw", {Code::KEY_D}},
        {"consign:", "consign", {}},
        {"right,h", "", {Code::KEY_RIGHT_ARROW, Code::KEY_H}},
        {"later:h", "", {}},
    };
    for (const Row& row : rows) {
        const TableKeyboard::KeyScript script = TableKeyboard::readKeyScript(row.text);
        EXPECT_EQ(script.prompt, row.prompt) << row.text;
        EXPECT_EQ(script.keys, row.keys) << row.text;
    }
}

TEST(TableKeyLegendTest, ItemsKeepTogetherWhenTheLegendWraps) {
    // Spaces inside an item and before the dot become no-break spaces; the plain space after the
    // dot stays as the one place to wrap. "Esc go back ·" thus moves to a new line as a whole.
    EXPECT_EQ(TableKeyboard::unbrokenItems("D draw \u00b7 Esc go back \u00b7 F1"),
              "D\u00a0draw\u00a0\u00b7 Esc\u00a0go\u00a0back\u00a0\u00b7 F1");
    EXPECT_EQ(TableKeyboard::unbrokenItems(""), "");
}

// Repeated names are kept, while unknown and empty ones drop out: the seven entries here give five
// keys.
TEST(TableKeyScriptTest, NamesBecomeKeysAndUnknownNamesAreSkipped) {
    using Code = stage::EventKeyboard::KeyCode;
    EXPECT_EQ(TableKeyboard::parseKeyScript("right,right,space,h,bogus,,f1"),
              (std::vector<Code>{Code::KEY_RIGHT_ARROW, Code::KEY_RIGHT_ARROW, Code::KEY_SPACE,
                                 Code::KEY_H, Code::KEY_F1}));
    EXPECT_TRUE(TableKeyboard::parseKeyScript("").empty());
}

} // namespace
} // namespace drel
