#include "rules/drel/ai/SeatView.hpp"

#include <algorithm>

namespace engine_kiro::drel::ai {

namespace {

// A burnt seat's hand was shown to the table; every other seat's but the viewer's is hidden.
bool isHidden(State const& state, unsigned other, unsigned seat) {
    return other != seat && state.getPlayerState(other).getRanking() != PlayerRanking::Burnt;
}

// Deals the unseen cards, starting at `rotation` in their list: the other hands in seat order,
// then the draw pile.
void deal(State const& state, unsigned seat, StaticVector<Card, 52> const& cards,
          std::size_t rotation, State& masked) {
    std::size_t next = 0;
    auto take = [&] { return cards[(rotation + next++) % cards.size()]; };
    for (unsigned other = 0; other < State::kPlayerCount; ++other) {
        if (!isHidden(state, other, seat)) {
            continue;
        }
        unsigned const size = state.getPlayerState(other).getCardCollection().getSize();
        CardCollection hand;
        for (unsigned i = 0; i < size && next < cards.size(); ++i) {
            hand.add(take());
        }
        masked.setCardCollection(other, hand);
    }
    StaticVector<Card, 15> deck;
    while (next < cards.size() && deck.size() < deck.capacity()) {
        deck.push_back(take());
    }
    masked.setDeckCollection(deck);
}

bool anyWinsAtOnce(State const& masked, unsigned seat) {
    for (unsigned other = 0; other < State::kPlayerCount; ++other) {
        PlayerState const& player = masked.getPlayerState(other);
        if (other != seat && !player.isFinished() && player.canBomb()) {
            return true;
        }
    }
    return false;
}

} // namespace

SeatView SeatView::of(State const& state) {
    int const next = state.getNextPlayerIndex();
    unsigned const seat =
        next >= 0 && next < static_cast<int>(State::kPlayerCount) ? static_cast<unsigned>(next) : 0;
    CardCollection unseen(state.getDeckCollection());
    for (unsigned other = 0; other < State::kPlayerCount; ++other) {
        if (isHidden(state, other, seat)) {
            unseen |= state.getPlayerState(other).getCardCollection();
        }
    }
    // The first rotation of the ascending order that gives no seat still playing a hand that
    // would win at once: such a hand would make a fresh game look over.
    StaticVector<Card, 52> const cards = unseen.getAllCards();
    State masked = state;
    for (std::size_t rotation = 0; rotation < std::max<std::size_t>(cards.size(), 1); ++rotation) {
        deal(state, seat, cards, rotation, masked);
        if (!anyWinsAtOnce(masked, seat)) {
            break;
        }
        if (rotation + 1 >= cards.size()) {
            deal(state, seat, cards, 0, masked);
        }
    }
    return SeatView(seat, std::move(masked), unseen);
}

} // namespace engine_kiro::drel::ai
