#pragma once

#include "rules/drel/Card.hpp"

#include <sstream>
#include <string>

namespace engine_kiro::drel::test {

/// "7D" is the seven of diamonds, "10H" the ten of hearts; suits S C D H.
inline Card card(std::string const& text) {
    static std::string const ranks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K"};
    static std::string const suits = "SCDH";
    std::string const rank = text.substr(0, text.size() - 1);
    std::uint32_t r = 0;
    while (ranks[r] != rank) {
        ++r;
    }
    return Card(r * 4 + static_cast<std::uint32_t>(suits.find(text.back())));
}

/// "7S 7C 9H"
inline CardCollection cards(std::string const& text) {
    std::istringstream in(text);
    CardCollection out;
    std::string word;
    while (in >> word) {
        out.add(card(word));
    }
    return out;
}

} // namespace engine_kiro::drel::test
