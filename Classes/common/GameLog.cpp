/*
 * Turns the rules engine's events into the log entries of the current game. listen ties the events
 * to the handlers, which append entries through add or, for melds, laid-off cards and a take's
 * points, extend the last one. A lay-down or lay-off prompt is remembered until the next prompt, a
 * placing or the end of the game, when closePrompts writes an empty entry if no answer came. The
 * log therefore relies on events arriving in the order of play.
 */
#include "Classes/common/GameLog.hpp"

#include "rules/drel/StateListeners.hpp"

namespace drel {

namespace rules = engine_kiro::drel;
using Type = rules::Action::Type;

namespace {

// The log hears events after every node of the table: what it writes never changes what they
// show.
constexpr int kLogPriority = -1000;

} // namespace

// The lambdas hold a bare this, so the log must stay at its address and outlive the listeners it
// registers here.
void GameLog::listen(engine_kiro::core::StateListenerList& list) {
    list.addListener<rules::NewGameListener>(
        [this](unsigned first, rules::Hands, rules::DeckCards) { onNewGame(first); }, kLogPriority);
    list.addListener<rules::RefreshListener>(
        [this](rules::State const& state) { onRefresh(state); }, kLogPriority);
    list.addListener<rules::NextTurnShowListener>(
        [this](unsigned seat, rules::CardCollection, rules::CardCollection) { onShowPrompt(seat); },
        kLogPriority);
    list.addListener<rules::NextTurnConsignListener>(
        [this](unsigned seat, rules::CardCollection, rules::TableCombinations) {
            onConsignPrompt(seat);
        },
        kLogPriority);
    // The play, draw and draw-or-capture prompts write nothing themselves. They are heard because
    // they show that an earlier lay-down or lay-off prompt is over.
    list.addListener<rules::NextTurnPlayListener>(
        [this](unsigned, rules::CardCollection) { onOtherPrompt(); }, kLogPriority);
    list.addListener<rules::NextTurnDrawListener>(
        [this](unsigned, rules::CardCollection, rules::CardCollection) { onOtherPrompt(); },
        kLogPriority);
    list.addListener<rules::NextTurnDrawOrCaptureListener>(
        [this](unsigned, rules::Card, rules::CardCollection, rules::CardCollection) {
            onOtherPrompt();
        },
        kLogPriority);
    list.addListener<rules::CardDrawnListener>(
        [this](unsigned seat, rules::Card card, rules::DeckCards, rules::CardCollection) {
            onDrawn(seat, card);
        },
        kLogPriority);
    list.addListener<rules::CardCapturedListener>(
        [this](unsigned victim, unsigned capturer, rules::Card card, rules::PlayedCards,
               rules::CardCollection) { onCaptured(victim, capturer, card); },
        kLogPriority);
    list.addListener<rules::CardMovedListener>(
        [this](unsigned giver, unsigned receiver, rules::Card card, rules::PlayedCards,
               rules::PlayedCards) { onMoved(giver, receiver, card); },
        kLogPriority);
    list.addListener<rules::CardPlayedListener>(
        [this](unsigned seat, rules::Card card, rules::CardCollection, rules::PlayedCards) {
            onPlayed(seat, card);
        },
        kLogPriority);
    list.addListener<rules::DrelShownListener>(
        [this](unsigned seat, rules::CardCollection meld) { onShown(seat, meld); }, kLogPriority);
    list.addListener<rules::CardConsignedListener>(
        [this](unsigned seat, unsigned owner, rules::Card card, rules::CardCollection) {
            onConsigned(seat, owner, card);
        },
        kLogPriority);
    list.addListener<rules::FinishedListener>(
        [this](unsigned seat, rules::PlayerRanking ranking, unsigned points,
               rules::CardCollection hand,
               rules::Combinations) { onFinished(seat, ranking, points, hand); },
        kLogPriority);
    list.addListener<rules::PointsChangedListener>(
        [this](unsigned seat, float change) { onPointsChanged(seat, change); }, kLogPriority);
    list.addListener<rules::GameOverListener>([this] { onGameOver(); }, kLogPriority);
}

std::optional<Type> GameLog::moveOf(const Entry& entry) {
    switch (entry.kind) {
    case Kind::Draw:
        return Type::Draw;
    case Kind::Capture:
        return Type::Capture;
    case Kind::Play:
        return Type::Play;
    case Kind::Show:
        return Type::Show;
    case Kind::Consign:
        return Type::Consign;
    default:
        return std::nullopt;
    }
}

// The reference points into current_ and holds only until the next add, which may reallocate the
// vector, so callers fill the entry in at once.
GameLog::Entry& GameLog::add(Kind kind, unsigned seat) {
    Entry entry;
    entry.kind = kind;
    entry.seat = seat;
    current_.push_back(entry);
    return current_.back();
}

void GameLog::startGame(Entry first) {
    if (!current_.empty()) {
        previous_ = std::move(current_);
    }
    // A moved-from vector is left in an unspecified state, so it is cleared before it takes the
    // first entry.
    current_.clear();
    current_.push_back(first);
    points_ = {};
    showPrompt_.reset();
    consignPrompt_.reset();
    over_ = false;
}

void GameLog::onNewGame(unsigned first) {
    Entry entry;
    entry.kind = Kind::NewGame;
    entry.seat = first;
    startGame(entry);
}

// The totals are read after startGame, which zeroes them. Taking over_ from the state as well
// means that a game already over when it is loaded gets no Points entry from onGameOver.
void GameLog::onRefresh(const rules::State& state) {
    Entry entry;
    entry.kind = Kind::Continued;
    startGame(entry);
    for (unsigned seat = 0; seat < points_.size(); ++seat) {
        points_[seat] = state.getPlayerState(seat).getPoints();
    }
    over_ = state.isOver();
}

// Each prompt handler closes the open prompt before setting its own, so at most one of the two is
// set here. Example: seat 2 is asked to lay down, no meld is shown, and the prompt to play
// follows; the log gets a Show entry for seat 2 without melds.
void GameLog::closePrompts() {
    if (showPrompt_ && !shownSincePrompt_) {
        add(Kind::Show, *showPrompt_);
    }
    if (consignPrompt_ && !consignedSincePrompt_) {
        add(Kind::Consign, *consignPrompt_);
    }
    showPrompt_.reset();
    consignPrompt_.reset();
}

void GameLog::onShowPrompt(unsigned seat) {
    closePrompts();
    showPrompt_ = seat;
    shownSincePrompt_ = false;
}

void GameLog::onConsignPrompt(unsigned seat) {
    closePrompts();
    consignPrompt_ = seat;
    consignedSincePrompt_ = false;
}

void GameLog::onOtherPrompt() {
    closePrompts();
}

void GameLog::onDrawn(unsigned seat, rules::Card card) {
    add(Kind::Draw, seat).card = card;
}

void GameLog::onCaptured(unsigned victim, unsigned capturer, rules::Card card) {
    Entry& entry = add(Kind::Capture, capturer);
    entry.other = victim;
    entry.card = card;
}

void GameLog::onMoved(unsigned giver, unsigned receiver, rules::Card card) {
    Entry& entry = add(Kind::Moved, giver);
    entry.other = receiver;
    entry.card = card;
}

void GameLog::onPlayed(unsigned seat, rules::Card card) {
    add(Kind::Play, seat).card = card;
}

// An empty showPrompt_ equals no seat, so melds without a matching prompt take the WinAtOnce
// branch. Two melds after one prompt share one Show entry, and a winner's second meld joins the
// WinAtOnce entry still at the back.
void GameLog::onShown(unsigned seat, rules::CardCollection meld) {
    if (showPrompt_ == seat) {
        if (!shownSincePrompt_) {
            add(Kind::Show, seat);
        }
        shownSincePrompt_ = true;
    } else if (current_.empty() || current_.back().kind != Kind::WinAtOnce ||
               current_.back().seat != seat) {
        // The melds of a seat that won at once, laid down for it by the rules.
        add(Kind::WinAtOnce, seat);
    }
    Entry& entry = current_.back();
    if (entry.melds.size() < entry.melds.capacity()) {
        entry.melds.push_back(meld);
    }
}

// After a prompt, the seat's first card opens a Consign entry and the later ones join it. Without
// a prompt for this seat the flag stays false, so each card gets an entry of its own.
void GameLog::onConsigned(unsigned seat, unsigned owner, rules::Card card) {
    if (consignPrompt_ != seat || !consignedSincePrompt_) {
        add(Kind::Consign, seat);
        consignedSincePrompt_ = consignPrompt_ == seat;
    }
    Entry& entry = current_.back();
    entry.cards.add(card);
    if (owner < entry.laidOff.size()) {
        entry.laidOff[owner].add(card);
    }
}

void GameLog::onFinished(unsigned seat, rules::PlayerRanking ranking, unsigned handPoints,
                         rules::CardCollection hand) {
    // Closed first, so that an unanswered lay-down or lay-off stands before the placing.
    closePrompts();
    Entry& entry = add(Kind::Finished, seat);
    entry.ranking = ranking;
    entry.handPoints = handPoints;
    entry.cards = hand;
}

void GameLog::onPointsChanged(unsigned seat, float change) {
    if (seat >= points_.size()) {
        return;
    }
    points_[seat] += change;
    // A take's own points come right after it, the taker's first.
    if (!current_.empty() && current_.back().kind == Kind::Capture &&
        current_.back().seat == seat) {
        // Only the taker's change is kept in the entry; the victim's goes to the running total
        // alone, since its seat differs.
        current_.back().points[seat] += change;
    }
}

void GameLog::onGameOver() {
    closePrompts();
    // The totals are written once, however often the event comes.
    if (over_) {
        return;
    }
    over_ = true;
    Entry& entry = add(Kind::Points, 0);
    entry.points = points_;
}

} // namespace drel
