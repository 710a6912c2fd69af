#pragma once

#include "rules/drel/State.hpp"

#include <string>

namespace drel {

/// The guided first game: one fixed deal in which the coach's short notes say what to do next
/// and why, and the end explains the result. No chips are at stake: the table moves no money,
/// saves nothing and records no statistics while it runs. Main thread.
class GuidedGame {
  public:
    /// The deal: the person at the table plays first with a meld and two near-melds.
    static engine_kiro::drel::State deal();

    /// The next table to open is the guided game (taken by that table when it is made).
    static void request();
    /// True once after request(): the table that asks becomes the guided game.
    static bool takeRequest();
    /// A guided game is at the table: chips, the saved game and the statistics are left alone.
    static bool isRunning();
    static void setRunning(bool running);

    /// On the first start: not offered yet (offering it marks it offered).
    static bool shouldOffer();
    static void markOffered();

    /// What to do at the person's prompt in this position, and why; empty off their turn.
    static std::string noteFor(const engine_kiro::drel::State& state);
    /// What the finished game's result means for the person.
    static std::string endNote(const engine_kiro::drel::State& state);
};

} // namespace drel
