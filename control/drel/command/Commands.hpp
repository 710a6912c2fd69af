#pragma once

#include "control/core/StateCommandProtocol.hpp"
#include "rules/drel/Card.hpp"
#include "rules/drel/State.hpp"

namespace engine_kiro::drel::command {

using Command = core::StateCommandProtocol<State>;
using Events = Command::Events;

/// Deals a fresh game: the new-game event, then the instant-win checks of every seat but the
/// one that acts first, in seat order, and that seat's check last.
class NewGame final : public Command {
  public:
    State process(State const* current, Events& events) const override;
    bool canProcess(State const* current) const override;
};

/// Deals the game that follows a finished one.
class ContinueGame final : public Command {
  public:
    explicit ContinueGame(State const& last) : last_(last) {}
    State process(State const* current, Events& events) const override;
    bool canProcess(State const* current) const override;

  private:
    State last_;
};

/// Takes up a saved game; the listeners rebuild their display from the Refresh event.
class LoadGame final : public Command {
  public:
    explicit LoadGame(State const& state) : state_(state) {}
    State process(State const* current, Events& events) const override;
    bool canProcess(State const* current) const override;

  private:
    State state_;
};

class Draw final : public Command {
  public:
    State process(State const* current, Events& events) const override;
    bool canProcess(State const* current) const override;
};

class Capture final : public Command {
  public:
    State process(State const* current, Events& events) const override;
    bool canProcess(State const* current) const override;
};

class Play final : public Command {
  public:
    explicit Play(Card card) : card_(card) {}
    State process(State const* current, Events& events) const override;
    bool canProcess(State const* current) const override;

  private:
    Card card_;
};

/// Lays down melds: either given as melds, which must be the offered ones in their order, or as
/// the set of cards the offered melds hold, which are then laid down as the offered move groups
/// them.
class Show final : public Command {
  public:
    explicit Show(CardCollection const& cards) : cards_(cards), fromCards_(true) {}
    explicit Show(Combinations const& melds) : melds_(melds) {}
    State process(State const* current, Events& events) const override;
    bool canProcess(State const* current) const override;

    bool isFromCards() const { return fromCards_; }

  private:
    CardCollection cards_;
    Combinations melds_;
    bool fromCards_ = false;
};

/// Lays off cards onto the other players' melds: all the cards that fit, as offered.
class Consign final : public Command {
  public:
    explicit Consign(CardCollection const& cards) : cards_(cards) {}
    State process(State const* current, Events& events) const override;
    bool canProcess(State const* current) const override;

  private:
    CardCollection cards_;
};

} // namespace engine_kiro::drel::command
