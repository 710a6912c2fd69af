/*
 * Reads stored decimal text back into a checked card mask for the convert templates, and writes
 * finished texts into the map for the save templates.
 */
#include "rules/core/CardStorage.hpp"

#include <charconv>
#include <system_error>
#include <utility>

namespace engine_kiro {

namespace detail {

std::optional<std::uint64_t> parseCardMask(std::string_view text) {
    std::uint64_t mask = 0;
    char const* first = text.data();
    char const* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, mask);
    // from_chars skips no blanks and stops at the first non-digit, so comparing end with last
    // rejects "12x" although 12 was parsed.
    if (text.empty() || error != std::errc{} || end != last) {
        return std::nullopt;
    }
    if ((mask & ~core::detail::CardCollectionBase::FullMask) != 0) {
        return std::nullopt;
    }
    return mask;
}

} // namespace detail

void save(std::map<std::string, std::string>& map, std::string const& key, std::string text) {
    map.insert_or_assign(key, std::move(text));
}

void save(std::map<std::string, std::string>& map, std::string const& key, char const* text) {
    save(map, key, std::string(text));
}

} // namespace engine_kiro
