#pragma once

#include "rules/core/CardCollection.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine_kiro {

namespace detail {

/// The mask a stored card text names: plain decimal digits of an unsigned 64-bit number whose set
/// bits all lie below 52. Anything else is no mask.
std::optional<std::uint64_t> parseCardMask(std::string_view text);

} // namespace detail

/// Puts a ready text under the key, replacing what is there.
void save(std::map<std::string, std::string>& map, std::string const& key, std::string text);
void save(std::map<std::string, std::string>& map, std::string const& key, char const* text);

/// A card is stored as the decimal text of its one-card mask 2^v.
template <class RankOrder, class SuitOrder>
void save(std::map<std::string, std::string>& map, std::string const& key,
          core::Card<RankOrder, SuitOrder> const& card) {
    save(map, key, std::to_string(card.getMask()));
}

/// A collection is stored as the decimal text of its mask.
template <class RankOrder, class SuitOrder>
void save(std::map<std::string, std::string>& map, std::string const& key,
          core::CardCollection<RankOrder, SuitOrder> const& collection) {
    save(map, key, std::to_string(collection.getMask()));
}

/// Sets the card to the lowest set bit of the stored mask. A text that is not such a number, or
/// whose mask is empty, leaves the card untouched and returns false.
template <class RankOrder, class SuitOrder>
bool convert(std::string_view text, core::Card<RankOrder, SuitOrder>& card) {
    std::optional<std::uint64_t> mask = detail::parseCardMask(text);
    if (!mask || *mask == 0) {
        return false;
    }
    card = core::Card<RankOrder, SuitOrder>(lowestBitIndex(*mask));
    return true;
}

/// Sets the collection to the stored mask; a text that is not such a number returns false and
/// leaves the collection untouched.
template <class RankOrder, class SuitOrder>
bool convert(std::string_view text, core::CardCollection<RankOrder, SuitOrder>& collection) {
    std::optional<std::uint64_t> mask = detail::parseCardMask(text);
    if (!mask) {
        return false;
    }
    collection = core::CardCollection<RankOrder, SuitOrder>(*mask);
    return true;
}

/// False when the key is absent or its text does not convert; the value is then untouched.
template <class RankOrder, class SuitOrder>
bool load(std::map<std::string, std::string> const& map, std::string const& key,
          core::Card<RankOrder, SuitOrder>& card) {
    auto found = map.find(key);
    return found != map.end() && convert(found->second, card);
}

template <class RankOrder, class SuitOrder>
bool load(std::map<std::string, std::string> const& map, std::string const& key,
          core::CardCollection<RankOrder, SuitOrder>& collection) {
    auto found = map.find(key);
    return found != map.end() && convert(found->second, collection);
}

} // namespace engine_kiro
