/*
 * Runs one game position: it offers the moves of the seat to act, applies one, settles the points
 * at the end, and turns the position into a text map and back. The phase is not stored;
 * nextPhase() derives it from the last action and the last player, so apply() updates those two
 * only after the move is worked out. Each move leaves the turn where it is, passes it on through
 * nextTurn(), or ends the game by setting next_player_index_ to -1. The steps are templates on an
 * event type, so the search and the table share the same rules.
 */
#include "rules/drel/State.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/Points.hpp"
#include "rules/drel/PositionCheck.hpp"
#include "rules/drel/Serialization.hpp"

#include <algorithm>
#include <random>
#include <utility>

namespace engine_kiro::drel {

namespace {

constexpr int kSeats = static_cast<int>(State::kPlayerCount);
// The seat index -1 after its cast to std::uint32_t, which is how save() writes "no seat".
constexpr std::uint32_t kNoSeat = 4294967295u;

// The second modulo keeps the result in range for the negative steps of normalEnd(): with four
// seats, seat 1 and step -3 give -2 % 4 = -2, then (-2 + 4) % 4 = 2.
int seatAfter(int seat, int steps) {
    return ((seat + steps) % kSeats + kSeats) % kSeats;
}

// Collects the events of a move.
struct EventSink {
    static constexpr bool enabled = true;
    StateEvents& events;

    // Events are kept in the order of the calls, so a step emits its own event before it calls a
    // method that may end the game.
    template <class Event, class... Values> void emit(Values&&... values) {
        events.push_back(std::make_unique<Event>(std::forward<Values>(values)...));
    }
};

// Applying a move for the search: the payloads are never built.
struct NoEvents {
    // endEvents() tests this at compile time. Elsewhere the empty emit() is still called and its
    // arguments are evaluated, so they should stay cheap.
    static constexpr bool enabled = false;

    template <class Event, class... Values> void emit(Values&&...) {}
};

} // namespace

float State::getReward(unsigned seat) const {
    return players_.at(seat).getPoints();
}

bool State::isOver() const {
    checkOver();
    return next_player_index_ == -1;
}

// Notices a win that was dealt: in a new game, a seat that canBomb() turns next_player_index_ to
// -1, although the method is const. Only the turn ends here; points and rankings stay as they are
// until checkInstantWin() settles them.
void State::checkOver() const {
    if (!isNew() || next_player_index_ == -1) {
        return;
    }
    for (auto const& seat : players_) {
        if (seat.canBomb()) {
            next_player_index_ = -1;
            return;
        }
    }
}

// Tells a settled game from one that checkOver() has merely stopped. Both have the turn at -1, but
// a dealt win has no finished seat before instantWin() has run.
bool State::hasEnded() const {
    if (next_player_index_ != -1) {
        return false;
    }
    return std::any_of(players_.begin(), players_.end(),
                       [](PlayerState const& seat) { return seat.isFinished(); });
}

// ---- move generation ----

void findPlayActions(CardCollection hand, CardCollection captured, ActionCallback const& fn) {
    forEachPlayAction(hand, captured, fn);
}

void findCaptureOrDrawActions(CardCollection hand, CardCollection captured, Card card,
                              ActionCallback const& fn) {
    // There is no pile to ask here, so the draw is passed as possible; the State method passes
    // whether its pile holds a card.
    forEachCaptureOrDrawAction(hand, captured, card, true, fn);
}

// The newest discard in the row of the seat that moved last, or null before the first move and for
// an empty row. The pointer leads into that row, so it must not be kept across a change to it. The
// phase is not checked: after a draw this would be the drawer's own latest discard.
Card const* State::offeredDiscard() const {
    if (last_player_index_ < 0 || last_player_index_ >= kSeats) {
        return nullptr;
    }
    auto const& played = player(last_player_index_).getPlayedCollection();
    return played.empty() ? nullptr : &played.back();
}

template <class Fn> void State::forEachPlayAction(Fn&& fn) const {
    PlayerState const& seat = player(next_player_index_);
    drel::forEachPlayAction(seat.getCardCollection(), seat.getCapturedCollection(), fn);
}

template <class Fn> void State::forEachCaptureOrDrawAction(Fn&& fn) const {
    PlayerState const& seat = player(next_player_index_);
    // An empty pile rules out the draw, so with no discard on offer either, the seat gets no move
    // at all.
    bool const canDraw = !deck_collection_.empty();
    if (Card const* offered = offeredDiscard()) {
        drel::forEachCaptureOrDrawAction(seat.getCardCollection(), seat.getCapturedCollection(),
                                         *offered, canDraw, fn);
    } else if (canDraw) {
        fn(Action::createDrawAction());
    }
}

// The seat has no choice here: the one move lays down the melds that findDrelCollection() picks.
template <class Fn> void State::forEachShowAction(Fn&& fn) const {
    fn(Action::createShowAction(findDrelCollection(static_cast<unsigned>(next_player_index_))));
}

// Plans the lay-offs without changing the state. Runs are served before groups, and within each
// pass the other seats come in turn order after `seat`. Cards given to a meld leave `remaining`,
// so a card that fits both a run and a group goes to the run, and no card is planned twice. The
// seat's own melds are left out because the steps start at 1. LayOff stores the meld's position in
// its owner's list, so that list must keep its order until the plan is carried out.
LayOffs State::findLayOffs(int seat, CardCollection cards) const {
    LayOffs layOffs;
    CardCollection remaining = cards;
    auto layOffOnto = [&](bool groups) {
        for (int step = 1; step < kSeats; ++step) {
            int const owner = seatAfter(seat, step);
            Combinations const& melds = player(owner).getDrelCollection();
            for (std::size_t index = 0; index < melds.size(); ++index) {
                CardCollection out;
                if (isSameRankCombination(melds[index]) != groups ||
                    !canCombine(melds[index], remaining, out) || out.isEmpty()) {
                    continue;
                }
                layOffs.push_back(LayOff{owner, index, out});
                remaining -= out;
            }
        }
    };
    layOffOnto(false);
    layOffOnto(true);
    return layOffs;
}

template <class Fn> void State::forEachConsignAction(Fn&& fn) const {
    // Laying off is all or nothing: the one move lays off every card that fits anywhere.
    CardCollection cards;
    for (LayOff const& layOff :
         findLayOffs(next_player_index_, player(next_player_index_).getCardCollection())) {
        cards |= layOff.cards;
    }
    // Offered even when no card fits: the turn passes on only through applyConsign().
    fn(Action::createConsignAction(cards));
}

// A draw or a capture leaves the same seat to play. A fourth discard by a seat that is not
// finished leads to the show, and the show to the lay-off; after other discards and after a
// lay-off the seat to act captures or draws. The new-game test precedes the look at the last move
// because there is none yet, and it answers Play without looking for a dealt win.
State::Phase State::nextPhase() const {
    if (next_player_index_ < 0 || next_player_index_ >= kSeats) {
        return Phase::None;
    }
    if (isNew()) {
        return Phase::Play;
    }
    if (isOver() || last_player_index_ < 0 || last_player_index_ >= kSeats) {
        return Phase::None;
    }
    PlayerState const& last = player(last_player_index_);
    switch (last_action_.getType()) {
    case Action::Type::Draw:
        return last.isFinished() ? Phase::Draw : Phase::Play;
    case Action::Type::Capture:
        return Phase::Play;
    case Action::Type::Play:
        return last.getPlayedCollection().size() == 4 && !last.isFinished() ? Phase::Show
                                                                            : Phase::CaptureOrDraw;
    case Action::Type::Show:
        return Phase::Consign;
    case Action::Type::Consign:
        return Phase::CaptureOrDraw;
    case Action::Type::Null:
        break;
    }
    return Phase::None;
}

template <class Fn> void State::forEachAction(Fn&& fn) const {
    switch (nextPhase()) {
    case Phase::None:
        break;
    case Phase::Play:
        forEachPlayAction(fn);
        break;
    case Phase::Show:
        forEachShowAction(fn);
        break;
    case Phase::Consign:
        forEachConsignAction(fn);
        break;
    case Phase::CaptureOrDraw:
        forEachCaptureOrDrawAction(fn);
        break;
    case Phase::Draw:
        if (!deck_collection_.empty()) {
            fn(Action::createDrawAction());
        }
        break;
    }
}

void State::findActions(ActionCallback const& fn) const {
    forEachAction(fn);
}

// This and the three methods below do not look at the phase, so the caller must know that it fits
// and that next_player_index_ names a seat.
void State::findPlayActions(ActionCallback const& fn) const {
    forEachPlayAction(fn);
}

void State::findCaptureOrDrawActions(ActionCallback const& fn) const {
    forEachCaptureOrDrawAction(fn);
}

void State::findShowActions(ActionCallback const& fn) const {
    forEachShowAction(fn);
}

void State::findConsignActions(ActionCallback const& fn) const {
    forEachConsignAction(fn);
}

bool State::offers(Action const& action) const {
    // Asked first because nextPhase() alone would still offer a play in a new game with a dealt
    // win.
    if (isOver()) {
        return false;
    }
    bool offered = false;
    forEachAction([&](Action const& move) { offered = offered || move.isIdentical(action); });
    return offered;
}

std::vector<Action> State::getActions() const {
    std::vector<Action> actions;
    forEachAction([&actions](Action const& action) { actions.push_back(action); });
    return actions;
}

// Takes the seat as an argument instead of using the one to act, so showBestMelds() can call it
// after the turn has been set to -1.
Combinations State::findDrelCollection(unsigned seat) const {
    PlayerState const& p = players_.at(seat);
    Combinations melds;
    fragmentCombinations(p.getCardCollection(), p.getCapturedCollection(),
                         [&melds](CardCollection const& meld) {
                             melds.push_back(meld);
                             return true;
                         });
    return melds;
}

// Picks uniformly in one pass, without a list: the k-th move offered replaces the choice with
// probability 1/k. Of three moves, the first is chosen for certain, then survives with 1/2 and
// 2/3, which leaves it 1/3 like the others. With no move on offer a Null action is applied.
void State::applyRandomAction() {
    std::minstd_rand& generator = core::RandomSeed::minimalStandard();
    Action chosen;
    unsigned offered = 0;
    forEachAction([&](Action const& action) {
        ++offered;
        if (std::uniform_int_distribution<unsigned>(1, offered)(generator) == 1) {
            chosen = action;
        }
    });
    applyAction(offered == 0 ? Action::createNullAction() : chosen);
}

// ---- applying moves ----

void State::applyAction(Action const& action) {
    NoEvents none;
    apply(action, none);
}

void State::applyAction(Action const& action, StateEvents& events) {
    EventSink sink{events};
    apply(action, sink);
}

// The mover is kept in `a` because the steps below change next_player_index_. The last action and
// last player are written at the end: recordPublicly() reads the phase from the old ones, and
// applyCapture() finds its victim in last_player_index_. A Null action replaces last_action_
// alone, after which nextPhase() gives None unless the game is new. The move is not compared with
// the moves on offer, so the caller must pass one that fits.
template <class Events> void State::apply(Action const& action, Events& events) {
    int const a = next_player_index_;
    bool const moves = action.getType() != Action::Type::Null;
    if (moves && (a < 0 || a >= kSeats)) {
        return; // the game is over: no seat to move
    }
    if (moves) {
        recordPublicly(a, action);
    }
    switch (action.getType()) {
    case Action::Type::Null:
        break;
    case Action::Type::Draw:
        applyDraw(a, events);
        break;
    case Action::Type::Capture:
        applyCapture(a, events);
        break;
    case Action::Type::Play:
        applyPlay(a, action.getCard(), events);
        break;
    case Action::Type::Show:
        applyShow(a, action.getCombinations(), events);
        break;
    case Action::Type::Consign:
        applyConsign(a, action.getCardCollection(), events);
        break;
    }
    last_action_ = action;
    if (moves) {
        last_player_index_ = a;
    }
}

template <class Events> void State::applyDraw(int a, Events& events) {
    // The top of the pile is its last element. The pile must not be empty here, which is why the
    // generators withhold the draw when it is. The turn stays with the seat, which plays next
    // unless the card has won.
    Card const card = deck_collection_.back();
    deck_collection_.pop_back();
    PlayerState& seat = player(a);
    seat.draw(card);
    events.template emit<CardDrawnEvent>(static_cast<unsigned>(a), card, deck_collection_,
                                         seat.getCardCollection());
    if (seat.canBomb()) {
        instantWin(a, events);
    }
}

template <class Events> void State::applyCapture(int a, Events& events) {
    int const b = last_player_index_;
    PlayerState& seat = player(a);
    PlayerState& victim = player(b);
    // Three discards mean that the seat is one short of a full row. Only the first seat to capture
    // at that stage is remembered; instantWin() may later make it pay for another seat's win.
    if (seat.getPlayedCollection().size() == 3 && first_final_capturer_index_ == -1) {
        first_final_capturer_index_ = a;
    }
    // Read before capture() runs, because the event needs the card after it has left the victim's
    // row.
    Card const card = victim.getPlayedCollection().back();
    int const amount = seat.capture(victim);
    events.template emit<CardCapturedEvent>(static_cast<unsigned>(b), static_cast<unsigned>(a),
                                            card, victim.getPlayedCollection(),
                                            seat.getCapturedCollection());
    events.template emit<PointsChangedEvent>(static_cast<unsigned>(a), static_cast<float>(amount));
    events.template emit<PointsChangedEvent>(static_cast<unsigned>(b), -static_cast<float>(amount));
    // The victim's row has lost a card, so the rows are evened out, but only while the game goes
    // on.
    if (!seat.canBomb()) {
        rebalance(b, events);
    } else if (seat.getCapturedCollection().getSize() == 3) {
        compensate(a, b, events); // the victim fed a third capture that wins at once
    } else {
        instantWin(a, events);
    }
}

template <class Events> void State::applyPlay(int a, Card card, Events& events) {
    PlayerState& seat = player(a);
    // A row that is already full passes a card to a shorter one first, so the card played now
    // makes four again and leads to the show.
    if (seat.getPlayedCollection().size() == 4) {
        rebalance(a, events);
    }
    seat.play(card);
    events.template emit<CardPlayedEvent>(static_cast<unsigned>(a), card, seat.getCardCollection(),
                                          seat.getPlayedCollection());
    // Below four discards the turn passes on. At four the seat burns if it isFrozen(); otherwise
    // nothing happens here, and the turn it keeps is what nextPhase() reads as the show.
    if (seat.getPlayedCollection().size() != 4) {
        nextTurn();
    } else if (seat.isFrozen()) {
        burn(a, events);
    }
}

template <class Events> void State::applyShow(int a, Combinations const& melds, Events& events) {
    PlayerState& seat = player(a);
    for (CardCollection const& meld : melds) {
        seat.show(meld);
        events.template emit<DrelShownEvent>(static_cast<unsigned>(a), meld);
    }
    // Returns after this win so that winByFreezing() cannot settle the same game a second time.
    if (seat.getCardCollection().isEmpty()) {
        instantWin(a, events);
        return;
    }
    // With every other seat burnt there is nobody left to play against, so the game ends before
    // the lay-off.
    bool othersBurnt = true;
    for (int step = 1; step < kSeats; ++step) {
        othersBurnt =
            othersBurnt && player(seatAfter(a, step)).getRanking() == PlayerRanking::Burnt;
    }
    if (othersBurnt) {
        winByFreezing(a, events);
    }
}

template <class Events> void State::applyConsign(int a, CardCollection cards, Events& events) {
    PlayerState& seat = player(a);
    // Cards that the action names but the seat does not hold are dropped, and the plan is made
    // anew from the rest. It is complete before the first meld grows, so it rests on the melds as
    // they stood when the seat acted.
    for (LayOff const& layOff : findLayOffs(a, cards & seat.getCardCollection())) {
        PlayerState& owner = player(layOff.owner);
        owner.addToMeld(layOff.meldIndex, layOff.cards);
        seat.consign(owner, layOff.cards);
        for (Card card : layOff.cards) {
            // The meld is read after addToMeld(): when two cards go onto one meld, both events
            // already show it with both cards.
            events.template emit<CardConsignedEvent>(static_cast<unsigned>(a),
                                                     static_cast<unsigned>(layOff.owner), card,
                                                     owner.getDrelCollection()[layOff.meldIndex]);
        }
    }
    // An emptied hand wins before the pile is looked at. normalEnd() is reached only from here and
    // from burn(), so an empty pile does not cut short a turn under way.
    if (seat.getCardCollection().isEmpty()) {
        instantWin(a, events);
    } else if (!deck_collection_.empty()) {
        nextTurn();
    } else {
        normalEnd(events);
    }
}

// Recorded before the move is applied: the discard a draw lets pass and the melds a lay-off
// could have gone onto are those of the position the seat saw.
void State::recordPublicly(int seat, Action const& action) {
    auto const at = static_cast<unsigned>(seat);
    Card const* offered = nullptr;
    switch (action.getType()) {
    case Action::Type::Draw:
        // In another phase offeredDiscard() could still find a card, but not one that this draw
        // let pass.
        offered = nextPhase() == Phase::CaptureOrDraw ? offeredDiscard() : nullptr;
        public_log_.record(at, PublicLog::Kind::Draw,
                           offered != nullptr ? std::optional<Card>(*offered) : std::nullopt);
        break;
    case Action::Type::Capture:
        offered = offeredDiscard();
        public_log_.record(at, PublicLog::Kind::Capture,
                           offered != nullptr ? std::optional<Card>(*offered) : std::nullopt);
        break;
    case Action::Type::Play:
        public_log_.record(at, PublicLog::Kind::Play, action.getCard());
        break;
    case Action::Type::Show:
        public_log_.record(at, PublicLog::Kind::Show);
        break;
    case Action::Type::Consign:
        public_log_.recordConsign(at, fittingCards(seat));
        break;
    case Action::Type::Null:
        break;
    }
}

// A run takes the card just below or above it, a group of three the fourth card of its rank.
CardCollection State::fittingCards(int seat) const {
    // Values with the same value / 4 share a rank, and a step of 4 leads to the next rank in the
    // same suit. The group 20, 21, 23 therefore gives 22, and the run 8, 12, 16 gives 4 and 20.
    // Cards the seat is about to lay off are included, since they leave its hand too.
    std::uint64_t fitting = 0;
    for (int step = 1; step < kSeats; ++step) {
        for (CardCollection const& meld : player(seatAfter(seat, step)).getDrelCollection()) {
            if (meld.getSize() < 3) {
                continue;
            }
            std::uint32_t const lowest = meld.getFirstCard().getValue();
            std::uint32_t const highest = meld.getLastCard().getValue();
            if (lowest / 4 == highest / 4) {
                std::uint64_t const rank = std::uint64_t{0xf} << (lowest / 4 * 4);
                // A group of four is full and adds nothing.
                fitting |= meld.getSize() == 3 ? rank & ~meld.getMask() : 0;
                continue;
            }
            // The bounds keep the shifts within the deck: a run that starts below 4 has no card
            // beneath it, and one that ends at 48 has none above, as 52 is no card.
            fitting |= lowest >= 4 ? std::uint64_t{1} << (lowest - 4) : 0;
            fitting |= highest + 4 < 52 ? std::uint64_t{1} << (highest + 4) : 0;
        }
    }
    return CardCollection(fitting);
}

// Passes over finished seats. If no other seat is still playing, the turn stays where it is.
void State::nextTurn() {
    for (int step = 1; step < kSeats; ++step) {
        int const seat = seatAfter(next_player_index_, step);
        if (!player(seat).isFinished()) {
            next_player_index_ = seat;
            return;
        }
    }
}

// Moves one discard between `s` and the first seat after it whose row has a different length, from
// the longer row to the shorter. Say seat 3 captures from seat 2, leaving rows of 2, 2, 1, 1: seat
// 3 matches seat 2 and is passed over, then seat 0 gives a card, which makes 1, 2, 2, 1. Seats 3
// and 0, the next to play, are then the ones a card short. Equal rows stay untouched.
template <class Events> void State::rebalance(int s, Events& events) {
    for (int step = 1; step < kSeats; ++step) {
        int const t = seatAfter(s, step);
        std::size_t const mine = player(s).getPlayedCollection().size();
        std::size_t const theirs = player(t).getPlayedCollection().size();
        if (mine == theirs) {
            continue;
        }
        int const giver = mine < theirs ? t : s;
        int const receiver = mine < theirs ? s : t;
        Card const card = player(giver).getPlayedCollection().back();
        player(giver).move(player(receiver));
        events.template emit<CardMovedEvent>(
            static_cast<unsigned>(giver), static_cast<unsigned>(receiver), card,
            player(giver).getPlayedCollection(), player(receiver).getPlayedCollection());
        return;
    }
}

// ---- endings ----

template <class Events> void State::burn(int a, Events& events) {
    PlayerState& seat = player(a);
    seat.setRanking(PlayerRanking::Burnt);
    // Reported at once, which is why endEvents() leaves burnt seats out of its FinishedEvents.
    events.template emit<FinishedEvent>(static_cast<unsigned>(a), PlayerRanking::Burnt,
                                        calculatePoints(seat.getCardCollection()),
                                        seat.getCardCollection(), seat.getDrelCollection());
    // When one seat alone is not burnt, it wins at once only if it has already shown melds;
    // otherwise it plays on while the pile lasts. When all are burnt, nobody wins and no points
    // move here.
    int burnt = 0;
    int winner = -1;
    for (int s = 0; s < kSeats; ++s) {
        if (player(s).getRanking() == PlayerRanking::Burnt) {
            ++burnt;
        } else if (!player(s).getDrelCollection().empty()) {
            winner = s;
        }
    }
    if (burnt == kSeats) {
        next_player_index_ = -1;
        events.template emit<GameOverEvent>();
    } else if (burnt == kSeats - 1 && winner != -1) {
        winByFreezing(winner, events);
    } else if (!deck_collection_.empty()) {
        nextTurn();
    } else {
        normalEnd(events);
    }
}

template <class Events> void State::showBestMelds(int a, Events& events) {
    PlayerState& seat = player(a);
    // The melds are all found before the first show() changes the hand they are taken from.
    for (CardCollection const& meld : findDrelCollection(static_cast<unsigned>(a))) {
        seat.show(meld);
        events.template emit<DrelShownEvent>(static_cast<unsigned>(a), meld);
    }
}

// Settles a win in which each other seat pays kInstantWinPoints and the winner receives the sum.
// If the winner has shown and another seat was the first to capture with three discards, that seat
// pays the whole amount through compensate() instead.
template <class Events> void State::instantWin(int a, Events& events) {
    if (player(a).hasShown() && first_final_capturer_index_ != -1 &&
        first_final_capturer_index_ != a) {
        compensate(a, first_final_capturer_index_, events);
        return;
    }
    // Taken before any points move, so that endEvents() can report the net change of each seat.
    std::array<float, kPlayerCount> before{};
    for (int s = 0; s < kSeats; ++s) {
        before[static_cast<std::size_t>(s)] = player(s).getPoints();
    }
    next_player_index_ = -1;
    showBestMelds(a, events);
    for (int step = 1; step < kSeats; ++step) {
        PlayerState& other = player(seatAfter(a, step));
        other.addPoints(-static_cast<float>(kInstantWinPoints));
        // A burnt seat pays like the others but keeps its ranking, which endEvents() relies on to
        // avoid reporting it twice.
        if (other.getRanking() != PlayerRanking::Burnt) {
            other.setRanking(PlayerRanking::LostToInstantWin);
        }
    }
    player(a).finish(PlayerRanking::InstantWin);
    player(a).addPoints(static_cast<float>(kInstantWinPoints * (kSeats - 1)));
    endEvents(before, events);
}

// One payer covers what instantWin() would have collected from all the other seats, so the points
// still add up to zero; the remaining seats are released and pay nothing. The point changes are
// emitted directly here, without a comparison against earlier points.
template <class Events> void State::compensate(int a, int payer, Events& events) {
    next_player_index_ = -1;
    showBestMelds(a, events);
    for (int s = 0; s < kSeats; ++s) {
        if (s != a && s != payer) {
            player(s).setRanking(PlayerRanking::Released);
        }
    }
    float const amount = static_cast<float>(kInstantWinPoints * (kSeats - 1));
    player(payer).setRanking(PlayerRanking::Compensating);
    player(payer).addPoints(-amount);
    events.template emit<PointsChangedEvent>(static_cast<unsigned>(payer), -amount);
    player(a).finish(PlayerRanking::InstantWin);
    player(a).addPoints(amount);
    events.template emit<PointsChangedEvent>(static_cast<unsigned>(a), amount);
    for (int s = 0; s < kSeats; ++s) {
        PlayerState const& seat = player(s);
        if (seat.getRanking() != PlayerRanking::Burnt) {
            events.template emit<FinishedEvent>(static_cast<unsigned>(s), seat.getRanking(),
                                                calculatePoints(seat.getCardCollection()),
                                                seat.getCardCollection(), seat.getDrelCollection());
        }
    }
    events.template emit<GameOverEvent>();
}

// Each burnt seat pays kBurntHandPoints and the winner receives exactly that total: with three
// burnt seats, three times the amount.
template <class Events> void State::winByFreezing(int a, Events& events) {
    std::array<float, kPlayerCount> before{};
    int burnt = 0;
    for (int s = 0; s < kSeats; ++s) {
        before[static_cast<std::size_t>(s)] = player(s).getPoints();
        if (player(s).getRanking() == PlayerRanking::Burnt) {
            player(s).addPoints(-static_cast<float>(kBurntHandPoints));
            ++burnt;
        }
    }
    next_player_index_ = -1;
    player(a).finish(PlayerRanking::First);
    player(a).addPoints(static_cast<float>(kBurntHandPoints * burnt));
    endEvents(before, events);
}

// Ends a game whose pile has run out: burnt seats pay a fixed amount, the others are ranked by the
// points left in hand, lowest first, and the first collects what the rest lose.
template <class Events> void State::normalEnd(Events& events) {
    std::array<float, kPlayerCount> before{};
    for (int s = 0; s < kSeats; ++s) {
        before[static_cast<std::size_t>(s)] = player(s).getPoints();
    }
    next_player_index_ = -1;
    int lost = 0;
    StaticVector<int, kPlayerCount> listed;
    // Walks backwards from the last mover and reverses the list afterwards, which puts the last
    // mover at the end. With seat 2 last, the walk gives 2, 1, 0, 3 and the list becomes 3, 0, 1,
    // 2, so the last mover loses every tie.
    for (int back = 0; back < kSeats; ++back) {
        int const s = seatAfter(last_player_index_, -back);
        if (player(s).getRanking() == PlayerRanking::Burnt) {
            player(s).addPoints(-static_cast<float>(kBurntHandPoints));
            lost += kBurntHandPoints;
        } else {
            listed.push_back(s);
        }
    }
    std::reverse(listed.begin(), listed.end());
    // A stable insertion sort: equal hand points keep turn order, and std::stable_sort would
    // take a heap buffer on the search's path.
    auto handPoints = [this](int seat) {
        return calculatePoints(player(seat).getCardCollection());
    };
    for (std::size_t i = 1; i < listed.size(); ++i) {
        int const seat = listed[i];
        std::size_t j = i;
        // The strict comparison keeps ties in order: hands of 12, 5 and 5 points end up as the
        // second seat, the third, then the first.
        while (j > 0 && handPoints(listed[j - 1]) > handPoints(seat)) {
            listed[j] = listed[j - 1];
            --j;
        }
        listed[j] = seat;
    }
    static constexpr std::array<PlayerRanking, 3> places{
        PlayerRanking::Second, PlayerRanking::Third, PlayerRanking::Fourth};
    // The losers are finished before the winner because their results make up `lost`. Subtracting
    // means that a negative result from finish() adds to the winner's gain.
    for (std::size_t i = 1; i < listed.size(); ++i) {
        lost -= player(listed[i]).finish(places[i - 1]);
    }
    if (!listed.empty()) {
        player(listed[0]).finish(PlayerRanking::First);
        player(listed[0]).addPoints(static_cast<float>(lost));
    }
    endEvents(before, events);
}

template <class Events>
void State::endEvents(std::array<float, kPlayerCount> const& before, Events& events) {
    // Removes the whole report at compile time for the search, including the calculatePoints()
    // calls that an empty emit() would still evaluate.
    if constexpr (Events::enabled) {
        for (int s = 0; s < kSeats; ++s) {
            PlayerState const& seat = player(s);
            if (seat.getRanking() != PlayerRanking::Burnt) {
                events.template emit<FinishedEvent>(static_cast<unsigned>(s), seat.getRanking(),
                                                    calculatePoints(seat.getCardCollection()),
                                                    seat.getCardCollection(),
                                                    seat.getDrelCollection());
            }
        }
        for (int s = 0; s < kSeats; ++s) {
            // Burnt seats are included here, since their payment falls due only at the end.
            float const change = player(s).getPoints() - before[static_cast<std::size_t>(s)];
            if (change != 0.0f) {
                events.template emit<PointsChangedEvent>(static_cast<unsigned>(s), change);
            }
        }
        events.template emit<GameOverEvent>();
    }
}

template <class Events> void State::checkInstantWinWith(unsigned seat, Events& events) {
    // Asks hasEnded() and not isOver(): a dealt win is already over by the turn, yet its points
    // still have to be settled. The range test must stay ahead of the index below.
    if (seat >= kPlayerCount || hasEnded()) {
        return; // a game is settled once
    }
    if (players_[seat].canBomb()) {
        instantWin(static_cast<int>(seat), events);
    }
}

void State::checkInstantWin(unsigned seat, StateEvents& events) {
    EventSink sink{events};
    checkInstantWinWith(seat, sink);
}

void State::checkInstantWin(unsigned seat) {
    NoEvents none;
    checkInstantWinWith(seat, none);
}

// ---- events for the table ----

std::unique_ptr<core::detail::StateEventBase> State::newGameEvent() const {
    if (!isNew()) {
        return nullptr;
    }
    Hands hands;
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        hands[s] = players_[s].getCardCollection();
    }
    return std::make_unique<NewGameEvent>(static_cast<unsigned>(next_player_index_), hands,
                                          deck_collection_);
}

std::unique_ptr<core::detail::StateEventBase> State::nextTurnEvent() const {
    // A phase other than None also guarantees that next_player_index_ names a seat, which the cast
    // and the lookup below depend on.
    Phase const phase = nextPhase();
    if (phase == Phase::None) {
        return nullptr;
    }
    auto const seat = static_cast<unsigned>(next_player_index_);
    PlayerState const& p = player(next_player_index_);
    switch (phase) {
    case Phase::None:
        break;
    case Phase::Play:
        return std::make_unique<NextTurnPlayEvent>(seat, p.getCapturedCollection());
    case Phase::Show:
        return std::make_unique<NextTurnShowEvent>(seat, p.getCardCollection(),
                                                   p.getCapturedCollection());
    case Phase::Consign: {
        TableCombinations melds;
        for (unsigned s = 0; s < kPlayerCount; ++s) {
            melds[s] = players_[s].getDrelCollection();
        }
        return std::make_unique<NextTurnConsignEvent>(seat, p.getCardCollection(), melds);
    }
    case Phase::CaptureOrDraw:
        // With no discard to take, control falls through and the table is told of a plain draw.
        if (Card const* offered = offeredDiscard()) {
            return std::make_unique<NextTurnDrawOrCaptureEvent>(
                seat, *offered, p.getCardCollection(), p.getCapturedCollection());
        }
        [[fallthrough]];
    case Phase::Draw:
        return std::make_unique<NextTurnDrawEvent>(seat, p.getCardCollection(),
                                                   p.getCapturedCollection());
    }
    return nullptr;
}

// ---- saved form ----

std::map<std::string, std::string> State::save() const {
    std::map<std::string, std::string> map;
    last_action_.save("last_action_", map);
    engine_kiro::save(map, "last_player_index", static_cast<std::uint32_t>(last_player_index_));
    // Must run before the turn is written, so that a new game with a dealt win is saved as having
    // no seat to act.
    checkOver();
    engine_kiro::save(map, "next_player_index", static_cast<std::uint32_t>(next_player_index_));
    engine_kiro::saveArray(map, "deck_collection", deck_collection_);
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        players_[s].save("player_state_" + std::to_string(s) + "_", map);
    }
    public_log_.save(map);
    return map;
}

namespace {

bool loadSeatIndex(std::map<std::string, std::string> const& map, std::string const& key,
                   int& seat) {
    std::uint32_t stored = 0;
    if (!engine_kiro::load(map, key, stored)) {
        return false;
    }
    // Tested before the range check, which would otherwise reject the stored form of -1.
    if (stored == kNoSeat) {
        seat = -1;
        return true;
    }
    if (stored >= State::kPlayerCount) {
        return false;
    }
    seat = static_cast<int>(stored);
    return true;
}

} // namespace

bool State::load(std::map<std::string, std::string> const& map) {
    // Everything is read into a separate state, so a failure at any point leaves this one
    // unchanged.
    State loaded;
    if (!loaded.last_action_.load("last_action_", map) ||
        !loadSeatIndex(map, "last_player_index", loaded.last_player_index_) ||
        !loadSeatIndex(map, "next_player_index", loaded.next_player_index_) ||
        !engine_kiro::loadArray(map, "deck_collection", loaded.deck_collection_)) {
        return false;
    }
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        if (!loaded.players_[s].load("player_state_" + std::to_string(s) + "_", map)) {
            return false;
        }
    }
    // A game saved before the log was kept loads with an empty one.
    if (!loaded.public_log_.load(map)) {
        return false;
    }
    // The digest of a saved game is no protection: only a position that play can reach, and
    // whose every move plays on safely, is taken up.
    if (!PositionCheck::isConsistent(loaded)) {
        return false;
    }
    *this = loaded;
    return true;
}

bool operator==(State const& a, State const& b) {
    // Two positions with the same cards still differ if their public logs or their first capturer
    // at three discards differ, because both affect later play or what a search may assume.
    return a.last_action_.isIdentical(b.last_action_) &&
           a.last_player_index_ == b.last_player_index_ &&
           a.first_final_capturer_index_ == b.first_final_capturer_index_ &&
           a.next_player_index_ == b.next_player_index_ &&
           a.deck_collection_ == b.deck_collection_ && a.players_ == b.players_ &&
           a.public_log_ == b.public_log_;
}

} // namespace engine_kiro::drel
