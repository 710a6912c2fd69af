#include "rules/drel/PositionCheck.hpp"

#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace engine_kiro::drel {

namespace {

constexpr int kSeats = static_cast<int>(State::kPlayerCount);
// Between turns every seat accounts for nine cards; the first seat is dealt ten and discards
// before anyone draws, and a seat that has drawn or captured holds one more until it discards.
constexpr unsigned kCardsBetweenTurns = 9;
constexpr std::size_t kDiscardsPerSeat = 4;
// Far beyond any game's points: each game moves a few dozen at most.
constexpr float kPointsBound = 1.0e6f;

// Which move comes next, by the last move.
enum class Phase {
    Deal,          // no move yet: the first seat discards
    Play,          // the seat has drawn or captured and discards
    DrawOrCapture, // the next seat captures or draws
    Show,          // the seat made its final discard and lays down melds
    Consign,       // the seat has shown and lays off
};

PlayerState const& seatAt(State const& state, int seat) {
    return state.getPlayerState(static_cast<unsigned>(seat));
}

std::size_t discards(State const& state, int seat) {
    return seatAt(state, seat).getPlayedCollection().size();
}

std::optional<Phase> phaseOf(State const& state) {
    Action::Type const type = state.getLastAction().getType();
    if (state.isNew()) {
        return type == Action::Type::Null ? std::optional(Phase::Deal) : std::nullopt;
    }
    int const last = state.getLastPlayerIndex();
    switch (type) {
    case Action::Type::Draw:
    case Action::Type::Capture:
        return Phase::Play;
    case Action::Type::Play:
        return discards(state, last) == kDiscardsPerSeat && !seatAt(state, last).isFinished()
                   ? Phase::Show
                   : Phase::DrawOrCapture;
    case Action::Type::Show:
        return Phase::Consign;
    case Action::Type::Consign:
        return Phase::DrawOrCapture;
    case Action::Type::Null:
        break;
    }
    return std::nullopt; // a Null move is what a stalled game records
}

bool beforeDiscard(Phase phase) {
    return phase == Phase::Deal || phase == Phase::Play;
}

// Every card lies in exactly one place: the pile, a hand, captured cards, discards, a meld.
bool cardsAreOneDeck(State const& state) {
    CardCollection seen(state.getDeckCollection());
    std::size_t count = state.getDeckCollection().size();
    for (unsigned s = 0; s < State::kPlayerCount; ++s) {
        PlayerState const& seat = state.getPlayerState(s);
        count += seat.getCardCollection().getSize() + seat.getCapturedCollection().getSize() +
                 seat.getPlayedCollection().size();
        seen |= seat.getCardCollection() | seat.getCapturedCollection() |
                CardCollection(seat.getPlayedCollection());
        for (CardCollection const& meld : seat.getDrelCollection()) {
            count += meld.getSize();
            seen |= meld;
        }
    }
    return count == core::CardCount && seen == CardCollection::fullDeck();
}

// A meld stays a meld without the cards others laid off onto it, since those only extend it; a
// seat never lays off onto its own melds, and every laid-off card has one seat that laid it.
bool layOffsAreBooked(State const& state) {
    CardCollection consigned;
    CardCollection received;
    for (unsigned s = 0; s < State::kPlayerCount; ++s) {
        PlayerState const& seat = state.getPlayerState(s);
        CardCollection const melded = seat.getDrelCards();
        CardCollection const others = seat.getOtherConsignedCollection();
        if (!melded.containsAll(others) || seat.getConsignedCollection().intersects(melded) ||
            consigned.intersects(seat.getConsignedCollection())) {
            return false;
        }
        for (CardCollection const& meld : seat.getDrelCollection()) {
            if (!isCombination(meld) || !isCombination(meld - others)) {
                return false;
            }
        }
        consigned |= seat.getConsignedCollection();
        received |= others;
    }
    return consigned == received;
}

// Captured cards keep their partners in the hand until they are laid down.
bool capturedAreBacked(State const& state) {
    for (unsigned s = 0; s < State::kPlayerCount; ++s) {
        PlayerState const& seat = state.getPlayerState(s);
        CardCollection const captured = seat.getCapturedCollection();
        if (!captured.isEmpty() && !canCapture(seat.getCardCollection(), captured)) {
            return false;
        }
    }
    return true;
}

// Points move between seats by whole numbers only.
bool pointsAreWhole(State const& state) {
    float sum = 0;
    for (unsigned s = 0; s < State::kPlayerCount; ++s) {
        float const points = state.getPlayerState(s).getPoints();
        if (!std::isfinite(points) || std::nearbyint(points) != points ||
            std::fabs(points) > kPointsBound) {
            return false;
        }
        sum += points;
    }
    return sum == 0.0f;
}

// The seat holding a card more than between turns: the seat that drew or captured last, or the
// first seat of a deal.
std::optional<int> holderOf(State const& state, Phase phase) {
    if (phase == Phase::Play) {
        return state.getLastPlayerIndex();
    }
    if (state.getNextPlayerIndex() >= 0) {
        return state.getNextPlayerIndex();
    }
    // A deal that was over at once names no seat to act: the first seat is the one dealt ten.
    for (int s = 0; s < kSeats; ++s) {
        if (seatAt(state, s).getOwningCollection().getSize() == kCardsBetweenTurns + 1) {
            return s;
        }
    }
    return std::nullopt;
}

// Every seat accounts for its cards, and the pile holds one card for each discard still to be
// made (every discard but the first follows a draw or a capture, and a capture hands the victim
// a discard to make again).
bool countsFitTheMoves(State const& state, Phase phase) {
    std::optional<int> const holder =
        beforeDiscard(phase) ? holderOf(state, phase) : std::optional<int>();
    if (beforeDiscard(phase) && !holder) {
        return false;
    }
    std::size_t missing = 0;
    for (int s = 0; s < kSeats; ++s) {
        PlayerState const& seat = seatAt(state, s);
        unsigned const expected = kCardsBetweenTurns + (holder == s ? 1u : 0u);
        if (seat.getOwningCollection().getSize() != expected ||
            seat.getCapturedCollection().getSize() > 3) {
            return false;
        }
        missing += kDiscardsPerSeat - seat.getPlayedCollection().size();
    }
    return state.getDeckCollection().size() + (beforeDiscard(phase) ? 1u : 0u) == missing;
}

bool isUntouchedDeal(PlayerState const& seat) {
    return seat.getPlayedCollection().empty() && seat.getCapturedCollection().isEmpty() &&
           seat.getConsignedCollection().isEmpty() && seat.getOtherConsignedCollection().isEmpty();
}

// The seat that takes the turn after `seat`: the next one still playing, else the seat itself.
int seatAfter(State const& state, int seat) {
    for (int step = 1; step < kSeats; ++step) {
        int const next = (seat + step) % kSeats;
        if (!seatAt(state, next).isFinished()) {
            return next;
        }
    }
    return seat;
}

bool meldsEndWith(PlayerState const& seat, Combinations const& shown) {
    Combinations const& melds = seat.getDrelCollection();
    return shown.size() <= melds.size() &&
           std::equal(shown.begin(), shown.end(), melds.end() - static_cast<long>(shown.size()));
}

// While a game runs, seats are playing or burnt, and a burnt seat has nothing laid down.
bool rankingsFitAGameInProgress(State const& state) {
    int const next = state.getNextPlayerIndex();
    int burnt = 0;
    for (int s = 0; s < kSeats; ++s) {
        PlayerState const& seat = seatAt(state, s);
        if (seat.getRanking() == PlayerRanking::Burnt) {
            ++burnt;
            if (!seat.getDrelCollection().empty() || !seat.getCapturedCollection().isEmpty() ||
                !seat.isFrozen()) {
                return false;
            }
        } else if (seat.getRanking() != PlayerRanking::None) {
            return false;
        }
    }
    // A lone seat with melds left among burnt seats has already won by freezing.
    return !seatAt(state, next).isFinished() &&
           (burnt < kSeats - 1 || seatAt(state, next).getDrelCollection().empty());
}

bool dealFits(State const& state) {
    for (int s = 0; s < kSeats; ++s) {
        PlayerState const& seat = seatAt(state, s);
        if (!isUntouchedDeal(seat) || !seat.getDrelCollection().empty() || seat.isFinished() ||
            seat.getPoints() != 0.0f || seat.canBomb()) {
            return false;
        }
    }
    return true;
}

bool drawOrCaptureFits(State const& state) {
    int const last = state.getLastPlayerIndex();
    PlayerState const& mover = seatAt(state, last);
    Action const& move = state.getLastAction();
    if (state.getNextPlayerIndex() != seatAfter(state, last) || state.getDeckCollection().empty()) {
        return false;
    }
    if (move.getType() == Action::Type::Play) {
        // A seat is burnt by its final discard, which then lies on top of its discards.
        bool const burnt = mover.isFinished();
        return !mover.getPlayedCollection().empty() &&
               mover.getPlayedCollection().back() == move.getCard() &&
               (!burnt || mover.getPlayedCollection().size() == kDiscardsPerSeat);
    }
    return !mover.isFinished() && mover.getPlayedCollection().size() == kDiscardsPerSeat &&
           mover.getConsignedCollection().containsAll(move.getCardCollection()) &&
           !mover.getCardCollection().isEmpty();
}

bool consignFits(State const& state) {
    int const seat = state.getNextPlayerIndex();
    PlayerState const& mover = seatAt(state, seat);
    int burnt = 0;
    for (int s = 0; s < kSeats; ++s) {
        burnt += seatAt(state, s).getRanking() == PlayerRanking::Burnt ? 1 : 0;
    }
    // Showing places every captured card; an empty hand or only burnt seats around end the game.
    return mover.getPlayedCollection().size() == kDiscardsPerSeat &&
           mover.getCapturedCollection().isEmpty() && !mover.getCardCollection().isEmpty() &&
           burnt < kSeats - 1 && meldsEndWith(mover, state.getLastAction().getCombinations());
}

bool inProgressFits(State const& state, Phase phase) {
    int const next = state.getNextPlayerIndex();
    int const last = state.getLastPlayerIndex();
    if (!rankingsFitAGameInProgress(state)) {
        return false;
    }
    PlayerState const& seat = seatAt(state, next);
    switch (phase) {
    case Phase::Deal:
        return dealFits(state);
    case Phase::Play:
        // A seat that could win at once after drawing or capturing has already won.
        return next == last && !seat.canBomb() &&
               (state.getLastAction().getType() != Action::Type::Capture ||
                !seat.getCapturedCollection().isEmpty());
    case Phase::DrawOrCapture:
        return drawOrCaptureFits(state);
    case Phase::Show:
        return next == last && !seat.isFrozen();
    case Phase::Consign:
        return next == last && consignFits(state);
    }
    return false;
}

// How a finished game's rankings read.
struct Rankings {
    int instantWinner = -1;
    int seatsWithOneRanking[11] = {};
    int ranked = 0; // seats ranked First to Fourth

    explicit Rankings(State const& state) {
        for (int s = 0; s < kSeats; ++s) {
            PlayerRanking const ranking = seatAt(state, s).getRanking();
            ++seatsWithOneRanking[static_cast<int>(ranking)];
            if (ranking == PlayerRanking::InstantWin || ranking == PlayerRanking::FullInstantWin) {
                instantWinner = s;
            }
            if (ranking >= PlayerRanking::First && ranking <= PlayerRanking::Fourth) {
                ++ranked;
            }
        }
    }
    int count(PlayerRanking ranking) const {
        return seatsWithOneRanking[static_cast<int>(ranking)];
    }
    int instantWinners() const {
        return count(PlayerRanking::InstantWin) + count(PlayerRanking::FullInstantWin);
    }
    // An instant win: the other seats lost to it or were burnt before.
    bool isInstantWin() const {
        return instantWinners() == 1 &&
               count(PlayerRanking::LostToInstantWin) + count(PlayerRanking::Burnt) == kSeats - 1;
    }
    // A seat paid for the others: the winner, the payer and two released seats.
    bool isCompensation() const {
        return instantWinners() == 1 && count(PlayerRanking::Compensating) == 1 &&
               count(PlayerRanking::Released) == kSeats - 2;
    }
    // First, Second, ... once each for the seats not burnt.
    bool isRanked() const {
        if (ranked == 0 || ranked + count(PlayerRanking::Burnt) != kSeats) {
            return false;
        }
        for (int place = 0; place < ranked; ++place) {
            if (count(static_cast<PlayerRanking>(static_cast<int>(PlayerRanking::First) + place)) !=
                1) {
                return false;
            }
        }
        return true;
    }
};

bool instantWinnerFits(State const& state, Rankings const& rankings, int winner) {
    PlayerState const& seat = seatAt(state, winner);
    bool const full = seat.getRanking() == PlayerRanking::FullInstantWin;
    return rankings.instantWinner == winner && full == seat.getCardCollection().isEmpty();
}

// A deal that was over at once: stored before anyone was settled, or settled by the instant win.
bool finishedDealFits(State const& state, Rankings const& rankings) {
    for (int s = 0; s < kSeats; ++s) {
        if (!isUntouchedDeal(seatAt(state, s))) {
            return false;
        }
    }
    if (rankings.count(PlayerRanking::None) == kSeats) {
        bool anyBomb = false;
        for (int s = 0; s < kSeats; ++s) {
            PlayerState const& seat = seatAt(state, s);
            if (!seat.getDrelCollection().empty() || seat.getPoints() != 0.0f) {
                return false;
            }
            anyBomb = anyBomb || seat.canBomb();
        }
        return anyBomb;
    }
    if (!rankings.isInstantWin() || rankings.count(PlayerRanking::Burnt) != 0 ||
        !instantWinnerFits(state, rankings, rankings.instantWinner)) {
        return false;
    }
    for (int s = 0; s < kSeats; ++s) {
        if (s != rankings.instantWinner && !seatAt(state, s).getDrelCollection().empty()) {
            return false;
        }
    }
    return true;
}

bool finishedFits(State const& state, Phase phase) {
    Rankings const rankings(state);
    if (phase == Phase::Deal) {
        return finishedDealFits(state, rankings);
    }
    int const last = state.getLastPlayerIndex();
    PlayerState const& mover = seatAt(state, last);
    Action::Type const type = state.getLastAction().getType();
    if (rankings.isInstantWin() || rankings.isCompensation()) {
        // Won at once by the seat that moved last, after a draw, a capture, a show or a lay-off.
        return type != Action::Type::Play && instantWinnerFits(state, rankings, last);
    }
    if (rankings.count(PlayerRanking::Burnt) == kSeats) {
        return type == Action::Type::Play;
    }
    if (!rankings.isRanked()) {
        return false;
    }
    bool const pileEmpty = state.getDeckCollection().empty();
    bool const lone = rankings.ranked == 1;
    switch (type) {
    case Action::Type::Play: // a burnt seat's final discard: freezing, or the normal end
        return mover.getRanking() == PlayerRanking::Burnt && (pileEmpty || lone);
    case Action::Type::Show: // the seat showed among burnt seats
        return lone && mover.getRanking() == PlayerRanking::First;
    case Action::Type::Consign: // the pile ran out
        return pileEmpty && mover.getRanking() != PlayerRanking::Burnt;
    default:
        return false;
    }
}

} // namespace

bool PositionCheck::isWellFormed(State const& state) {
    if (!cardsAreOneDeck(state) || !layOffsAreBooked(state) || !pointsAreWhole(state)) {
        return false;
    }
    std::optional<Phase> const phase = phaseOf(state);
    // The meld searches below run only on hands of the sizes play gives.
    if (!phase || !countsFitTheMoves(state, *phase) || !capturedAreBacked(state)) {
        return false;
    }
    state.checkOver(); // a deal in which a seat can win at once is over, as its saved form says
    return state.getNextPlayerIndex() >= 0 ? inProgressFits(state, *phase)
                                           : finishedFits(state, *phase);
}

bool PositionCheck::isConsistent(State const& state) {
    if (!isWellFormed(state)) {
        return false;
    }
    if (state.getNextPlayerIndex() < 0) {
        return true; // a finished game offers nothing
    }
    std::vector<Action> const moves = state.getActions();
    if (moves.empty()) {
        return false;
    }
    for (Action const& move : moves) {
        State next = state;
        StateEvents events;
        try {
            next.applyAction(move, events);
        } catch (std::exception const&) {
            return false;
        }
        if (!isWellFormed(next)) {
            return false;
        }
    }
    return true;
}

} // namespace engine_kiro::drel
