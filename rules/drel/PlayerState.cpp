/*
 * Keeps one seat's cards in separate sets and moves them between these as the seat draws,
 * discards, captures, melds and lays off, while booking the points of captures and final places.
 * Discards are a stack whose back is the newest, which both capturing and moving a discard rely
 * on. Two steps change a second seat as well, so both objects must belong to the same game state.
 * A lay-off is complete only once the receiving seat has also been given the cards through
 * addToMeld.
 */
#include "rules/drel/PlayerState.hpp"

#include "rules/drel/Combination.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/Points.hpp"
#include "rules/drel/Serialization.hpp"

namespace engine_kiro::drel {

CardCollection PlayerState::getDrelCards() const {
    CardCollection cards;
    for (auto const& meld : drel_collection_) {
        cards |= meld;
    }
    return cards;
}

// Discards are left out. Showing or laying off only shifts cards between the sets joined here, so
// the total stays the same. If another seat adds one card to a meld of three, the meld holds four
// but three count here.
CardCollection PlayerState::getOwningCollection() const {
    return (collection_ | captured_collection_ | consigned_collection_ | getDrelCards()) -
           other_consigned_collection_;
}

void PlayerState::draw(Card card) {
    collection_.add(card);
}

void PlayerState::play(Card card) {
    collection_.remove(card);
    played_collection_.push_back(card);
}

void PlayerState::capture(Card card) {
    captured_collection_.add(card);
}

// The victim must have at least one discard.
int PlayerState::capture(PlayerState& victim) {
    // Read before the pop below, which would turn a size of 4 into 3 and hide the final discard.
    bool const finalDiscard = victim.played_collection_.size() == 4;
    Card const card = victim.played_collection_.back();
    victim.played_collection_.pop_back();
    int amount = 0;
    if (finalDiscard) {
        amount = kFinalDiscardCapturePoints;
    } else {
        // The size before the new card is added picks the price: with one card already captured,
        // this capture moves 2 points, +2 here and -2 for the victim.
        switch (captured_collection_.getSize()) {
        case 0:
            amount = kFirstCapturePoints;
            break;
        case 1:
            amount = kSecondCapturePoints;
            break;
        case 2:
            amount = kThirdCapturePoints;
            break;
        default:
            amount = 0;
            break;
        }
    }
    capture(card);
    points_ += static_cast<float>(amount);
    victim.points_ -= static_cast<float>(amount);
    return amount;
}

void PlayerState::show(CardCollection meld) {
    drel_collection_.push_back(meld);
    // A meld may mix hand and captured cards, so it is taken out of both.
    collection_ -= meld;
    captured_collection_ -= meld;
    has_shown_ = true;
}

// The target's melds are not touched here; addToMeld extends the chosen one.
void PlayerState::consign(PlayerState& target, CardCollection cards) {
    collection_ -= cards;
    consigned_collection_ |= cards;
    target.other_consigned_collection_ |= cards;
}

void PlayerState::move(PlayerState& other) {
    Card const card = played_collection_.back();
    played_collection_.pop_back();
    other.played_collection_.push_back(card);
}

int PlayerState::addPoints(PlayerRanking ranking) {
    int amount = 0;
    switch (ranking) {
    case PlayerRanking::Second:
        amount = -kSecondPlacePoints;
        break;
    case PlayerRanking::Third:
        amount = -kThirdPlacePoints;
        break;
    case PlayerRanking::Fourth:
        amount = -kFourthPlacePoints;
        break;
    // First and the remaining rankings cost nothing here; what the winner gains is not booked by
    // this call.
    default:
        break;
    }
    points_ += static_cast<float>(amount);
    return amount;
}

int PlayerState::finish(PlayerRanking ranking) {
    if (ranking == PlayerRanking::InstantWin || ranking == PlayerRanking::FullInstantWin) {
        // The hand decides between the two instant wins, whichever was passed in.
        ranking_ =
            collection_.isEmpty() ? PlayerRanking::FullInstantWin : PlayerRanking::InstantWin;
        return 0;
    }
    ranking_ = ranking;
    return addPoints(ranking);
}

bool PlayerState::isFrozen() const {
    // The cheap checks come first, so the hand is searched for melds only when nothing is laid
    // down or captured.
    return drel_collection_.empty() && captured_collection_.isEmpty() &&
           findSameSuitCombinationCollection(collection_).empty() &&
           findSameRankCombinationCollection(collection_).empty();
}

bool PlayerState::canBomb() const {
    // Counts the seat's own cards on the table: with seven in its melds, one of them from another
    // seat, and two laid off elsewhere, 7 + 2 - 1 = 8.
    unsigned const laidDown = getDrelCards().getSize() + consigned_collection_.getSize() -
                              other_consigned_collection_.getSize();
    return drel::canBomb(collection_, captured_collection_, laidDown);
}

void PlayerState::addToMeld(std::size_t meldIndex, CardCollection cards) {
    drel_collection_.at(meldIndex) |= cards;
}

void PlayerState::save(std::string const& prefix, std::map<std::string, std::string>& map) const {
    // The prefix is joined to the key as it is, so any separator must be part of it, and load
    // needs the same prefix.
    engine_kiro::save(map, prefix + "ranking", static_cast<std::int32_t>(ranking_));
    engine_kiro::save(map, prefix + "points", points_);
    engine_kiro::save(map, prefix + "collection", collection_);
    engine_kiro::save(map, prefix + "captured_collection", captured_collection_);
    engine_kiro::save(map, prefix + "consigned_collection", consigned_collection_);
    engine_kiro::save(map, prefix + "other_consigned_collection", other_consigned_collection_);
    engine_kiro::saveArray(map, prefix + "played_collection", played_collection_);
    engine_kiro::saveArray(map, prefix + "drel_collection", drel_collection_);
}

bool PlayerState::load(std::string const& prefix, std::map<std::string, std::string> const& map) {
    // Filled apart from this seat, so a failed load leaves the seat as it was.
    PlayerState loaded;
    bool const complete =
        engine_kiro::load(map, prefix + "ranking", loaded.ranking_) &&
        engine_kiro::load(map, prefix + "points", loaded.points_) &&
        engine_kiro::load(map, prefix + "collection", loaded.collection_) &&
        engine_kiro::load(map, prefix + "captured_collection", loaded.captured_collection_) &&
        engine_kiro::load(map, prefix + "consigned_collection", loaded.consigned_collection_) &&
        engine_kiro::load(map, prefix + "other_consigned_collection",
                          loaded.other_consigned_collection_) &&
        engine_kiro::loadArray(map, prefix + "played_collection", loaded.played_collection_) &&
        engine_kiro::loadArray(map, prefix + "drel_collection", loaded.drel_collection_);
    if (!complete) {
        return false;
    }
    *this = loaded;
    return true;
}

} // namespace engine_kiro::drel
