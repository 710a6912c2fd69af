#pragma once

#include "rules/drel/Card.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine_kiro::drel {

/// What every seat saw of one game, move by move: who drew from the stock and which discard it
/// let pass doing so, who took which discard, who discarded what, who showed and laid off. A
/// drawn card is never in it. Beside the moves it keeps, for each seat, the cards its last
/// lay-off proved out of its hand: laying off is all or nothing, so a card that fitted a meld
/// on the table then was not held. Fixed capacity, so recording a move allocates nothing.
class PublicLog {
  public:
    enum class Kind : std::uint8_t { Draw, Capture, Play, Show, Consign };

    struct Entry {
        unsigned seat = 0;
        Kind kind = Kind::Draw;
        /// The discard passed (Draw), taken (Capture) or made (Play); none for a draw that was
        /// offered no discard, a show or a lay-off.
        std::optional<Card> card;
    };

    /// Longer than any game (whole random games stay below 60 moves): once full, later moves are
    /// left out, and a seat's evidence then only misses them.
    static constexpr std::size_t kCapacity = 96;

    std::size_t size() const { return count_; }
    Entry entry(std::size_t index) const;

    void record(unsigned seat, Kind kind, std::optional<Card> card = std::nullopt);
    /// Records the lay-off of the seat and the cards it proves out of its hand: `fitting` is
    /// every card that would have fitted a meld of another seat when it laid off.
    void recordConsign(unsigned seat, CardCollection fitting);

    /// The cards proved out of the seat's hand by its last lay-off, while it has neither drawn
    /// nor taken a card since; empty otherwise.
    CardCollection provedOutOfHand(unsigned seat) const;

    /// The stored form: "log" (the entries as one text) and "log_out_S" for each seat.
    void save(std::map<std::string, std::string>& map) const;
    /// A map without the keys (a game saved before the log was kept) gives an empty log; a
    /// malformed text gives false and leaves the log unchanged.
    bool load(std::map<std::string, std::string> const& map);

    friend bool operator==(PublicLog const&, PublicLog const&) = default;

  private:
    static constexpr std::uint16_t kNoCard = 63;

    std::uint8_t count_ = 0;
    std::uint16_t entries_[kCapacity]{};
    std::uint64_t outOfHand_[4]{};
};

} // namespace engine_kiro::drel
