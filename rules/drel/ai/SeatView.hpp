#pragma once

#include "rules/drel/State.hpp"

namespace engine_kiro::drel::ai {

/// What one seat may know of a game: its own hand and captured cards, and everything public
/// (captured cards, discards, melds, laid-off cards, rankings, the hands of burnt seats, which
/// are shown to the table, the sizes of the hidden hands and of the draw pile, and the public log
/// of the moves). The cards it cannot see are put back in one fixed arrangement, so the view
/// of two games that differ only in hidden cards or in the order of the draw pile is the same
/// value, and nothing made from a view can depend on them.
class SeatView {
  public:
    /// The view of the seat to act; a game with no seat to act is viewed from seat 0.
    static SeatView of(State const& state);

    unsigned getSeat() const { return seat_; }
    /// The game with the unseen cards dealt in ascending order: the other hidden hands in seat
    /// order, then the draw pile. Only the seat's own cards and the public ones are real.
    State const& getMaskedState() const { return masked_; }
    /// The cards the seat cannot see: the other hidden hands and the draw pile together.
    CardCollection getUnseenCards() const { return unseen_; }

    friend bool operator==(SeatView const& a, SeatView const& b) {
        return a.seat_ == b.seat_ && a.unseen_ == b.unseen_ && a.masked_ == b.masked_;
    }

  private:
    SeatView(unsigned seat, State masked, CardCollection unseen)
        : seat_(seat), masked_(std::move(masked)), unseen_(unseen) {}

    unsigned seat_;
    State masked_;
    CardCollection unseen_;
};

} // namespace engine_kiro::drel::ai
