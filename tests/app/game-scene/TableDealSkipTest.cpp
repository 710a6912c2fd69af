#include "Classes/common/GameStatistics.hpp"
#include "Classes/interfaces/game-scene/nodes/AiPlayer.hpp"
#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/NullAudioEngine.hpp"
#include "tests/app/game-scene/ScriptedHuman.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <cmath>
#include <sstream>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;
using Call = stage::NullAudioEngine::Call;
using Code = stage::EventKeyboard::KeyCode;

enum class DealEnd { LeftToRun, Tap, Key };

// One line per node of the scene: what it is, where, how it shows; cards with their card.
void describe(stage::Node* node, int depth, std::ostringstream& out) {
    const auto rounded = [](float value) { return std::lround(value * 100.0f); };
    out << std::string(std::size_t(depth), ' ') << node->getName() << " z" << node->getLocalZOrder()
        << " v" << node->isVisible() << " p" << rounded(node->getPositionX()) << ","
        << rounded(node->getPositionY()) << " r" << rounded(node->getRotation()) << " s"
        << rounded(node->getScaleX()) << " o" << int(node->getOpacity()) << " t" << node->getTag()
        << " a" << node->getNumberOfRunningActions();
    if (auto* card = dynamic_cast<CardSprite*>(node)) {
        out << " card" << (card->getCard() ? int(card->getCard()->getValue()) : -1) << " "
            << card->getFrameName();
    }
    if (auto* label = dynamic_cast<stage::Label*>(node)) {
        out << " '" << label->getString() << "'";
    }
    out << "\n";
    for (stage::Node* child : node->getProtectedChildren()) {
        describe(child, depth + 1, out);
    }
    for (stage::Node* child : node->getChildren()) {
        describe(child, depth + 1, out);
    }
}

class TableDealSkipTest : public testing::TableFixture {
  protected:
    // Frames after the deal's end until the human's first prompt has come and the dealt hand has
    // settled and sorted itself.
    static constexpr int kSettleFrames = 90;

    void SetUp() override {
        TableFixture::SetUp();
        auto recorder = std::make_unique<stage::NullAudioEngine>();
        audio = recorder.get();
        stage::AudioEngine::setInstance(std::move(recorder));
        navigation->betting = [this](bool) { ++bettingOpened; };
    }

    void TearDown() override {
        TableFixture::TearDown();
        stage::AudioEngine::setInstance(nullptr);
    }

    void pressKey(Code code) {
        director->handleKey(static_cast<int>(code), true);
        director->handleKey(static_cast<int>(code), false);
    }

    // A fresh table on the same seeded deal; some cards have landed, others are in the air.
    void openMidDeal() {
        engine_kiro::core::RandomSeed::seed(7);
        stage::RandomHelper::seed(7);
        ASSERT_NE(open(false), nullptr);
        ASSERT_TRUE(table()->isDealing());
        frames(12);
        ASSERT_TRUE(table()->isDealing());
        ASSERT_GT(cardsInFlight(), 0);
        ASSERT_FALSE(gameScene->isUpdating());
    }

    // The deal ends as asked; then the table runs until the hand has settled.
    void endDeal(DealEnd how) {
        switch (how) {
        case DealEnd::LeftToRun:
            break;
        case DealEnd::Tap:
            // On the betting button, which shows during the deal: the tap ends the deal only.
            tapNode(gameScene->getBettingButton());
            EXPECT_FALSE(table()->isDealing()) << "a tap ends the deal at once";
            break;
        case DealEnd::Key:
            pressKey(Code::KEY_ENTER);
            EXPECT_FALSE(table()->isDealing()) << "a key ends the deal at once";
            break;
        }
        ASSERT_TRUE(runUntil([&] { return gameScene->isUpdating(); }));
        EXPECT_EQ(cardsInFlight(), 0) << "every card has landed when the deal ends";
        EXPECT_TRUE(table()->getCardDeck()->isVisible());
        frames(kSettleFrames);
    }

    // The deal's cards fly as children of the table itself.
    int cardsInFlight() const {
        int count = 0;
        for (stage::Node* child : table()->getChildren()) {
            count += dynamic_cast<CardSprite*>(child) != nullptr;
        }
        return count;
    }

    std::string sceneState() const {
        std::ostringstream out;
        describe(gameScene, 0, out);
        return out.str();
    }

    int effectsPlayed(const std::string& file) const {
        int count = 0;
        for (const auto& request : audio->requestsOf(Call::PlayEffect)) {
            count += request.file == file;
        }
        return count;
    }

    // The table shows what the rules hold: the human's hand, the computer hands, the stock.
    std::string mismatch() const {
        rules::State const* game = state();
        if (game == nullptr) {
            return "no game";
        }
        rules::CardCollection hand;
        for (CardSprite* sprite : human()->getHoldingCollection()->getCardSprites()) {
            hand.add(*sprite->getCard());
        }
        if (hand != game->getPlayerState(0).getCardCollection()) {
            return "the human's hand differs";
        }
        for (unsigned seat = 1; seat < 4; ++seat) {
            auto* player = dynamic_cast<AiPlayer*>(table()->getPlayer(seat));
            if (player->getHoldingCollection()->getCardSprites().size() !=
                game->getPlayerState(seat).getCardCollection().getSize()) {
                return "the hand of seat " + std::to_string(seat) + " differs";
            }
        }
        if (table()->getCardDeck()->getCounterLabel()->getString() !=
            std::to_string(game->getDeckCollection().size())) {
            return "the stock differs";
        }
        return {};
    }

    stage::NullAudioEngine* audio = nullptr;
    int bettingOpened = 0;
};

TEST_F(TableDealSkipTest, ADealSkippedByATapOrAKeyEndsAsADealLeftToRun) {
    std::string expected;
    for (DealEnd how : {DealEnd::LeftToRun, DealEnd::Tap, DealEnd::Key}) {
        SCOPED_TRACE(how == DealEnd::LeftToRun ? "left to run"
                     : how == DealEnd::Tap     ? "tap"
                                               : "key");
        audio->clearRequests();
        openMidDeal();
        endDeal(how);
        ASSERT_TRUE(human()->isTouchEnabled()) << "the human is asked to play first";
        EXPECT_EQ(mismatch(), "");
        EXPECT_EQ(effectsPlayed("chia_bai.mp3"), 1) << "the deal sounds once";
        EXPECT_EQ(effectsPlayed("button_click.mp3"), 0) << "no button heard the tap";
        EXPECT_EQ(human()->getSelectedCards().getSize(), 0u);
        const std::string now = sceneState();
        if (how == DealEnd::LeftToRun) {
            expected = now;
        } else {
            EXPECT_EQ(now, expected);
            EXPECT_FALSE(audio->requestsOf(Call::StopAllEffects).empty())
                << "the deal sound stops with the skipped deal";
        }
        leave();
    }
    EXPECT_EQ(bettingOpened, 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TableDealSkipTest, ATapDuringTheSkipLiftsNoCardAndTheGamesPlayOn) {
    // Where a card of the dealt hand lies once the deal has ended.
    openMidDeal();
    endDeal(DealEnd::LeftToRun);
    const auto& sprites = human()->getHoldingCollection()->getCardSprites();
    ASSERT_FALSE(sprites.empty());
    const stage::Vec2 cardSpot = AutoPlayer::centreOf(sprites[sprites.size() / 2]);
    leave();

    openMidDeal();
    AutoPlayer::tapAt(cardSpot);
    EXPECT_FALSE(table()->isDealing());
    AutoPlayer::tapAt(cardSpot);
    frames(kSettleFrames);
    EXPECT_EQ(human()->getSelectedCards().getSize(), 0u) << "the tap went no further than the deal";
    EXPECT_EQ(effectsPlayed("button_click.mp3"), 0);

    // The game goes on as after any deal: to its end, then a next deal skipped by a key.
    testing::ScriptedHuman person([this] { return human(); });
    for (int game = 0; game < 2; ++game) {
        ASSERT_TRUE(runUntil([&] {
            if (resultsShown()) {
                return true;
            }
            if (human()->isTouchEnabled() && state()->getNextPlayerIndex() == 0) {
                person.act();
            }
            return false;
        })) << "game "
            << game << " did not end";
        if (game == 0) {
            now += 3;
            tapNode(gameScene->getContinueButton());
            ASSERT_TRUE(table()->isDealing());
            frames(3);
            pressKey(Code::KEY_D);
            EXPECT_FALSE(table()->isDealing());
            EXPECT_EQ(cardsInFlight(), 0);
            ASSERT_TRUE(runUntil([&] { return human()->isTouchEnabled() || resultsShown(); }));
            frames(kSettleFrames);
            EXPECT_EQ(human()->getSelectedCards().getSize(), 0u);
        }
    }
    EXPECT_EQ(GameStatistics::load().gamesPlayed(), 2);
    EXPECT_EQ(effectsPlayed("chia_bai.mp3"), 3) << "one sound for each of the three deals";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace drel
