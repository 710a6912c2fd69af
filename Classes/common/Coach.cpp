/*
 * Judges a position for the seat to act and puts the verdict into words. The chance estimate
 * reduces the state to what that seat can see, deals the hidden cards again for each sample, and
 * plays every possible discard on a copy to learn whether the next seat could take it. The wording
 * methods read the given state directly, so they need the position before the move is applied.
 * They choose a text by the type of move, and an empty string means there is nothing to say.
 */
#include "Classes/common/Coach.hpp"

#include "Classes/common/LanguageSwitcher.hpp"
#include "rules/drel/Capture.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/Points.hpp"
#include "rules/drel/ai/HandInference.hpp"
#include "rules/drel/ai/SeatView.hpp"

#include <algorithm>
#include <cmath>

namespace drel {

namespace rules = engine_kiro::drel;
using Type = rules::Action::Type;

namespace {

// A seat may get more than one forced step after a discard (its fourth: lay down, lay off)
// before the next seat answers.
constexpr int kForcedSteps = 4;

std::string words(const std::string& key, const std::vector<std::string>& arguments = {}) {
    const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    return texts.getText(texts.getCurrentLanguage(), key, arguments);
}

std::string cardText(rules::Card card) {
    return engine_kiro::getDescription(card);
}

// The melds of the best arrangement of a hand with its taken cards.
rules::CardCollection meldedCards(const rules::PlayerState& player) {
    rules::CardCollection melded;
    rules::fragmentCombinations(player.getCardCollection(), player.getCapturedCollection(),
                                [&](rules::CardCollection const& meld) {
                                    melded |= meld;
                                    return true;
                                });
    return melded;
}

// Two cards of the hand that make a meld with the card, if any.
rules::CardCollection partners(rules::CardCollection hand, rules::Card card) {
    rules::CardCollection found;
    rules::findCombinations(hand, card, [&](rules::CardCollection const& pair) {
        // Overwritten rather than merged, so the answer is a single pair, and it stays empty when
        // no pair is reported.
        found = pair;
        return false;
    });
    return found;
}

} // namespace

// The state is taken by value: the discard and the steps after it are played on a copy, so the
// caller can try its next card from the same deal.
bool Coach::nextSeatCanTake(rules::State dealt, rules::Card card) {
    const int me = dealt.getNextPlayerIndex();
    dealt.applyAction(rules::Action::createPlayAction(card));
    // While the turn stays with the discarding seat, its first listed action is applied. The bound
    // guarantees an end even if the turn never passes on.
    for (int step = 0; step < kForcedSteps && !dealt.isOver() && dealt.getNextPlayerIndex() == me;
         ++step) {
        const auto actions = dealt.getActions();
        if (actions.empty()) {
            return false;
        }
        dealt.applyAction(actions.front());
    }
    // No other seat is there to answer when the discard ended the game or the steps ran out with
    // the turn still here.
    if (dealt.isOver() || dealt.getNextPlayerIndex() == me) {
        return false;
    }
    return dealt.offers(rules::Action::createCaptureAction());
}

std::vector<Coach::CardChance> Coach::takeChances(const rules::State& state,
                                                  std::minstd_rand& generator, unsigned samples) {
    std::vector<CardChance> chances;
    if (state.isOver()) {
        return chances;
    }
    // Only discards are listed, in the order the state offers them; a state that asks for
    // something else gives an empty list.
    for (const rules::Action& action : state.getActions()) {
        if (action.getType() == Type::Play) {
            chances.push_back({action.getCard(), 0.0f});
        }
    }
    // With no samples the cards come back at chance 0, which also keeps the division below away
    // from zero.
    if (chances.empty() || samples == 0) {
        return chances;
    }
    // Everything below sees the game only through the seat's own view.
    const rules::ai::SeatView view = rules::ai::SeatView::of(state);
    std::vector<unsigned> takes(chances.size(), 0);
    for (unsigned sample = 0; sample < samples; ++sample) {
        // One deal serves all the cards of a sample, so their chances are compared over the same
        // hidden hands.
        const rules::State dealt = rules::ai::HandInference::deal(view, kCandidates, generator);
        for (std::size_t i = 0; i < chances.size(); ++i) {
            takes[i] += nextSeatCanTake(dealt, chances[i].card) ? 1 : 0;
        }
    }
    for (std::size_t i = 0; i < chances.size(); ++i) {
        // For example, 16 takes in 64 samples give 0.98 × 16 / 64 = 0.245. A card that could be
        // taken in every sample stops at 0.98.
        chances[i].chance = kTakenWhenAble * float(takes[i]) / float(samples);
    }
    return chances;
}

rules::CardCollection Coach::layOffs(const rules::State& state, unsigned seat) {
    rules::CardCollection hand = state.getPlayerState(seat).getCardCollection();
    rules::CardCollection fits;
    for (unsigned other = 0; other < rules::State::kPlayerCount; ++other) {
        if (other == seat) {
            continue;
        }
        for (rules::CardCollection const& meld : state.getPlayerState(other).getDrelCollection()) {
            rules::CardCollection out;
            // Each meld is tried against the whole hand, without removing cards that already
            // fitted elsewhere. The result is therefore the union of what fits, and a card that
            // suits two melds appears once.
            if (rules::canCombine(meld, hand, out)) {
                fits |= out;
            }
        }
    }
    return fits;
}

std::string Coach::reason(const rules::State& state, const rules::Action& move) {
    if (state.isOver()) {
        return {};
    }
    const unsigned seat = unsigned(state.getNextPlayerIndex());
    const rules::PlayerState& player = state.getPlayerState(seat);
    switch (move.getType()) {
    case Type::Play: {
        const rules::Card card = move.getCard();
        const unsigned points = rules::calculatePoints(card);
        // The arrangement counts the captured cards too, so a card that melds only with them is
        // reported as breaking a meld, not as loose.
        if (!meldedCards(player).contains(card)) {
            return words("coach_reason_loose", {cardText(card), std::to_string(points)});
        }
        return words("coach_reason_break", {cardText(card)});
    }
    case Type::Capture: {
        // The offered card is the newest one on the last player's discard pile, which must not be
        // empty here.
        const rules::Card offered =
            state.getPlayerState(unsigned(state.getLastPlayerIndex())).getPlayedCollection().back();
        const rules::CardCollection pair = partners(player.getCardCollection(), offered);
        return words("coach_reason_take", {cardText(offered), engine_kiro::getDescription(pair)});
    }
    case Type::Draw:
        return words("coach_reason_draw");
    case Type::Show: {
        rules::CardCollection laid;
        for (rules::CardCollection const& meld : move.getCombinations()) {
            laid |= meld;
        }
        // The points named are those of the cards still held after laying down, captured ones
        // included.
        const rules::CardCollection left =
            (player.getCardCollection() | player.getCapturedCollection()) - laid;
        return laid.isEmpty()
                   ? words("coach_reason_no_meld")
                   : words("coach_reason_show", {std::to_string(rules::calculatePoints(left))});
    }
    case Type::Consign: {
        const rules::CardCollection cards = move.getCardCollection();
        return cards.isEmpty()
                   ? words("coach_reason_no_lay_off")
                   : words("coach_reason_lay_off", {engine_kiro::getDescription(cards),
                                                    std::to_string(rules::calculatePoints(cards))});
    }
    case Type::Null:
        break;
    }
    return {};
}

std::string Coach::missed(const rules::State& before, const rules::Action& move) {
    if (before.isOver()) {
        return {};
    }
    const unsigned seat = unsigned(before.getNextPlayerIndex());
    const rules::PlayerState& player = before.getPlayerState(seat);
    // Drawing counts as a miss only if the state also offered the take at that moment.
    if (move.getType() == Type::Draw && before.offers(rules::Action::createCaptureAction())) {
        const rules::Card offered = before.getPlayerState(unsigned(before.getLastPlayerIndex()))
                                        .getPlayedCollection()
                                        .back();
        return words("coach_missed_take",
                     {cardText(offered),
                      engine_kiro::getDescription(partners(player.getCardCollection(), offered))});
    }
    if (move.getType() == Type::Consign) {
        // The hand must still hold the cards being laid off: if three cards fit and the move uses
        // two of them, the third is the one named.
        const rules::CardCollection left = layOffs(before, seat) - move.getCardCollection();
        if (!left.isEmpty()) {
            return words("coach_missed_lay_off", {engine_kiro::getDescription(left)});
        }
    }
    return {};
}

} // namespace drel
