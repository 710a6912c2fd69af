/*
 * Packs each public move into 16 bits and keeps, for each seat, a mask of the cards its last
 * lay-off ruled out. record() appends a move and clears the mask once a card enters the hand;
 * recordConsign() logs through record() and then sets the mask. load() checks what it reads before
 * it replaces the log, so entry() unpacks without checks of its own.
 */
#include "rules/drel/PublicLog.hpp"

#include "rules/drel/Serialization.hpp"

#include <sstream>

namespace engine_kiro::drel {

namespace {

// An entry in 11 bits: the seat, the kind above it, the card above that.
constexpr unsigned kKindShift = 2;
// Seat 2 playing card 17 packs to 2 | 2 << 2 | 17 << 5 = 554.
constexpr unsigned kCardShift = 5;
constexpr unsigned kKindCount = 5;

std::string outKey(unsigned seat) {
    return "log_out_" + std::to_string(seat);
}

bool isValidEntry(std::uint32_t packed, std::uint16_t noCard) {
    std::uint32_t const kind = (packed >> kKindShift) & 7u;
    std::uint32_t const card = packed >> kCardShift;
    return kind < kKindCount && (card < 52 || card == noCard);
}

} // namespace

PublicLog::Entry PublicLog::entry(std::size_t index) const {
    std::uint16_t const packed = entries_[index];
    Entry entry;
    entry.seat = packed & 3u;
    entry.kind = static_cast<Kind>((packed >> kKindShift) & 7u);
    unsigned const card = packed >> kCardShift;
    if (card != kNoCard) {
        entry.card = Card(card);
    }
    return entry;
}

void PublicLog::record(unsigned seat, Kind kind, std::optional<Card> card) {
    seat &= 3u;
    // A card drawn or taken may be one the last lay-off ruled out.
    if (kind == Kind::Draw || kind == Kind::Capture) {
        outOfHand_[seat] = 0;
    }
    // The mask is already cleared at this point, so it stays right even when the move itself is
    // left out.
    if (count_ >= kCapacity) {
        return;
    }
    std::uint32_t const value = card ? card->getValue() : kNoCard;
    entries_[count_++] = static_cast<std::uint16_t>(
        seat | (static_cast<std::uint32_t>(kind) << kKindShift) | (value << kCardShift));
}

void PublicLog::recordConsign(unsigned seat, CardCollection fitting) {
    record(seat, Kind::Consign);
    // Replaces the mask of an earlier lay-off instead of adding to it.
    outOfHand_[seat & 3u] = fitting.getMask();
}

CardCollection PublicLog::provedOutOfHand(unsigned seat) const {
    return CardCollection(outOfHand_[seat & 3u]);
}

void PublicLog::save(std::map<std::string, std::string>& map) const {
    std::ostringstream text;
    for (std::size_t i = 0; i < count_; ++i) {
        text << (i == 0 ? "" : " ") << entries_[i];
    }
    map["log"] = text.str();
    for (unsigned seat = 0; seat < 4; ++seat) {
        engine_kiro::save(map, outKey(seat), outOfHand_[seat]);
    }
}

bool PublicLog::load(std::map<std::string, std::string> const& map) {
    auto const text = map.find("log");
    if (text == map.end()) {
        *this = PublicLog();
        return true;
    }
    PublicLog loaded;
    std::istringstream words(text->second);
    std::string word;
    while (words >> word) {
        std::uint32_t packed = 0;
        if (loaded.count_ >= kCapacity || !convert(word, packed) || packed > 0xffffu ||
            !isValidEntry(packed, kNoCard)) {
            return false;
        }
        loaded.entries_[loaded.count_++] = static_cast<std::uint16_t>(packed);
    }
    // Once "log" is present all four masks are required, and none may have a bit at 52 or above.
    for (unsigned seat = 0; seat < 4; ++seat) {
        if (!engine_kiro::load(map, outKey(seat), loaded.outOfHand_[seat]) ||
            (loaded.outOfHand_[seat] >> 52) != 0) {
            return false;
        }
    }
    *this = loaded;
    return true;
}

} // namespace engine_kiro::drel
