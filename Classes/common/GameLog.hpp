#pragma once

#include "control/core/StateListenerList.hpp"
#include "rules/drel/Action.hpp"
#include "rules/drel/Card.hpp"
#include "rules/drel/PlayerRanking.hpp"
#include "rules/drel/State.hpp"

#include <array>
#include <optional>
#include <vector>

namespace drel {

/// What everyone at the table saw happen in the current game and the one before, told by the
/// rules engine's events: one entry per move (a draw, a take, a discard, a lay-down, a lay-off),
/// the discards that moved between seats, the final placings and the points. A draw by another
/// seat keeps its card hidden, as at a real table. It hears only the events the table hears, so
/// the moves searched by the computer seats cost it nothing. Main thread only.
class GameLog {
  public:
    enum class Kind {
        NewGame,   // seat: the first to play
        Continued, // a saved game taken up again
        Draw,      // seat, card (shown only for the human)
        Capture,   // seat took `card` from `other`, with `points`
        Moved,     // `card` moved from seat's discards to other's to keep them even
        Play,      // seat discarded card
        Show,      // seat laid down melds (none: it had no meld)
        Consign,   // seat laid off cards (none: nothing fitted)
        WinAtOnce, // seat laid down its melds and won at once
        Finished,  // seat's placing, its hand and the points left in it
        Points,    // the points of the game, per seat
    };

    struct Entry {
        Kind kind = Kind::NewGame;
        unsigned seat = 0;
        unsigned other = 0;
        engine_kiro::drel::Card card{};
        engine_kiro::drel::CardCollection cards{};
        engine_kiro::drel::Combinations melds{};
        engine_kiro::drel::PlayerRanking ranking = engine_kiro::drel::PlayerRanking::None;
        unsigned handPoints = 0;
        std::array<float, 4> points{};
        /// A lay-off's cards by the seat whose meld took them.
        std::array<engine_kiro::drel::CardCollection, 4> laidOff{};
    };
    using Entries = std::vector<Entry>;

    /// Registers the log's listeners in `list` (whose owner keeps them as long as it listens).
    void listen(engine_kiro::core::StateListenerList& list);

    const Entries& currentGame() const { return current_; }
    /// The game before the current one; empty until a second game starts.
    const Entries& previousGame() const { return previous_; }
    /// The move an entry tells of; none for the deal, the placings and the points.
    static std::optional<engine_kiro::drel::Action::Type> moveOf(const Entry& entry);

    /// The events, as the listeners hand them over.
    void onNewGame(unsigned first);
    void onRefresh(const engine_kiro::drel::State& state);
    void onShowPrompt(unsigned seat);
    void onConsignPrompt(unsigned seat);
    void onOtherPrompt();
    void onDrawn(unsigned seat, engine_kiro::drel::Card card);
    void onCaptured(unsigned victim, unsigned capturer, engine_kiro::drel::Card card);
    void onMoved(unsigned giver, unsigned receiver, engine_kiro::drel::Card card);
    void onPlayed(unsigned seat, engine_kiro::drel::Card card);
    void onShown(unsigned seat, engine_kiro::drel::CardCollection meld);
    void onConsigned(unsigned seat, unsigned owner, engine_kiro::drel::Card card);
    void onFinished(unsigned seat, engine_kiro::drel::PlayerRanking ranking, unsigned handPoints,
                    engine_kiro::drel::CardCollection hand);
    void onPointsChanged(unsigned seat, float change);
    void onGameOver();

  private:
    void startGame(Entry first);
    /// A lay-down or lay-off prompt that got its answer: an answer without events is written
    /// as an empty lay-down or lay-off.
    void closePrompts();
    Entry& add(Kind kind, unsigned seat);

    Entries current_;
    Entries previous_;
    std::array<float, 4> points_{};
    std::optional<unsigned> showPrompt_;
    std::optional<unsigned> consignPrompt_;
    bool shownSincePrompt_ = false;
    bool consignedSincePrompt_ = false;
    bool over_ = false;
};

} // namespace drel
