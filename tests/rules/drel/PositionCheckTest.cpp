/*
 * Checks which saved positions the state agrees to load. Positions from seeded random games must
 * load back unchanged; the same positions, broken on purpose in one respect, must be refused
 * without touching the state they were loaded into. A third test changes saved maps at random and
 * demands that whatever still loads can be played to its end, and a last one feeds odd text into
 * every key. All of them work on the map of strings that save() returns, in which sets of cards
 * are decimal bit masks and lists of cards are numbered keys with a size.
 */
#include "rules/drel/PositionCheck.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/Serialization.hpp"
#include "rules/drel/State.hpp"
#include "tests/rules/drel/PlayedPositions.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <exception>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace engine_kiro::drel {
namespace {

using Map = std::map<std::string, std::string>;

// Joins the pairs as key=value text for failure messages, so that a failing map can be read from
// the test output.
std::string toJsonText(Map const& map) {
    std::string text;
    for (auto const& [key, value] : map) {
        text += key + "=" + value + " ";
    }
    return text;
}

// Seat 2 and "points" give "player_state_2_points".
std::string seatKey(int seat, std::string const& name) {
    return "player_state_" + std::to_string(seat) + "_" + name;
}

// For maps known to be complete: a missing key or a value that is no number throws.
std::uint64_t maskAt(Map const& map, std::string const& key) {
    return std::stoull(map.at(key));
}

void setMask(Map& map, std::string const& key, std::uint64_t mask) {
    map[key] = std::to_string(mask);
}

// The cards of an array of single cards, and writing one back.
std::vector<std::uint64_t> cardArray(Map const& map, std::string const& key) {
    // Trusts the stored size, so each numbered key below it has to exist.
    std::vector<std::uint64_t> cards;
    for (unsigned i = 0; i < std::stoul(map.at(key + "_size")); ++i) {
        cards.push_back(maskAt(map, key + "_" + std::to_string(i)));
    }
    return cards;
}

void setCardArray(Map& map, std::string const& key, std::vector<std::uint64_t> const& cards) {
    // Removes the old entries up to the first missing number, so a shorter list leaves none
    // behind. Going from three cards to two erases _0 to _2 and writes back _0 and _1.
    for (unsigned i = 0; map.erase(key + "_" + std::to_string(i)) != 0; ++i) {
    }
    map[key + "_size"] = std::to_string(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        setMask(map, key + "_" + std::to_string(i), cards[i]);
    }
}

bool inProgress(State const& state) {
    return !state.isOver();
}

bool lastMoveIs(State const& state, Action::Type type) {
    // Asks whether the state is new first, so the last action is read only after a move was made.
    return !state.isNew() && state.getLastAction().getType() == type;
}

bool drawOrCaptureTurn(State const& state) {
    // Recognises this turn by the draw standing last among the offered moves.
    auto const moves = state.getActions();
    return inProgress(state) && !moves.empty() && moves.back().getType() == Action::Type::Draw;
}

// Plays random moves to the end: never a throw, a stall or a lost card, and every position on
// the way passes the check a saved game must pass.
::testing::AssertionResult playsToItsEnd(State state) {
    // The cap turns a game that goes round in circles into a failure.
    for (int moves = 0; moves < 600; ++moves) {
        // Both checks come before the test for the end, so the final position is checked as well.
        if (!test::holdsOneDeck(state)) {
            return ::testing::AssertionFailure() << "a card is lost after " << moves << " moves";
        }
        if (!PositionCheck::isWellFormed(state)) {
            return ::testing::AssertionFailure() << "an unreachable position after " << moves;
        }
        if (state.isOver()) {
            return ::testing::AssertionSuccess();
        }
        // Caught here, because a random move needs at least one move to pick from.
        if (state.getActions().empty()) {
            return ::testing::AssertionFailure() << "no move before the end after " << moves;
        }
        try {
            state.applyRandomAction();
        } catch (std::exception const& error) {
            return ::testing::AssertionFailure() << "a move throws: " << error.what();
        }
    }
    return ::testing::AssertionFailure() << "the game does not end";
}

// Every move the position offers is accepted by the command a player would send for it.
::testing::AssertionResult commandsAcceptTheOfferedMoves(State const& state) {
    // A finished game has no moves to try, so it passes. Each offered move must be of a type that
    // commandFor() builds a command for, since its result is used unchecked.
    for (Action const& move : state.isOver() ? std::vector<Action>() : state.getActions()) {
        if (!test::commandFor(move)->canProcess(&state)) {
            return ::testing::AssertionFailure() << "refused: " << move.dump();
        }
    }
    return ::testing::AssertionSuccess();
}

// Shares one set of played positions among its tests, which only read them.
class PositionCheckTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // 40 games from a fixed seed, so the same positions come up in each run and the list of
        // breakages below can count on finding its cases.
        positions = new std::vector<State>(test::playedPositions(41, 40));
    }
    static void TearDownTestSuite() {
        delete positions;
        positions = nullptr;
    }
    static std::vector<State>* positions;
};

std::vector<State>* PositionCheckTest::positions = nullptr;

TEST_F(PositionCheckTest, EveryPositionOfPlayedGamesLoadsBack) {
    for (State const& state : *positions) {
        Map const map = state.save();
        State loaded;
        ASSERT_TRUE(loaded.load(map)) << toJsonText(map);
        // Comparing the maps as well shows that no value is lost or rewritten on the way through
        // load.
        EXPECT_EQ(loaded.save(), map);
        EXPECT_TRUE(commandsAcceptTheOfferedMoves(loaded));
    }
}

// One broken position: where to find a saved game it applies to and how to break it. The
// breaking returns false when the position at hand does not suit it.
struct Breakage {
    // Names the breakage in failure messages.
    char const* what;
    // Looks at the state alone, before the map is touched.
    std::function<bool(State const&)> suits;
    // May have changed the map already when it returns false; the caller discards that map and
    // starts the next position from a fresh save.
    std::function<bool(State const&, Map&)> breakIt;
};

// Most entries keep the rest of the position consistent, for example by moving a card and not
// copying it, so that the named rule is what has to refuse them.
std::vector<Breakage> const breakages = {
    {"the discards of the last seat moved into the hand of the seat to act", drawOrCaptureTurn,
     [](State const& state, Map& map) {
         std::string const played = seatKey(state.getLastPlayerIndex(), "played_collection");
         std::uint64_t moved = 0;
         // Each entry is the mask of a single card, so joining them with or gives the mask of the
         // whole pile, which can be added to the hand in one go.
         for (std::uint64_t card : cardArray(map, played)) {
             moved |= card;
         }
         setCardArray(map, played, {});
         std::string const hand = seatKey(state.getNextPlayerIndex(), "collection");
         setMask(map, hand, maskAt(map, hand) | moved);
         // Without discards nothing was moved, and the position is still a proper one.
         return moved != 0;
     }},
    {"the seat to act already burnt", inProgress,
     [](State const& state, Map& map) {
         map[seatKey(state.getNextPlayerIndex(), "ranking")] = "5";
         return true;
     }},
    {"the seat to act already first", inProgress,
     [](State const& state, Map& map) {
         map[seatKey(state.getNextPlayerIndex(), "ranking")] = "1";
         return true;
     }},
    {"no last seat in a game in progress",
     [](State const& s) { return inProgress(s) && !s.isNew(); },
     [](State const&, Map& map) {
         // The largest 32-bit unsigned number, which is also what -1 becomes as one.
         map["last_player_index"] = "4294967295";
         return true;
     }},
    {"a finished game that names a seat to act",
     [](State const& s) { return s.isOver() && !s.isNew(); },
     [](State const& state, Map& map) {
         // Names the seat that moved last, so the number itself is a real seat and only the
         // finished game speaks against it.
         map["next_player_index"] = std::to_string(state.getLastPlayerIndex());
         return true;
     }},
    {"a draw recorded where a discard was made",
     [](State const& s) { return drawOrCaptureTurn(s) && lastMoveIs(s, Action::Type::Play); },
     [](State const&, Map& map) {
         // The position still shows a fresh discard, so record and cards contradict each other.
         map["last_action_type"] = "1";
         return true;
     }},
    {"a show recorded where a draw was made",
     [](State const& s) { return inProgress(s) && lastMoveIs(s, Action::Type::Draw); },
     [](State const&, Map& map) {
         map["last_action_type"] = "4";
         map["last_action_shown_collection_size"] = "0";
         return true;
     }},
    {"a seat that laid off onto its own meld",
     [](State const& s) {
         // Any seat will do, as long as another seat's card lies on its meld.
         for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
             if (!s.getPlayerState(seat).getOtherConsignedCollection().isEmpty()) {
                 return true;
             }
         }
         return false;
     },
     [](State const& state, Map& map) {
         for (unsigned owner = 0; owner < State::kPlayerCount; ++owner) {
             CardCollection const onto = state.getPlayerState(owner).getOtherConsignedCollection();
             if (onto.isEmpty()) {
                 continue;
             }
             // Takes one card that was laid onto this owner's meld and turns it into a mask, to
             // look for it in the seats' own records.
             std::uint64_t const card = CardCollection{onto.getFirstCard()}.getMask();
             for (unsigned layer = 0; layer < State::kPlayerCount; ++layer) {
                 std::string const key = seatKey(static_cast<int>(layer), "consigned_collection");
                 if ((maskAt(map, key) & card) != 0) {
                     // Takes the card away from the seat that laid it off, so that after the next
                     // step it is credited to the owner alone.
                     setMask(map, key, maskAt(map, key) & ~card);
                 }
             }
             std::string const own = seatKey(static_cast<int>(owner), "consigned_collection");
             setMask(map, own, maskAt(map, own) | card);
             return true;
         }
         return false;
     }},
    {"a pile card in the hand of a seat waiting for its turn", inProgress,
     [](State const& state, Map& map) {
         auto deck = cardArray(map, "deck_collection");
         if (deck.empty()) {
             return false;
         }
         // The seat after the one to act, wrapping from 3 to 0. It gains a card out of turn while
         // the 52 cards are still each in one place, so only the size of the hand gives it away.
         std::string const hand = seatKey((state.getNextPlayerIndex() + 1) % 4, "collection");
         setMask(map, hand, maskAt(map, hand) | deck.back());
         deck.pop_back();
         setCardArray(map, "deck_collection", deck);
         return true;
     }},
    {"a waiting seat's discard taken back into its hand", inProgress,
     [](State const& state, Map& map) {
         // The seat opposite the one to act: for seat 3 that is (3 + 2) % 4 = 1.
         int const seat = (state.getNextPlayerIndex() + 2) % 4;
         auto played = cardArray(map, seatKey(seat, "played_collection"));
         if (played.empty()) {
             return false;
         }
         std::string const hand = seatKey(seat, "collection");
         setMask(map, hand, maskAt(map, hand) | played.back());
         played.pop_back();
         // Written back one shorter, so the card is in the hand only and not in both places.
         setCardArray(map, seatKey(seat, "played_collection"), played);
         return true;
     }},
    {"a captured card whose partner went to another seat",
     [](State const& s) {
         return inProgress(s) && !s.getPlayerState(static_cast<unsigned>(s.getNextPlayerIndex()))
                                      .getCapturedCollection()
                                      .isEmpty();
     },
     [](State const& state, Map& map) {
         // Swaps one card between the capturing seat and its neighbour. Both hands keep their
         // size, so counting cards cannot reveal the change; what is wrong is only that the
         // captured cards can no longer be completed.
         int const seat = state.getNextPlayerIndex();
         int const other = (seat + 1) % 4;
         PlayerState const& capturer = state.getPlayerState(static_cast<unsigned>(seat));
         CardCollection const theirs =
             state.getPlayerState(static_cast<unsigned>(other)).getCardCollection();
         for (Card mine : capturer.getCardCollection()) {
             for (Card given : theirs) {
                 CardCollection hand = capturer.getCardCollection();
                 hand.remove(mine);
                 hand.add(given);
                 // This swap still leaves a completion for the captured cards, so it breaks
                 // nothing and the next pair is tried.
                 if (canCapture(hand, capturer.getCapturedCollection())) {
                     continue;
                 }
                 CardCollection otherHand = theirs;
                 otherHand.remove(given);
                 otherHand.add(mine);
                 setMask(map, seatKey(seat, "collection"), hand.getMask());
                 setMask(map, seatKey(other, "collection"), otherHand.getMask());
                 return true;
             }
         }
         // No single swap spoils the capture here; the search goes on with another position.
         return false;
     }},
    {"a meld that is no meld",
     [](State const& s) { return !s.getPlayerState(0).getDrelCollection().empty(); },
     [](State const& state, Map& map) {
         // Exchanges the first card of the meld for one from the hand, so the sizes of both and
         // the full deck are kept.
         PlayerState const& seat = state.getPlayerState(0);
         CardCollection const meld = seat.getDrelCollection()[0];
         for (Card held : seat.getCardCollection()) {
             CardCollection broken = meld;
             broken.remove(meld.getFirstCard());
             broken.add(held);
             // The exchanged card may fit as well, as when it extends a run at the other end, so
             // such a card is passed over.
             if (isCombination(broken)) {
                 continue;
             }
             CardCollection hand = seat.getCardCollection();
             hand.remove(held);
             hand.add(meld.getFirstCard());
             setMask(map, seatKey(0, "drel_collection_0"), broken.getMask());
             setMask(map, seatKey(0, "collection"), hand.getMask());
             return true;
         }
         return false;
     }},
    {"points that do not balance", inProgress,
     [](State const& state, Map& map) {
         // One seat gains a point that no other seat loses, so the sum is no longer zero.
         map[seatKey(0, "points")] = std::to_string(state.getPlayerState(0).getPoints() + 1.0f);
         return true;
     }},
    {"points that are not whole", inProgress,
     [](State const& state, Map& map) {
         // Half a point goes from seat 1 to seat 0. The sum still balances, which leaves the
         // fractions as the only thing wrong.
         map[seatKey(0, "points")] = std::to_string(state.getPlayerState(0).getPoints() + 0.5f);
         map[seatKey(1, "points")] = std::to_string(state.getPlayerState(1).getPoints() - 0.5f);
         return true;
     }},
    {"a winner of a normal end ranked second",
     [](State const& s) {
         // An empty pile picks out games that ended by running through the cards.
         return s.isOver() && s.getDeckCollection().empty() &&
                s.getPlayerState(0).getRanking() == PlayerRanking::First;
     },
     [](State const&, Map& map) {
         map[seatKey(0, "ranking")] = "2";
         return true;
     }},
    {"a lay-off turn handed to another seat",
     [](State const& s) { return inProgress(s) && lastMoveIs(s, Action::Type::Show); },
     [](State const& state, Map& map) {
         // After a show the turn stays where it is for laying off, so the following seat cannot be
         // the one to act.
         map["next_player_index"] = std::to_string((state.getNextPlayerIndex() + 1) % 4);
         return true;
     }},
    {"a deal in which a seat has discarded already", [](State const& s) { return s.isNew(); },
     [](State const& state, Map& map) {
         int const seat = (state.getNextPlayerIndex() + 1) % 4;
         std::uint64_t const hand = maskAt(map, seatKey(seat, "collection"));
         // Picks out the lowest card of the hand: for 10100 in binary, the complement plus one
         // keeps only 00100.
         std::uint64_t const card = hand & (~hand + 1);
         setMask(map, seatKey(seat, "collection"), hand & ~card);
         setCardArray(map, seatKey(seat, "played_collection"), {card});
         return true;
     }},
    {"a discard recorded that is not on top of the discards",
     [](State const& s) { return drawOrCaptureTurn(s) && lastMoveIs(s, Action::Type::Play); },
     [](State const& state, Map& map) {
         // A card the last seat still holds cannot be the one it has just discarded.
         CardCollection const hand =
             state.getPlayerState(static_cast<unsigned>(state.getLastPlayerIndex()))
                 .getCardCollection();
         map["last_action_played_card"] =
             std::to_string(CardCollection{hand.getFirstCard()}.getMask());
         return !hand.isEmpty();
     }},
};

// Tries each breakage on the first position that it suits and that it manages to break.
TEST_F(PositionCheckTest, PositionsNoGameReachesAreRefusedAndLeaveTheStateAlone) {
    for (Breakage const& breakage : breakages) {
        bool tried = false;
        for (State const& state : *positions) {
            Map broken = state.save();
            if (!breakage.suits(state) || !breakage.breakIt(state, broken)) {
                continue;
            }
            // The unbroken save must load, so that a refusal below can be put down to the breakage
            // alone.
            ASSERT_TRUE(State().load(state.save())) << breakage.what;
            // Loads into a state that already holds a position, since a refused load must leave
            // that position as it was and not half replaced.
            State target = (*positions)[3];
            State const before = target;
            EXPECT_FALSE(target.load(broken)) << breakage.what;
            EXPECT_TRUE(target == before) << breakage.what;
            tried = true;
            break;
        }
        // A breakage that found no position would otherwise pass without having checked anything.
        EXPECT_TRUE(tried) << "no position for: " << breakage.what;
    }
}

// Ways of changing a saved game: one key at a time, and several cards moved or swapped at once.
class Mutator {
  public:
    // Keeps a reference to the map and not a copy, so the map has to outlive the mutator. The keys
    // are copied into a vector so that they can be picked by number.
    explicit Mutator(Map const& map) : map_(map) {
        for (auto const& [key, value] : map) {
            keys_.push_back(key);
        }
    }

    // The map with one key changed by the variant: removed, set to a neighbouring or a halved or
    // doubled number (a card moved to the next card), or set to another key's value.
    Map oneKey(std::size_t keyIndex, int variant, std::mt19937& random) const {
        Map changed = map_;
        std::string const& key = keys_[keyIndex];
        std::uint64_t number = 0;
        bool const numeric = convert(changed[key], number);
        switch (variant) {
        case 0:
            changed.erase(key);
            break;
        case 1:
            changed[key] = std::to_string(number + 1);
            break;
        case 2:
            // Zero stays at zero, where subtracting would wrap round to the largest 64-bit number.
            changed[key] = numeric && number > 0 ? std::to_string(number - 1) : "0";
            break;
        case 3:
            // On a mask, doubling shifts each card one bit up, as 8 becomes 16, and halving shifts
            // it down. Unsigned arithmetic wraps, so a large number is no problem here.
            changed[key] = std::to_string(number * 2);
            break;
        case 4:
            changed[key] = std::to_string(number / 2);
            break;
        default:
            // The only variant that draws from the generator. It may pick the same key and so
            // change nothing.
            changed[key] = map_.at(keys_[random() % keys_.size()]);
            break;
        }
        return changed;
    }
    // Cases 0 to 4 and the default; a new case in the switch needs this number raised, or it is
    // never tried.
    static constexpr int kVariants = 6;
    std::size_t keyCount() const { return keys_.size(); }

    // The map with a few cards swapped between places, or moved from one set of cards to
    // another, or a value copied from one key to another.
    Map several(std::mt19937& random) const {
        Map changed = map_;
        // One to three steps, each working on the outcome of the ones before it.
        int const steps = 1 + static_cast<int>(random() % 3);
        for (int step = 0; step < steps; ++step) {
            std::string const& from = keys_[random() % keys_.size()];
            std::string const& to = keys_[random() % keys_.size()];
            std::uint64_t a = 0;
            std::uint64_t b = 0;
            // Copies the value across unless both keys hold readable cards and the first holds at
            // least one, because pick() cannot choose from an empty set.
            if (!isCards(from) || !isCards(to) || !convert(changed[from], a) ||
                !convert(changed[to], b) || a == 0) {
                changed[to] = changed[from];
                continue;
            }
            std::uint64_t const card = pick(a, random);
            // A swap needs a card on the other side too; with an empty b the card is moved
            // instead.
            if (random() % 2 == 0 && b != 0) { // swap a card each way
                std::uint64_t const other = pick(b, random);
                // With a = 0110, card = 0010 and b = other = 1000, this writes 1100 here and 0010
                // to the other key. Both masks were read beforehand, so if the two keys are the
                // same the second write stands.
                setMask(changed, from, (a & ~card) | other);
                setMask(changed, to, (b & ~other) | card);
            } else { // move one card
                setMask(changed, from, a & ~card);
                setMask(changed, to, b | card);
            }
        }
        return changed;
    }

  private:
    static bool isCards(std::string const& key) {
        // Goes by the name of the key; the sizes of lists also contain the word but hold counts
        // and not cards.
        return key.find("collection") != std::string::npos &&
               key.find("_size") == std::string::npos;
    }
    // Chooses one set bit with equal weight and returns it alone. The mask must not be zero, or
    // the remainder would be taken by zero. For 10110 with one bit to skip, 10100 is left and the
    // result is 00100.
    static std::uint64_t pick(std::uint64_t mask, std::mt19937& random) {
        int const count = std::popcount(mask);
        int skip = static_cast<int>(random() % static_cast<unsigned>(count));
        while (skip-- > 0) {
            // Clears the lowest set bit, so each round passes over one card.
            mask &= mask - 1;
        }
        return mask & (~mask + 1);
    }

    Map const& map_;
    std::vector<std::string> keys_;
};

// Whatever a changed saved game holds, once taken up it plays to its end.
TEST_F(PositionCheckTest, ChangedSavedGamesThatLoadPlayToTheirEnd) {
    core::RandomSeed::seed(77);
    // A reference to the generator seeded just above, so the same changes are made in each run.
    std::mt19937& random = core::RandomSeed::mersenneTwister();
    int accepted = 0;
    int acceptedChanged = 0;
    int checked = 0;
    auto tryMap = [&](Map const& changed, State const& original) {
        ++checked;
        State loaded;
        // Being refused is a fair outcome for a changed map; only one that loads has something to
        // prove.
        if (!loaded.load(changed)) {
            return;
        }
        ++accepted;
        // Some changes amount to nothing, such as a value copied onto its equal, so maps that load
        // as a different position are counted apart.
        acceptedChanged += loaded == original ? 0 : 1;
        EXPECT_TRUE(commandsAcceptTheOfferedMoves(loaded)) << toJsonText(changed);
        EXPECT_TRUE(playsToItsEnd(loaded)) << toJsonText(changed);
    };
    // Takes every seventh position, since each one is tried with all variants of all its keys.
    for (std::size_t index = 0; index < positions->size(); index += 7) {
        State const& original = (*positions)[index];
        Map const map = original.save();
        Mutator const mutator(map);
        for (std::size_t key = 0; key < mutator.keyCount(); ++key) {
            for (int variant = 0; variant < Mutator::kVariants; ++variant) {
                tryMap(mutator.oneKey(key, variant, random), original);
            }
        }
        for (int round = 0; round < 40; ++round) {
            tryMap(mutator.several(random), original);
        }
    }
    core::RandomSeed::seedFromDevice();
    // These totals keep the test meaningful: if nearly all changed maps were refused, the playing
    // out above would hardly ever run.
    EXPECT_GT(checked, 10000);
    EXPECT_GT(acceptedChanged, 10) << accepted << " accepted";
}

// Only an exception fails here; whether the text is accepted or refused does not matter.
TEST(PositionCheckInputTest, AnyTextInEveryKeyNeverThrows) {
    core::seedGenerators(5);
    // Index 0 is the deal, so index 6 is the position after the sixth move, with some play
    // recorded in it.
    Map const map = test::playedPositions(5, 1)[6].save();
    // Among these are the largest 64-bit number, the first number too large for 32 bits, a number
    // too large for a float, a sign without digits and a leading blank.
    for (char const* text : {"", "-", "18446744073709551615", "1e40", "inf", "4294967296", " 1"}) {
        for (auto const& [key, value] : map) {
            Map changed = map;
            changed[key] = text;
            State loaded;
            EXPECT_NO_THROW(loaded.load(changed)) << key << "=" << text;
        }
    }
}

} // namespace
} // namespace engine_kiro::drel
