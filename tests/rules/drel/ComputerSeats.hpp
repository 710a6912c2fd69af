#pragma once

#include "control/core/StateListenerList.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/StateListeners.hpp"

#include <functional>

namespace engine_kiro::drel::testing {

/// Four computer seats as the table has them: every next-turn event asks `think` for the seat
/// named by it, with the kind of decision it is.
inline void answerEveryTurn(core::StateListenerList& seats,
                            std::function<void(unsigned player, AiDecision decision)> think) {
    seats.addListener<NextTurnPlayListener>(
        [think](unsigned p, CardCollection) { think(p, AiDecision::Play); });
    seats.addListener<NextTurnDrawListener>(
        [think](unsigned p, CardCollection, CardCollection) { think(p, AiDecision::Draw); });
    seats.addListener<NextTurnDrawOrCaptureListener>(
        [think](unsigned p, Card, CardCollection, CardCollection) {
            think(p, AiDecision::DrawOrCapture);
        });
    seats.addListener<NextTurnShowListener>(
        [think](unsigned p, CardCollection, CardCollection) { think(p, AiDecision::Show); });
    seats.addListener<NextTurnConsignListener>(
        [think](unsigned p, CardCollection, TableCombinations const&) {
            think(p, AiDecision::Consign);
        });
}

} // namespace engine_kiro::drel::testing
