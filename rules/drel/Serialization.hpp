#pragma once

#include "rules/core/CardStorage.hpp"
#include "rules/drel/Action.hpp"
#include "rules/drel/Card.hpp"
#include "rules/drel/PlayerRanking.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine_kiro {

using TextMap = std::map<std::string, std::string>;

/// Stored forms of plain values in the text map of a saved game: decimal texts, floats in fixed
/// form with six decimals. An existing entry under the key is replaced.
void save(TextMap& map, std::string const& key, std::uint32_t value);
void save(TextMap& map, std::string const& key, std::int32_t value);
void save(TextMap& map, std::string const& key, float value);
void save(TextMap& map, std::string const& key, std::uint64_t value);

/// Reads a value from its whole text; false (value untouched) for anything that is not exactly
/// one number of the type: empty text, a sign on an unsigned value, trailing characters, a value
/// out of range, a float that is not finite.
bool convert(std::string_view text, std::uint32_t& value);
bool convert(std::string_view text, std::int32_t& value);
bool convert(std::string_view text, float& value);
bool convert(std::string_view text, std::uint64_t& value);

/// False when the key is absent or its text does not convert; the value is then untouched.
bool load(TextMap const& map, std::string const& key, std::uint32_t& value);
bool load(TextMap const& map, std::string const& key, std::int32_t& value);
bool load(TextMap const& map, std::string const& key, float& value);
bool load(TextMap const& map, std::string const& key, std::uint64_t& value);
/// Enumerations outside their named values are rejected as well.
bool load(TextMap const& map, std::string const& key, drel::PlayerRanking& value);
bool load(TextMap const& map, std::string const& key, drel::Action::Type& value);

/// A stored card where exactly one card is meant: a mask with no bit or several bits is rejected,
/// where the lenient card conversion would take the lowest bit.
bool loadSingleCard(TextMap const& map, std::string const& key, drel::Card& card);

/// Arrays are stored as key + "_size" and key + "_" + i for every element.
template <class T, std::size_t N>
void saveArray(TextMap& map, std::string const& key, StaticVector<T, N> const& values) {
    save(map, key + "_size", static_cast<std::uint32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        save(map, key + "_" + std::to_string(i), values[i]);
    }
}

namespace detail {

inline bool loadElement(TextMap const& map, std::string const& key, drel::Card& card) {
    return loadSingleCard(map, key, card);
}

inline bool loadElement(TextMap const& map, std::string const& key,
                        drel::CardCollection& collection) {
    return load(map, key, collection);
}

} // namespace detail

/// Reads the size, empties the vector and appends every element. A size above the capacity or a
/// missing or malformed element fails and leaves the vector empty.
template <class T, std::size_t N>
bool loadArray(TextMap const& map, std::string const& key, StaticVector<T, N>& values) {
    std::uint32_t size = 0;
    if (!load(map, key + "_size", size)) {
        return false;
    }
    values.clear();
    if (size > N) {
        return false;
    }
    for (std::uint32_t i = 0; i < size; ++i) {
        T element{};
        if (!detail::loadElement(map, key + "_" + std::to_string(i), element)) {
            values.clear();
            return false;
        }
        values.push_back(element);
    }
    return true;
}

} // namespace engine_kiro
