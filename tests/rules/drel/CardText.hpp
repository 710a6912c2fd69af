#pragma once

#include "rules/drel/Card.hpp"

#include <sstream>
#include <stdexcept>
#include <string>

namespace engine_kiro::drel::testing {

/// "7D" is the seven of diamonds, "10H" the ten of hearts; suits S, C, D, H.
inline Card card(std::string const& text) {
    static std::string const ranks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K"};
    static std::string const suits = "SCDH";
    std::string const rank = text.substr(0, text.size() - 1);
    std::size_t const suit = suits.find(text.back());
    for (std::uint32_t r = 0; r < 13; ++r) {
        if (ranks[r] == rank && suit != std::string::npos) {
            return Card(r * 4 + static_cast<std::uint32_t>(suit));
        }
    }
    throw std::invalid_argument("bad card text " + text);
}

/// Cards separated by spaces: "7S 7C 9H".
inline CardCollection cards(std::string const& text) {
    CardCollection result;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        result.add(card(word));
    }
    return result;
}

} // namespace engine_kiro::drel::testing
