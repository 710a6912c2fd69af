#pragma once

#include "rules/core/StateEvent.hpp"
#include "rules/core/StateProtocol.hpp"
#include "rules/drel/Action.hpp"
#include "rules/drel/Capture.hpp"
#include "rules/drel/PlayerState.hpp"
#include "rules/drel/PublicLog.hpp"
#include "rules/drel/StateListeners.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine_kiro::drel {

using StateEvents = std::vector<std::unique_ptr<core::detail::StateEventBase>>;
using ActionCallback = std::function<void(Action const&)>;

/// The discards a hand may make: every card, ascending, except those that would leave a captured
/// card without its two partners. The one rule behind the seat's moves, the free finder and the
/// commands.
template <class Fn> void forEachPlayAction(CardCollection hand, CardCollection captured, Fn&& fn) {
    for (Card card : hand) {
        CardCollection rest = hand;
        rest.remove(card);
        if (captured.isEmpty() || canCapture(rest, captured)) {
            fn(Action::createPlayAction(card));
        }
    }
}

/// A capture of the offered card when it completes a meld that keeps every captured card backed,
/// then the draw, which needs a card on the pile.
template <class Fn>
void forEachCaptureOrDrawAction(CardCollection hand, CardCollection captured, Card offered,
                                bool canDraw, Fn&& fn) {
    if (canCapture(hand, captured, offered)) {
        fn(Action::createCaptureAction());
    }
    if (canDraw) {
        fn(Action::createDrawAction());
    }
}

/// Cards laid off onto one meld of another seat.
struct LayOff {
    int owner = 0;
    std::size_t meldIndex = 0;
    CardCollection cards;
};
/// Every meld of the three other seats takes at most one lay-off.
using LayOffs = StaticVector<LayOff, 9>;

/// The whole game as a copyable value. Applying a move without an event list never allocates:
/// the search copies and advances states millions of times.
class State final : public core::StateProtocol<Action> {
  public:
    static constexpr unsigned kPlayerCount = 4;

    State() = default;

    /// The search interface.
    bool isTerminal() const override { return isOver(); }
    int getLastPlayerIndex() const override { return last_player_index_; }
    int getNextPlayerIndex() const override { return next_player_index_; }
    unsigned getPlayerCount() const override { return kPlayerCount; }
    float getReward(unsigned seat) const override;
    std::vector<Action> getActions() const override;
    void applyAction(Action const& action) override;
    /// Picks uniformly among the legal moves (the k-th offered is kept with probability 1/k) with
    /// this thread's minimal-standard generator; applies Null when no move is legal.
    void applyRandomAction() override;
    Action const& getLastAction() const override { return last_action_; }

    /// Applies a move and appends the events it produces.
    void applyAction(Action const& action, StateEvents& events);
    /// The new-game event while no move has been made, else null.
    std::unique_ptr<core::detail::StateEventBase> newGameEvent() const;
    /// The event naming the seat to move and what it must do, or null when nobody moves.
    std::unique_ptr<core::detail::StateEventBase> nextTurnEvent() const;
    std::map<std::string, std::string> save() const;
    /// Fills this state from a saved map. A missing or malformed key, or a map that is not one
    /// position of a game in progress or finished as play reaches it (PositionCheck), returns
    /// false and leaves the state unchanged.
    bool load(std::map<std::string, std::string> const& map);

    PlayerState const& getPlayerState(unsigned seat) const { return players_.at(seat); }
    StaticVector<Card, 15> const& getDeckCollection() const { return deck_collection_; }
    int getFirstFinalCapturerIndex() const { return first_final_capturer_index_; }
    /// Every move of the game as all seats saw it.
    PublicLog const& getPublicLog() const { return public_log_; }
    bool isNew() const { return last_player_index_ == -1; }
    bool isOver() const;
    /// Before the first move, a seat that can win at once makes the game over.
    void checkOver() const;

    void findActions(ActionCallback const& fn) const;
    void findPlayActions(ActionCallback const& fn) const;
    void findCaptureOrDrawActions(ActionCallback const& fn) const;
    void findShowActions(ActionCallback const& fn) const;
    void findConsignActions(ActionCallback const& fn) const;
    /// Whether the move is one of those offered, melds and their order included.
    bool offers(Action const& action) const;
    /// The seat's best melds: the arrangement with the fewest points left over.
    Combinations findDrelCollection(unsigned seat) const;

    void nextTurn();
    /// Ends the game by an instant win of the seat when it can win at once (right after the deal).
    void checkInstantWin(unsigned seat, StateEvents& events);
    void checkInstantWin(unsigned seat);

    /// Used by the deal.
    void setNextPlayerIndex(int seat) { next_player_index_ = seat; }
    void setDeckCollection(StaticVector<Card, 15> const& deck) { deck_collection_ = deck; }
    void setCardCollection(unsigned seat, CardCollection hand) {
        players_.at(seat).setCardCollection(hand);
    }

    friend bool operator==(State const& a, State const& b);
    /// Lets tests set up positions that are awkward to reach by play.
    friend class StateTestAccess;

  private:
    /// What the seat to move must do next, told from the last move. The moves offered
    /// (forEachAction) and the next-turn event (nextTurnEvent) both follow it, so they agree.
    enum class Phase {
        None,          // nobody moves: the game is over, or no seat is to move
        Play,          // discard a card: the first move, or after a draw or a capture
        Show,          // lay down melds: the seat's fourth discard is on the table
        Consign,       // lay off cards: melds were just shown
        CaptureOrDraw, // capture the last discard or draw
        Draw,          // draw only: the last seat has finished, its discard is out of reach
    };
    Phase nextPhase() const;

    /// Applies the move; Events is either StateEvents or a no-op sink.
    template <class Events> void apply(Action const& action, Events& events);
    template <class Events> void applyDraw(int a, Events& events);
    template <class Events> void applyCapture(int a, Events& events);
    template <class Events> void applyPlay(int a, Card card, Events& events);
    template <class Events> void applyShow(int a, Combinations const& melds, Events& events);
    template <class Events> void applyConsign(int a, CardCollection cards, Events& events);
    template <class Events> void rebalance(int s, Events& events);
    template <class Events> void burn(int a, Events& events);
    template <class Events> void instantWin(int a, Events& events);
    template <class Events> void compensate(int a, int payer, Events& events);
    template <class Events> void winByFreezing(int a, Events& events);
    template <class Events> void normalEnd(Events& events);
    template <class Events> void showBestMelds(int a, Events& events);
    template <class Events>
    void endEvents(std::array<float, kPlayerCount> const& before, Events& events);
    template <class Events> void checkInstantWinWith(unsigned seat, Events& events);
    template <class Fn> void forEachAction(Fn&& fn) const;
    template <class Fn> void forEachPlayAction(Fn&& fn) const;
    template <class Fn> void forEachCaptureOrDrawAction(Fn&& fn) const;
    template <class Fn> void forEachShowAction(Fn&& fn) const;
    template <class Fn> void forEachConsignAction(Fn&& fn) const;
    /// Whether an end procedure has already settled this game.
    bool hasEnded() const;
    /// The card a seat to capture or draw may capture: the last seat's latest discard.
    Card const* offeredDiscard() const;
    /// Where the seat's cards would go if it laid off these: onto the other seats' runs first,
    /// then onto their groups, each in seat order from the next seat and in each seat's meld
    /// order, so a card that fits both goes onto the run. Cards that fit nowhere are left out.
    /// The move offered and the move applied both follow it.
    LayOffs findLayOffs(int seat, CardCollection cards) const;
    /// Every card that would fit a meld of a seat other than this one.
    CardCollection fittingCards(int seat) const;
    void recordPublicly(int seat, Action const& action);

    PlayerState& player(int seat) { return players_[static_cast<std::size_t>(seat)]; }
    PlayerState const& player(int seat) const { return players_[static_cast<std::size_t>(seat)]; }

    Action last_action_;
    int last_player_index_ = -1;
    int first_final_capturer_index_ = -1;
    mutable int next_player_index_ = 0;
    StaticVector<Card, 15> deck_collection_;
    std::array<PlayerState, kPlayerCount> players_{};
    PublicLog public_log_;
};

/// The move finders for a hand.
void findPlayActions(CardCollection hand, CardCollection captured, ActionCallback const& fn);
void findCaptureOrDrawActions(CardCollection hand, CardCollection captured, Card card,
                              ActionCallback const& fn);

} // namespace engine_kiro::drel
