/*
 * Plays games at the table scene with a scripted human and checks that the cards shown, the state
 * of the rules and the stored values agree. Tests set stored keys first, open the table, and step
 * frames until a condition holds, while listeners count the events that pass. Continuing a game
 * means leaving the scene, reloading the preferences and opening the table again. The clock is the
 * test's own: moving it forward is what lets a second press of the continue button count.
 */
#include "Classes/interfaces/game-scene/ResultsPanel.hpp"
#include "tests/app/game-scene/ScriptedHuman.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include "Classes/common/MoneyRules.hpp"
#include "Classes/common/PlayerProfile.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/components/SaveFileCodec.hpp"
#include "Classes/interfaces/game-scene/nodes/AiPlayer.hpp"
#include "Classes/interfaces/game-scene/nodes/AnChotNode.hpp"
#include "Classes/interfaces/game-scene/nodes/CardDeck.hpp"
#include "Classes/interfaces/game-scene/nodes/PlayedCollection.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "control/core/StateListenerList.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "rules/drel/StateListeners.hpp"
#include "tests/app/services/FakeAds.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace drel::testing {
namespace {

namespace rules = engine_kiro::drel;
using engine_kiro::drel::CardCollection;

// Reads in binary, so the bytes come back unchanged for the decoder; a file that cannot be opened
// gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gathers the sprites' cards into the type the rules use for a hand, so that the two can be
// compared directly. Each sprite must hold a card, since its pointer is followed unchecked.
CardCollection shownCards(CardSpriteCollection* fan) {
    CardCollection cards;
    for (CardSprite* sprite : fan->getCardSprites()) {
        cards.add(*sprite->getCard());
    }
    return cards;
}

// The rules keep a pile as PlayedCards; this brings it to the type that shownCards() returns.
CardCollection toCollection(rules::PlayedCards const& cards) {
    CardCollection collection;
    for (auto card : cards) {
        collection.add(card);
    }
    return collection;
}

// What a watcher of the event stream saw: the prompts of the human, money moved, banners.
struct Observer {
    // The listeners capture this, so an Observer has to stay where it was built. Tests create it
    // before open(), so that the first deal is counted too.
    explicit Observer() {
        list.addListener<rules::NextTurnPlayListener>(
            [this](unsigned p, CardCollection) { prompts[p == 0 ? 1 : 0]++; }, -1000);
        list.addListener<rules::NextTurnDrawListener>(
            [this](unsigned p, CardCollection, CardCollection) { prompts[p == 0 ? 2 : 0]++; },
            -1000);
        list.addListener<rules::NextTurnDrawOrCaptureListener>(
            [this](unsigned p, rules::Card, CardCollection, CardCollection) {
                prompts[p == 0 ? 3 : 0]++;
            },
            -1000);
        list.addListener<rules::NextTurnShowListener>(
            [this](unsigned p, CardCollection, CardCollection) { prompts[p == 0 ? 4 : 0]++; },
            -1000);
        list.addListener<rules::NextTurnConsignListener>(
            [this](unsigned p, CardCollection, rules::TableCombinations) {
                prompts[p == 0 ? 5 : 0]++;
            },
            -1000);
        list.addListener<rules::CardCapturedListener>(
            [this](unsigned, unsigned capturer, rules::Card, rules::PlayedCards, CardCollection) {
                // The comparison adds 1 for the human, seat 0, and 0 for the others.
                humanCaptures += capturer == 0;
            },
            -1000);
        list.addListener<rules::CardConsignedListener>(
            [this](unsigned consigner, unsigned, rules::Card, CardCollection) {
                humanConsigns += consigner == 0;
            },
            -1000);
        list.addListener<rules::DrelShownListener>(
            [this](unsigned p, CardCollection) { humanShows += p == 0; }, -1000);
        list.addListener<rules::PointsChangedListener>(
            [this](unsigned p, float points) { pointsThisGame[p] += points; }, -1000);
        list.addListener<rules::FinishedListener>([this](unsigned, rules::PlayerRanking, unsigned,
                                                         CardCollection,
                                                         rules::Combinations) { ++finished; },
                                                  -1000);
        list.addListener<rules::GameOverListener>([this] { ++gamesOver; }, -1000);
        list.addListener<rules::NewGameListener>(
            [this](unsigned, rules::Hands, rules::DeckCards) { ++newGames; }, -1000);
    }

    engine_kiro::core::StateListenerList list;
    // Slots 1 to 5 count the human's prompts: play, draw, draw or capture, show, consign. Slot 0
    // takes the prompts of the other three seats, whatever their kind.
    std::array<int, 6> prompts{};
    int humanCaptures = 0;
    int humanConsigns = 0;
    int humanShows = 0;
    // Goes up once for each seat's result, so a finished game adds 4 here and 1 to gamesOver.
    int finished = 0;
    int gamesOver = 0;
    int newGames = 0;
    // Adds up across games until a test clears it; a test that measures one game must clear it
    // before that game starts.
    std::array<float, 4> pointsThisGame{};
};

class GameSceneTest : public TableFixture {
  protected:
    // Looks the seat up through a function instead of holding a pointer: no table is open yet when
    // the fixture is built, and a test may leave one table and open another.
    ScriptedHuman person{[this] { return human(); }};

    // The table shows what the rules hold, whenever the human is asked to act (no card is in
    // flight then): the hand, every pile, every computer hand and the stock.
    std::string tableMismatch() const {
        // Returns the first difference found, or an empty string when the table agrees with the
        // rules. The caller can then print the answer as it is.
        rules::State const* game = state();
        if (game == nullptr || human() == nullptr) {
            return "no game";
        }
        rules::PlayerState const& me = game->getPlayerState(0);
        // The human's fan also shows the cards captured, which the rules keep in a collection of
        // their own, so the two are joined before comparing.
        if (shownCards(human()->getHoldingCollection()) !=
            (me.getCardCollection() | me.getCapturedCollection())) {
            return "the hand differs";
        }
        for (unsigned p = 0; p < 4; ++p) {
            if (shownCards(table()->getPlayedCollection()->getPile(p)) !=
                toCollection(game->getPlayerState(p).getPlayedCollection())) {
                return "pile " + std::to_string(p) + " differs";
            }
        }
        // Seats 1 to 3 must be AiPlayer nodes, as the cast is not checked. Their fans are compared
        // with the hand alone, without captured cards.
        for (unsigned p = 1; p < 4; ++p) {
            auto* seat = dynamic_cast<AiPlayer*>(table()->getPlayer(p));
            if (shownCards(seat->getHoldingCollection()) !=
                game->getPlayerState(p).getCardCollection()) {
                return "the hand of seat " + std::to_string(p) + " differs";
            }
        }
        if (table()->getCardDeck()->getCounterLabel()->getString() !=
            std::to_string(game->getDeckCollection().size())) {
            return "the stock counter differs";
        }
        return {};
    }

    // Describes a stuck game in one line. State, seat and controller may each be missing, and
    // their part is then left out; the scene itself must exist. Where two digits follow a name,
    // the first is visible and the second enabled: "play=10" is a play button that is shown but
    // cannot be pressed.
    std::string diagnose() const {
        std::string out;
        rules::State const* game = state();
        if (game) {
            out += " next=" + std::to_string(game->getNextPlayerIndex()) +
                   " over=" + std::to_string(game->isOver());
            out += " last=" + game->getLastAction().dump();
        }
        UserPlayer* s = human();
        if (s) {
            out += " play=" + std::to_string(s->getPlayButton()->isVisible()) +
                   std::to_string(s->getPlayButton()->isEnabled());
            out += " draw=" + std::to_string(s->getDrawButton()->isVisible());
            out += " cap=" + std::to_string(s->getCaptureButton()->isVisible());
            out += " show=" + std::to_string(s->getShowButton()->isVisible()) +
                   std::to_string(s->getShowButton()->isEnabled());
            out += " con=" + std::to_string(s->getConsignButton()->isVisible()) +
                   std::to_string(s->getConsignButton()->isEnabled());
            out += " touch=" + std::to_string(s->isTouchEnabled()) +
                   " taps=" + std::to_string(person.taps);
            out += " selected=" + engine_kiro::getDescription(s->getSelectedCards());
        }
        auto* c = tableController();
        if (c)
            out += " paused=" + std::to_string(c->isPaused()) +
                   " waiting=" + std::to_string(c->isWaiting());
        out += " updating=" + std::to_string(gameScene->isUpdating());
        return out;
    }

    // A prompt is recognised by its button: one of the five action buttons is visible. The sort
    // button does not count, and without a seat there is no prompt.
    bool humanPrompted() const {
        UserPlayer* seat = human();
        return seat != nullptr &&
               (seat->getPlayButton()->isVisible() || seat->getDrawButton()->isVisible() ||
                seat->getCaptureButton()->isVisible() || seat->getShowButton()->isVisible() ||
                seat->getConsignButton()->isVisible());
    }

    // Plays until the results show, checking the table at every prompt.
    void playToResults() {
        bool sorted = false;
        ASSERT_TRUE(runUntil([&] {
            // Comes before the prompt check, so play stops at the first frame with results. It
            // also means that a call made while old results are still up returns at once; callers
            // wait for them to go first.
            if (resultsShown()) {
                return true;
            }
            if (humanPrompted()) {
                const std::string mismatch = tableMismatch();
                // An EXPECT, so a mismatch is reported with its frame and the game plays on.
                EXPECT_EQ(mismatch, "") << "frame " << frameCount;
                // Sorting once, at the first prompt, lets the later checks run on a hand the
                // player has rearranged.
                if (!sorted) {
                    person.sortOnce();
                    sorted = true;
                }
                person.act();
            }
            return false;
        })) << "the game did not end"
            << diagnose();
    }

    void pressContinue() {
        // The button ignores a press within two seconds of the last one; three seconds put this
        // press past that.
        now += 3;
        tapNode(gameScene->getContinueButton());
    }
};

TEST_F(GameSceneTest, WholeGamesMoveMoneyExactlyAndKeepTheTableInStepWithTheRules) {
    Observer seen;
    ASSERT_NE(open(false), nullptr);
    const long long bet = MoneyRules::currentBet();
    constexpr int kGames = 8;
    for (int game = 0; game < kGames; ++game) {
        std::array<long long, 4> before{};
        for (unsigned p = 0; p < 4; ++p) {
            before[p] = zo::get<keys::Money>(p);
        }
        // Cleared before play, or the points of the previous game would count in this one's
        // expected money.
        seen.pointsThisGame = {};
        playToResults();
        for (unsigned p = 0; p < 4; ++p) {
            // The points are summed as floats and rounded once, then multiplied as integers. With
            // 1000 before, -3 points and a bet of 500, the sum is -500.
            long long expected = before[p] + std::llround(seen.pointsThisGame[p]) * bet;
            // Only the human's money stops at zero: the -500 above becomes 0 for seat 0, while a
            // computer seat is expected to hold -500.
            if (p == 0) {
                expected = std::max(0LL, expected);
            }
            EXPECT_EQ(zo::get<keys::Money>(p), expected) << "seat " << p << " game " << game;
        }
        EXPECT_FALSE(zo::get<keys::CanContinueGame>());
        EXPECT_TRUE(zo::get<keys::SavedGame>().isOver());
        // This button shows when the human's money no longer covers the bet. No further game can
        // be started then, so the loop ends early.
        if (gameScene->getGameOverButton()->isVisible()) {
            zo::set<keys::Money>(100000LL, 0u);
            break;
        }
        frames(30);
        pressContinue();
        // Without this wait the next playToResults() could see the old results and return before a
        // card is played.
        ASSERT_TRUE(runUntil([&] { return !resultsShown() && gameScene->isUpdating(); }));
    }
    EXPECT_GT(seen.gamesOver, 0);
    EXPECT_EQ(seen.finished, 4 * seen.gamesOver);
    // These counts show that the run really met such prompts and captures; without them the checks
    // above could pass on games that hardly involved the human.
    EXPECT_GT(seen.prompts[1], 0) << "play prompts";
    EXPECT_GT(seen.prompts[3], 0) << "draw-or-capture prompts";
    EXPECT_GT(seen.prompts[4], 0) << "show prompts";
    EXPECT_GT(seen.humanCaptures, 0);
    EXPECT_GT(person.sorts, 0);
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameSceneTest, AGameSavedAfterADrawContinuesInAFreshScene) {
    ASSERT_NE(open(false), nullptr);
    int draws = 0;
    engine_kiro::core::StateListenerList list;
    // Counts draws by any seat, so the third one may well fall on a computer's turn.
    list.addListener<rules::CardDrawnListener>(
        [&](unsigned, rules::Card, rules::DeckCards, CardCollection) { ++draws; }, -1000);
    ASSERT_TRUE(runUntil([&] {
        if (humanPrompted()) {
            person.act();
        }
        return draws >= 3;
    }));
    // A copy, not a reference: the game it comes from goes away with the scene in leave().
    const rules::State saved = *state();
    ASSERT_TRUE(zo::get<keys::CanContinueGame>());
    list.clear();
    leave();
    Preferences::getInstance().reload();

    ASSERT_NE(open(true), nullptr);
    frames(3);
    ASSERT_NE(state(), nullptr);
    // Compares the whole saved form, so a difference in any part the rules store is caught, not
    // only in the cards on show.
    EXPECT_EQ(state()->save(), saved.save());
    EXPECT_EQ(shownCards(human()->getHoldingCollection()),
              saved.getPlayerState(0).getCardCollection() |
                  saved.getPlayerState(0).getCapturedCollection());
    // Playing on to the end shows that the loaded game can be played and is not merely displayed.
    playToResults();
    EXPECT_TRUE(state()->isOver());
}

TEST_F(GameSceneTest, AFinishedSavedGameShowsItsResultsAtOnce) {
    ASSERT_NE(open(false), nullptr);
    playToResults();
    leave();
    Preferences::getInstance().reload();
    ASSERT_NE(open(true), nullptr);
    frames(3);
    // Only three frames have passed and the human has not acted, so the results come from the
    // stored game and not from further play.
    EXPECT_TRUE(resultsShown());
    // The results panel tells every seat's result, the human's among them.
    ResultsPanel* panel = gameScene->getResultsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // Without this flag a panel with no rows, or with none for seat 0, would pass the loop
    // unnoticed.
    bool humanRow = false;
    for (const ResultsPanel::Row& row : panel->getRows()) {
        if (row.seat == 0) {
            humanRow = true;
            EXPECT_EQ(row.ranking, state()->getPlayerState(0).getRanking());
        }
    }
    EXPECT_TRUE(humanRow);
}

TEST_F(GameSceneTest, AnUnreadableSavedGameOpensANewTableAndKeepsTheMoney) {
    zo::set<keys::Money>(77777LL, 0u);
    // The flag promises a game to continue, but the test stores none; that is what makes the load
    // fail.
    zo::set<keys::CanContinueGame>(true);
    std::vector<std::string> notices;
    navigation->notice = [&](const std::string& key, std::vector<Navigation::NoticeButton>) {
        notices.push_back(key);
    };
    ASSERT_NE(open(true), nullptr);
    frames(60);
    // Compares the whole list, so a second notice or a different one fails as well.
    EXPECT_EQ(notices, std::vector<std::string>{"saved_game_unreadable"});
    // The flag may be set again by the new table's own game; what must not happen is the flag
    // without a game behind it.
    EXPECT_FALSE(zo::get<keys::CanContinueGame>() && !state());
    ASSERT_TRUE(runUntil([&] { return humanPrompted() || state()->getNextPlayerIndex() != 0; }));
    EXPECT_EQ(zo::get<keys::Money>(0u), 77777LL);
    errors.clear();
}

// The three opponents of a table have three different names and pictures: at every new table
// (the profile table repeats its names), and after a failed load, where the stored profiles
// (all 0 in a file without them) would seat the same player three times.
TEST_F(GameSceneTest, EveryTableSeatsThreeDifferentOpponents) {
    navigation->notice = [](const std::string&, std::vector<Navigation::NoticeButton>) {};
    const auto expectDistinct = [](const std::string& when) {
        std::set<std::string> names;
        std::set<std::string> pictures;
        for (unsigned p = 1; p < 4; ++p) {
            const unsigned profile = zo::get<keys::ComputerProfile>(p);
            // The stored number is used as an index just below, so it is checked against the table
            // of profiles first.
            ASSERT_LT(profile, PlayerProfile::AllProfiles.size());
            names.insert(PlayerProfile::AllProfiles[profile].getName());
            pictures.insert(PlayerProfile::AllProfiles[profile].getSpriteFrameName());
        }
        // A set drops duplicates, so a size of 3 means that no two seats share a name; pictures
        // are counted separately because different profiles may repeat one and not the other.
        EXPECT_EQ(names.size(), 3u) << when;
        EXPECT_EQ(pictures.size(), 3u) << when;
    };
    for (unsigned p = 1; p < 4; ++p) {
        zo::set<keys::ComputerProfile>(0u, p);
    }
    zo::set<keys::CanContinueGame>(true);
    ASSERT_NE(open(true), nullptr);
    frames(60);
    expectDistinct("after a failed load");
    // One table with three different names could be luck, so the check is repeated over twelve.
    for (int table = 0; table < 12; ++table) {
        leave();
        ASSERT_NE(open(false), nullptr);
        expectDistinct("new table " + std::to_string(table));
    }
    errors.clear();
}

// A saved game that passes its digest yet no play reaches (hand-edited and signed again, or
// written by a faulty build) is the player's: the file holding it is kept before a new game
// replaces it.
TEST_F(GameSceneTest, ASignedSavedGameNoPlayReachesIsKeptAsideBeforeANewTableReplacesIt) {
    // A fixed seed keeps the built game the same from run to run.
    engine_kiro::core::seedGenerators(21);
    zo::set<keys::SavedGame>(rules::StateBuilder().build());
    zo::set<keys::CanContinueGame>(true);
    Preferences& preferences = Preferences::getInstance();
    nlohmann::json document = preferences.getGameData();
    // The entry is the game as JSON text, then kGameSeparator, then the digest of that text.
    const std::string stored = document.at("26");
    const std::size_t marker = stored.find(Preferences::kGameSeparator);
    nlohmann::json game = nlohmann::json::parse(stored.substr(0, marker));
    // Gives a ranking to the very player who is next to move. The index is stored as text and goes
    // straight into the key: "2" makes player_state_2_ranking.
    game["player_state_" + game.at("next_player_index").get<std::string>() + "_ranking"] = "5";
    const std::string unreachable = game.dump();
    // The digest is computed again over the edited text, so it matches, and only a check of the
    // game itself can refuse it.
    document["26"] = unreachable + Preferences::kGameSeparator + preferences.digest(unreachable);
    preferences.setGameData(document);
    // The edited game has to be in the file before the table opens, because the file is what gets
    // kept aside.
    ASSERT_TRUE(preferences.flushPending());
    const std::string path = preferences.getFilePath();
    const SaveFileCodec codec(Config::getInstance().getSaveSettings().fileKey);
    const auto savedGameIn = [&](const std::string& file) {
        // A file that is missing or cannot be decoded gives an empty string, which matches no
        // stored game.
        const auto decoded = codec.decode(readFile(file));
        return decoded ? nlohmann::json::parse(*decoded).value("26", "") : "";
    };
    navigation->notice = [](const std::string&, std::vector<Navigation::NoticeButton>) {};

    ASSERT_NE(open(true), nullptr);
    frames(60);
    // Flushed again, so that the file read below holds what the new table has saved.
    ASSERT_TRUE(preferences.flushPending());
    const std::string unreachableGame = document.at("26");
    EXPECT_EQ(savedGameIn(path + Preferences::kBadFileSuffix), unreachableGame);
    EXPECT_NE(savedGameIn(path), unreachableGame) << "the new table is saved";
    // A second copy would take the next free name, the suffix followed by ".1", so its absence
    // shows that the file was kept once.
    EXPECT_FALSE(std::filesystem::exists(path + Preferences::kBadFileSuffix + ".1"))
        << "one copy is kept";
    errors.clear();
}

TEST_F(GameSceneTest, HostileTapsDuringTheDealAndAnimationsNeitherCrashNorMoveChips) {
    ASSERT_NE(open(false), nullptr);
    const long long money = zo::get<keys::Money>(0u);
    UserPlayer* seat = human();
    // Every button, hidden or not, and the back key while the cards fly.
    for (int i = 0; i < 20; ++i) {
        for (stage::Node* node : {static_cast<stage::Node*>(seat->getPlayButton()),
                                  static_cast<stage::Node*>(seat->getDrawButton()),
                                  static_cast<stage::Node*>(seat->getCaptureButton()),
                                  static_cast<stage::Node*>(seat->getShowButton()),
                                  static_cast<stage::Node*>(seat->getConsignButton()),
                                  static_cast<stage::Node*>(seat->getSortButton()),
                                  static_cast<stage::Node*>(gameScene->getContinueButton()),
                                  static_cast<stage::Node*>(gameScene->getGameOverButton())}) {
            tapNode(node);
        }
        // Three seconds a round carry the next tap on the continue button past its two-second
        // guard, so the guard is not what keeps that tap without effect.
        now += 3;
        frames(2);
    }
    // The game-over button, which leads home, was tapped in each round while it was not on offer;
    // none of those taps may have worked.
    EXPECT_EQ(homeOpened, 0);
    pressBack();
    EXPECT_EQ(homeOpened, 1);
    EXPECT_EQ(zo::get<keys::Money>(0u), money);
    // Mid-game: leave while cards are in flight; the controller goes with the scene.
    ASSERT_TRUE(runUntil([&] {
        if (humanPrompted()) {
            person.act();
        }
        // Fewer than 12 cards in the stock puts the game well past the deal but before its
        // results.
        return state() != nullptr && state()->getDeckCollection().size() < 12;
    }));
    frames(3);
    leave();
    EXPECT_EQ(engine_kiro::core::ControllerManager::getInstance().getController(), nullptr);
    // The scene is gone, yet frames go on, so that an action still waiting would get its turn and
    // show itself.
    frames(120);
    // The game was left before its end, so its points must not have reached the money.
    EXPECT_EQ(zo::get<keys::Money>(0u), money);
}

TEST_F(GameSceneTest, TwoContinuePressesWithinTwoSecondsStartOneGame) {
    Observer seen;
    ASSERT_NE(open(false), nullptr);
    playToResults();
    ASSERT_TRUE(gameScene->getContinueButton()->isVisible());
    const int before = seen.newGames;
    now += 3;
    // The handler is called directly, so the guard has to be in the handler and cannot rest on the
    // button being hidden. The first press is accepted; the second comes at the same moment and
    // the third one second later, both inside the two seconds.
    gameScene->onContinueButtonPressed();
    gameScene->onContinueButtonPressed();
    now += 1;
    gameScene->onContinueButtonPressed();
    // Long enough for a second deal, had one been started, to be counted.
    frames(200);
    EXPECT_EQ(seen.newGames, before + 1);
}

// The guard against a double press reads the monotonic clock: a wall clock set back an hour
// between two games does not deaden the button for an hour.
TEST_F(GameSceneTest, AWallClockSetBackDoesNotDeadenTheContinueButton) {
    Observer seen;
    ASSERT_NE(open(false), nullptr);
    playToResults();
    ASSERT_TRUE(gameScene->getContinueButton()->isVisible());
    // This first press gives the guard a time to measure the next one against.
    pressContinue();
    ASSERT_TRUE(runUntil([&] { return !resultsShown() && gameScene->isUpdating(); }));
    playToResults();
    ASSERT_TRUE(gameScene->getContinueButton()->isVisible());
    const int before = seen.newGames;
    now -= 3600;
    // The monotonic clock follows now plus this offset in milliseconds. now lost 3600 s and the
    // offset gains 3,603,000 ms, which leaves the monotonic clock 3 s ahead, enough for the guard.
    steadyOffset += 3600 * 1000 + 3000; // the monotonic clock went on by 3 s
    tapNode(gameScene->getContinueButton());
    frames(200);
    EXPECT_EQ(seen.newGames, before + 1);
}

// A difficulty chosen at the table (the settings dialog writes the key) applies whole from the
// next computer move: the search of every move is asked for at the level stored then.
TEST_F(GameSceneTest, ADifficultyChangedAtTheTableAppliesFromTheNextComputerMove) {
    std::vector<unsigned> levelsAsked;
    context->controllerFactory = [&levelsAsked] {
        return std::make_unique<rules::Controller>(
            GameScene::searchAtStoredDifficulty([&levelsAsked](unsigned level) {
                levelsAsked.push_back(level);
                return [](rules::Parameter const&) {
                    rules::Parameter quick;
                    quick.time = 5000;
                    quick.threadCount = 1;
                    quick.treeCount = 1;
                    quick.iterationCount = 40;
                    return std::make_unique<rules::Controller::Ai>(
                        rules::makeSearchFunction(quick));
                };
            }));
    };
    zo::set<keys::Difficulty>(1u);
    ASSERT_NE(open(false), nullptr);
    ASSERT_TRUE(runUntil([&] {
        // Waits for at least one computer search, so there is a level to compare, and for the
        // human's turn, so the change falls between computer moves.
        if (!levelsAsked.empty() && humanPrompted()) {
            return true;
        }
        person.act();
        return false;
    }));
    const std::size_t before = levelsAsked.size();
    // The count of ones equals the length of the list, so no search before the change used another
    // level.
    EXPECT_EQ(std::count(levelsAsked.begin(), levelsAsked.end(), 1u), long(before));
    zo::set<keys::Difficulty>(5u);
    ASSERT_TRUE(runUntil([&] {
        // Stops at the first search asked for after the change; a level that applied only from the
        // next game would still read 1 here.
        if (levelsAsked.size() > before) {
            return true;
        }
        person.act();
        return false;
    }));
    EXPECT_EQ(levelsAsked.back(), 5u);
}

// The language switch of the settings relabels the table's own buttons at once, not only the
// dialogs.
TEST_F(GameSceneTest, TheLanguageSwitchRelabelsTheTablesButtons) {
    LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    texts.changeLanguage(Language::Vietnamese);
    ASSERT_NE(open(false), nullptr);
    frames(5);
    ASSERT_NE(human(), nullptr);
    // Both pointers are kept across the switches, so the titles checked are those of the same
    // buttons, not of a table built anew.
    stage::ui::Button* draw = human()->getDrawButton();
    stage::ui::Button* next = gameScene->getContinueButton();
    EXPECT_EQ(draw->getTitleText(), texts.getText(Language::Vietnamese, "draw_button"));
    texts.changeLanguage(Language::English);
    EXPECT_EQ(draw->getTitleText(), texts.getText(Language::English, "draw_button"));
    EXPECT_EQ(next->getTitleText(), texts.getText(Language::English, "continue_button"));
    // If the two languages had the same text, the checks above would pass without any relabelling.
    EXPECT_NE(texts.getText(Language::English, "draw_button"),
              texts.getText(Language::Vietnamese, "draw_button"));
    texts.changeLanguage(Language::Vietnamese);
    EXPECT_EQ(next->getTitleText(), texts.getText(Language::Vietnamese, "continue_button"));
}

TEST_F(GameSceneTest, MoneyBelowTheBetAtTheEndOffersOnlyTheWayBack) {
    // Money equal to the bet makes both endings possible: the loss of one point leaves 0, below
    // the bet, while a win keeps it at or above. The checks below follow whichever happened.
    zo::set<keys::Money>(MoneyRules::currentBet(), 0u);
    ASSERT_NE(open(false), nullptr);
    playToResults();
    const long long money = zo::get<keys::Money>(0u);
    EXPECT_GE(money, 0);
    // The two conditions are opposites, so exactly one of the two buttons is shown.
    EXPECT_EQ(gameScene->getGameOverButton()->isVisible(), money < MoneyRules::currentBet());
    EXPECT_EQ(gameScene->getContinueButton()->isVisible(), money >= MoneyRules::currentBet());
    if (gameScene->getGameOverButton()->isVisible()) {
        tapNode(gameScene->getGameOverButton());
        EXPECT_EQ(homeOpened, 1);
    }
}

// label ends the test's name, videoCompletes tells the fake ads how the video goes, and
// finalNotice is the key of the last notice the player must see.
struct LuckyStarCase {
    const char* label;
    bool videoCompletes;
    const char* finalNotice;
};

class LuckyStarTest : public GameSceneTest, public ::testing::WithParamInterface<LuckyStarCase> {};

// The star is offered "for your next game": won mid-game, it leaves the game whose cards are
// seen as it is, doubles the human's change in the next one, and is gone after that.
TEST_P(LuckyStarTest, TheStarDoublesTheNextGameOnlyWhenTheVideoWasWatched) {
    const LuckyStarCase& row = GetParam();
    // The service locator takes ownership of the fake; registering null at the end takes it out
    // again, so later tests do not meet it.
    ServiceLocator::registerAdsAdmob(std::make_unique<testing::FakeAds>(row.videoCompletes));
    std::vector<std::string> notices;
    navigation->notice = [&](const std::string& key,
                             std::vector<Navigation::NoticeButton> buttons) {
        // Recorded before the callback runs, because a callback may raise another notice; this way
        // the list stays in the order shown and back() is the last one.
        notices.push_back(key);
        // Answers a notice at once with its first button, which takes the offer through the video
        // to its outcome within the one press below.
        if (!buttons.empty() && buttons.front().callback) {
            buttons.front().callback();
        }
    };
    // Large enough that a loss does not reach the floor of zero, which the expected sums below
    // leave out.
    zo::set<keys::Money>(50'000'000LL, 0u);
    Observer seen;
    ASSERT_NE(open(false), nullptr);
    frames(5);
    gameScene->onLuckyStarButtonPressed();
    EXPECT_EQ(notices.back(), row.finalNotice);
    EXPECT_FALSE(zo::get<keys::LuckyStar>()) << "not in the game whose cards are seen";
    long long before = zo::get<keys::Money>(0u);
    playToResults();
    EXPECT_EQ(zo::get<keys::Money>(0u),
              before + std::llround(seen.pointsThisGame[0]) * MoneyRules::gameStake());

    seen.pointsThisGame = {};
    pressContinue();
    ASSERT_TRUE(runUntil([&] { return !resultsShown() && gameScene->isUpdating(); }));
    // The star won in the last game takes effect with this deal, and only if the video was watched
    // to its end.
    EXPECT_EQ(zo::get<keys::LuckyStar>(), row.videoCompletes);
    before = zo::get<keys::Money>(0u);
    playToResults();
    // With 3 points at a stake of 100, the human gains 600 after a watched video and 300 after a
    // cancelled one; a loss is doubled in the same way.
    EXPECT_EQ(zo::get<keys::Money>(0u), before + std::llround(seen.pointsThisGame[0]) *
                                                     MoneyRules::gameStake() *
                                                     (row.videoCompletes ? 2 : 1));
    EXPECT_FALSE(zo::get<keys::LuckyStar>()) << "the star lasts one game";
    seen.pointsThisGame = {};
    pressContinue();
    ASSERT_TRUE(runUntil([&] { return !resultsShown() && gameScene->isUpdating(); }));
    // Checked once more after the next deal, since a deal is the moment at which a star comes into
    // force.
    EXPECT_FALSE(zo::get<keys::LuckyStar>());
    ServiceLocator::registerAdsAdmob(nullptr);
}

// The labels make the test names readable: they end in "/watched" and "/cancelled".
INSTANTIATE_TEST_SUITE_P(Rows, LuckyStarTest,
                         ::testing::Values(LuckyStarCase{"watched", true, "lucky_star_success"},
                                           LuckyStarCase{"cancelled", false,
                                                         "info_dialog_ads_cancelled"}),
                         [](const auto& info) { return std::string(info.param.label); });

// frame is the length of one frame in seconds; deliveredOnFrame is how many checks must find the
// finished event at the front of the queue before it is delivered.
struct HoldCase {
    const char* label;
    float frame;
    int deliveredOnFrame;
};

class FinishedHoldTest : public GameSceneTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(FinishedHoldTest, ResultsWaitHalfASecondAfterReachingTheFrontOfTheQueue) {
    const HoldCase& row = GetParam();
    ASSERT_NE(open(false), nullptr);
    int delivered = 0;
    engine_kiro::core::StateListenerList list;
    list.addListener<rules::FinishedListener>([&](unsigned, rules::PlayerRanking, unsigned,
                                                  CardCollection,
                                                  rules::Combinations) { ++delivered; },
                                              -1000);
    auto& dispatcher = *engine_kiro::core::ControllerManager::getInstance().getEventDispatcher();
    int framesSeeingIt = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (delivered > 0) {
                return true;
            }
            auto const& next = dispatcher.getNextEvent();
            // Counts the checks that find the event still waiting at the front. The human does not
            // act during these, so nothing but time moves the queue on.
            if (next && next->getId() == engine_kiro::core::FinishedEventId) {
                ++framesSeeingIt;
            } else if (humanPrompted()) {
                person.act();
            }
            return false;
        },
        200000, row.frame));
    EXPECT_EQ(framesSeeingIt, row.deliveredOnFrame);
    // At least one, because further results may be delivered before the condition is checked
    // again.
    EXPECT_GE(delivered, 1);
}

// Half a second takes 32 frames of 16 ms (0.512 s; 31 give only 0.496 s) or 25 frames of 20 ms.
// The expected counts, 33 and 26, are each one more than that.
INSTANTIATE_TEST_SUITE_P(Rows, FinishedHoldTest,
                         ::testing::Values(HoldCase{"frames16ms", 0.016f, 33},
                                           HoldCase{"frames20ms", 0.020f, 26}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace drel::testing
