#pragma once

#include "rules/drel/Card.hpp"

#include <sstream>
#include <stdexcept>
#include <string>

namespace drel_test {

/// Short card names for tables of hands: "A", "2".."10", "J", "Q", "K" then s, c, d or h.
inline engine_kiro::drel::Card card(std::string const& name) {
    static std::string const ranks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K"};
    static std::string const suits = "scdh";
    if (name.size() < 2) {
        throw std::invalid_argument("card name: " + name);
    }
    std::string rank = name.substr(0, name.size() - 1);
    auto suit = suits.find(name.back());
    for (unsigned index = 0; index < 13; ++index) {
        if (ranks[index] == rank && suit != std::string::npos) {
            return engine_kiro::drel::Card(index * 4 + static_cast<unsigned>(suit));
        }
    }
    throw std::invalid_argument("card name: " + name);
}

/// "5s 5c 6s" as a collection.
inline engine_kiro::drel::CardCollection cards(std::string const& names) {
    engine_kiro::drel::CardCollection collection;
    std::istringstream in(names);
    std::string name;
    while (in >> name) {
        collection.add(card(name));
    }
    return collection;
}

} // namespace drel_test
