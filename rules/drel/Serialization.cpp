/*
 * Turns numbers, enums and single cards into text under a key and reads them back strictly. Saving
 * formats the number and passes the text on to the string form of save. Loading finds the key,
 * then converts the whole text; a missing key or bad text gives false and leaves the caller's
 * value as it was.
 */
#include "rules/drel/Serialization.hpp"

#include "rules/core/BitOperations.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine_kiro {

namespace {

// Parses into a local first, so a failure halfway never reaches value. from_chars skips no spaces
// and reports overflow, and the end test refuses leftovers: "12" passes, "12x" and " 12" fail.
template <class T> bool parseWhole(std::string_view text, T& value) {
    T parsed{};
    char const* first = text.data();
    char const* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, parsed);
    if (text.empty() || error != std::errc{} || end != last) {
        return false;
    }
    value = parsed;
    return true;
}

template <class T> bool loadNumber(TextMap const& map, std::string const& key, T& value) {
    auto found = map.find(key);
    // The type of value picks the convert overload, so a float also gets the finite test.
    return found != map.end() && convert(found->second, value);
}

template <class Enum>
bool loadEnum(TextMap const& map, std::string const& key, Enum& value, std::int32_t last) {
    std::int32_t raw = 0;
    // Both bounds are tested before the cast; last itself is still accepted, so it must be the
    // highest enumerator.
    if (!loadNumber(map, key, raw) || raw < 0 || raw > last) {
        return false;
    }
    value = static_cast<Enum>(raw);
    return true;
}

} // namespace

void save(TextMap& map, std::string const& key, std::uint32_t value) {
    save(map, key, std::to_string(value));
}

void save(TextMap& map, std::string const& key, std::int32_t value) {
    save(map, key, std::to_string(value));
}

void save(TextMap& map, std::string const& key, float value) {
    save(map, key, std::to_string(value));
}

void save(TextMap& map, std::string const& key, std::uint64_t value) {
    save(map, key, std::to_string(value));
}

bool convert(std::string_view text, std::uint32_t& value) {
    return parseWhole(text, value);
}

bool convert(std::string_view text, std::int32_t& value) {
    return parseWhole(text, value);
}

bool convert(std::string_view text, std::uint64_t& value) {
    return parseWhole(text, value);
}

bool convert(std::string_view text, float& value) {
    float parsed = 0;
    // from_chars also accepts "inf" and "nan", which must not get into points that are later added
    // up.
    if (!parseWhole(text, parsed) || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool load(TextMap const& map, std::string const& key, std::uint32_t& value) {
    return loadNumber(map, key, value);
}

bool load(TextMap const& map, std::string const& key, std::int32_t& value) {
    return loadNumber(map, key, value);
}

bool load(TextMap const& map, std::string const& key, float& value) {
    return loadNumber(map, key, value);
}

bool load(TextMap const& map, std::string const& key, std::uint64_t& value) {
    return loadNumber(map, key, value);
}

bool load(TextMap const& map, std::string const& key, drel::PlayerRanking& value) {
    return loadEnum(map, key, value, drel::kLastPlayerRanking);
}

bool load(TextMap const& map, std::string const& key, drel::Action::Type& value) {
    return loadEnum(map, key, value, drel::Action::kLastType);
}

bool loadSingleCard(TextMap const& map, std::string const& key, drel::Card& card) {
    drel::CardCollection mask;
    // A card is stored as a mask with exactly one bit set: 4 loads, while 0 (no card) and 6 (two
    // cards) are refused.
    if (!load(map, key, mask) || mask.getSize() != 1) {
        return false;
    }
    card = mask.getFirstCard();
    return true;
}

} // namespace engine_kiro
