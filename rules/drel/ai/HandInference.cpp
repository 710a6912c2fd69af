#include "rules/drel/ai/HandInference.hpp"

#include "rules/drel/Capture.hpp"
#include "rules/drel/RandomizedNodeCreator.hpp"
#include "rules/drel/ai/HandValue.hpp"

#include <algorithm>
#include <array>

namespace engine_kiro::drel::ai {

namespace {

using Weights = InferenceWeights;

constexpr unsigned kMaxCandidates = 64;

// The discard still waiting for its next seat's answer is no evidence yet.
bool isPending(State const& state, unsigned discarder, std::size_t index) {
    auto const& played = state.getPlayerState(discarder).getPlayedCollection();
    // All three conditions must hold: this seat moved last, that move was a discard, and the card
    // is the newest of its pile. Older discards of the same seat still count as evidence.
    return static_cast<int>(discarder) == state.getLastPlayerIndex() &&
           state.getLastAction().getType() == Action::Type::Play && index + 1 == played.size();
}

float weighPassedDiscards(State const& dealt, unsigned seat, float passedWeight) {
    PlayerState const& player = dealt.getPlayerState(seat);
    CardCollection const captured = player.getCapturedCollection();
    // Three captured cards or a neutral factor leave nothing to weigh, so the capture tests below
    // are skipped.
    if (captured.getSize() >= 3 || passedWeight >= 1.0f) {
        return 1.0f;
    }
    // For seat 0 this gives the highest seat; adding the player count first avoids subtracting
    // from zero.
    unsigned const discarder = (seat + State::kPlayerCount - 1) % State::kPlayerCount;
    auto const& played = dealt.getPlayerState(discarder).getPlayedCollection();
    float weight = 1.0f;
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (!isPending(dealt, discarder, i) &&
            canCapture(player.getCardCollection(), captured, played[i])) {
            // Factors multiply per discard: two passed cards that this hand could capture give
            // 0.25 * 0.25 = 0.0625 at the default weight.
            weight *= passedWeight;
        }
    }
    return weight;
}

float weighOwnDiscards(State const& dealt, unsigned seat, float discardWeight) {
    // The default factor is 1, so this evidence is off unless a caller lowers it.
    if (discardWeight >= 1.0f) {
        return 1.0f;
    }
    PlayerState const& player = dealt.getPlayerState(seat);
    CardCollection const hand = player.getCardCollection();
    float weight = 1.0f;
    for (Card const discarded : player.getPlayedCollection()) {
        if (canCapture(hand, discarded)) {
            weight *= discardWeight;
        }
    }
    return weight;
}

// One discard a seat let pass or made, as the log tells it: the seat's discards since and how
// many cards it has drawn since.
struct LoggedDiscard {
    Card card;
    CardCollection discardedSince;
    unsigned drawnSince = 0;
};

// Far more discards than a seat makes in a game (whole games stay below 60 moves in all);
// later ones would be left out.
constexpr std::size_t kDiscardsPerSeat = 24;

struct SeatHistory {
    StaticVector<LoggedDiscard, kDiscardsPerSeat> passed;
    StaticVector<LoggedDiscard, kDiscardsPerSeat> made;
};

using History = std::array<SeatHistory, State::kPlayerCount>;

// Walks the log from its end, so each entry knows what its seat did after it.
History readHistory(PublicLog const& log) {
    History history{};
    std::array<CardCollection, State::kPlayerCount> discarded{};
    std::array<unsigned, State::kPlayerCount> drawn{};
    for (std::size_t i = log.size(); i-- > 0;) {
        PublicLog::Entry const entry = log.entry(i);
        unsigned const seat = entry.seat;
        if (entry.kind == PublicLog::Kind::Draw) {
            if (entry.card && !history[seat].passed.full()) {
                history[seat].passed.push_back({*entry.card, discarded[seat], drawn[seat]});
            }
            ++drawn[seat];
        } else if (entry.kind == PublicLog::Kind::Play && entry.card) {
            if (!history[seat].made.full()) {
                history[seat].made.push_back({*entry.card, discarded[seat], drawn[seat]});
            }
            discarded[seat].add(*entry.card);
        }
    }
    return history;
}

// The weight of one logged discard whose partners the hand (with what it discarded since)
// holds: `weight` if the partners were held when it was offered, 1 if they came later. Each of
// those cards is taken to have come in after the offer with the share of them drawn since.
float weighLogged(LoggedDiscard const& logged, CardCollection hand, float weight) {
    CardCollection const held =
        (hand | logged.discardedSince) - CardCollection(logged.card.getMask());
    if (!canCapture(held, logged.card)) {
        return 1.0f;
    }
    auto const cards = static_cast<float>(std::max(held.getSize(), 1u));
    float const kept = std::max(0.0f, 1.0f - static_cast<float>(logged.drawnSince) / cards);
    return 1.0f - kept * kept * (1.0f - weight);
}

float weighHistory(SeatHistory const& history, PlayerState const& player, Weights const& weights) {
    CardCollection const hand = player.getCardCollection();
    float weight = 1.0f;
    // A seat holding three captured cards may capture nothing.
    if (weights.passedCapture < 1.0f && player.getCapturedCollection().getSize() < 3) {
        for (LoggedDiscard const& passed : history.passed) {
            weight *= weighLogged(passed, hand, weights.passedCapture);
        }
    }
    if (weights.ownDiscardMeld < 1.0f) {
        for (LoggedDiscard const& made : history.made) {
            weight *= weighLogged(made, hand, weights.ownDiscardMeld);
        }
    }
    return weight;
}

float weighSeats(SeatView const& view, State const& dealt, Weights const& weights,
                 History const* history) {
    float weight = 1.0f;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat == view.getSeat()) {
            continue;
        }
        PlayerState const& player = dealt.getPlayerState(seat);
        bool const revealed = player.hasShown() || player.getRanking() == PlayerRanking::Burnt;
        if (revealed && HandValue::holdsMeld(player.getCardCollection())) {
            weight *= weights.shownMeld;
        }
        if (player.isFinished()) {
            continue;
        }
        if (history != nullptr) {
            weight *= weighHistory((*history)[seat], player, weights);
        } else {
            weight *= weighPassedDiscards(dealt, seat, weights.passedCapture) *
                      weighOwnDiscards(dealt, seat, weights.ownDiscardMeld);
        }
    }
    return weight;
}

} // namespace

float HandInference::weigh(SeatView const& view, State const& dealt, Weights const& weights) {
    if (!weights.useLog) {
        return weighSeats(view, dealt, weights, nullptr);
    }
    History const history = readHistory(view.getMaskedState().getPublicLog());
    return weighSeats(view, dealt, weights, &history);
}

State HandInference::deal(SeatView const& view, unsigned candidates, std::minstd_rand& generator,
                          Weights const& weights) {
    State chosen = RandomizedNodeCreator::redeal(view.getMaskedState());
    unsigned const count = std::min(candidates, kMaxCandidates);
    if (count <= 1) {
        return chosen;
    }
    // Weighted reservoir: each candidate replaces the kept one with probability weight ÷ the
    // total weight so far, so the kept one is drawn in proportion to its weight. The log is
    // read once for all candidates.
    History history{};
    if (weights.useLog) {
        history = readHistory(view.getMaskedState().getPublicLog());
    }
    History const* const read = weights.useLog ? &history : nullptr;
    float total = weighSeats(view, chosen, weights, read);
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    for (unsigned i = 1; i < count; ++i) {
        State candidate = RandomizedNodeCreator::redeal(view.getMaskedState());
        float const weight = weighSeats(view, candidate, weights, read);
        total += weight;
        if (total > 0.0f && uniform(generator) * total < weight) {
            chosen = std::move(candidate);
        }
    }
    return chosen;
}

} // namespace engine_kiro::drel::ai
