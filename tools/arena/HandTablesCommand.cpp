// drel-arena hand-tables: prints the source of the favoured-hand tables
// (rules/drel/HandTables.cpp). The same seed always prints the same tables.
#include "rules/drel/Combination.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "tools/arena/ArenaCommand.hpp"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine_kiro::drel::CardCollection;

struct TableSpec {
    char const* name;
    std::uint32_t cards;
    std::size_t rows;
    std::size_t winningRows;
    bool strong;
};

// Sizes and the number of rows that allow an instant win at the deal.
constexpr TableSpec kTables[] = {
    {"kGoodTenCardHands", 10, 1400, 40, false},
    {"kStrongTenCardHands", 10, 400, 359, true},
    {"kGoodNineCardHands", 9, 1200, 4, false},
    {"kStrongNineCardHands", 9, 600, 459, true},
};

class HandGenerator {
  public:
    explicit HandGenerator(std::uint32_t seed) : random_(seed == 0 ? 1 : seed) {}

    std::vector<std::uint64_t> makeTable(TableSpec const& spec) {
        std::vector<std::uint64_t> rows;
        std::size_t winning = 0;
        std::size_t other = 0;
        while (rows.size() < spec.rows) {
            bool const wantWin = winning < spec.winningRows &&
                                 (other >= spec.rows - spec.winningRows ||
                                  below(spec.rows - rows.size()) < spec.winningRows - winning);
            std::uint64_t const hand = wantWin
                                           ? winningHand(spec.cards)
                                           : nearHand(spec.cards, spec.strong ? 2 : 1 + below(2));
            if (bitCount(hand) != spec.cards || winsAtOnce(hand) != wantWin || !hasMeld(hand) ||
                !seen_.insert(hand).second) {
                continue;
            }
            rows.push_back(hand);
            (wantWin ? winning : other) += 1;
        }
        return rows;
    }

  private:
    static std::uint32_t bitCount(std::uint64_t mask) {
        return static_cast<std::uint32_t>(__builtin_popcountll(mask));
    }
    static bool winsAtOnce(std::uint64_t hand) {
        return engine_kiro::drel::canBomb(CardCollection(hand), CardCollection(), 0);
    }
    static bool hasMeld(std::uint64_t hand) {
        return !engine_kiro::drel::findSameRankCombinationCollection(CardCollection(hand))
                    .empty() ||
               !engine_kiro::drel::findSameSuitCombinationCollection(CardCollection(hand)).empty();
    }
    static std::uint64_t bit(std::uint32_t rank, std::uint32_t suit) {
        return std::uint64_t{1} << (rank * 4 + suit);
    }

    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    std::uint64_t group(std::uint32_t size) {
        auto const rank = static_cast<std::uint32_t>(below(13));
        std::uint64_t mask = 0;
        auto const skipped = static_cast<std::uint32_t>(below(4));
        for (std::uint32_t suit = 0; suit < 4; ++suit) {
            if (size == 4 || suit != skipped) {
                mask |= bit(rank, suit);
            }
        }
        return mask;
    }

    std::uint64_t run(std::uint32_t length) {
        auto const suit = static_cast<std::uint32_t>(below(4));
        auto const start = static_cast<std::uint32_t>(below(14 - length));
        std::uint64_t mask = 0;
        for (std::uint32_t rank = start; rank < start + length; ++rank) {
            mask |= bit(rank, suit);
        }
        return mask;
    }

    std::uint64_t meld(std::uint32_t size) {
        return size <= 4 && below(3) == 0 ? group(size) : run(size);
    }

    // Two cards that a third would turn into a meld.
    std::uint64_t nearMeld() {
        auto const rank = static_cast<std::uint32_t>(below(13));
        auto const suit = static_cast<std::uint32_t>(below(4));
        switch (below(3)) {
        case 0:
            return bit(rank, suit) |
                   bit(rank, (suit + 1 + static_cast<std::uint32_t>(below(3))) % 4);
        case 1:
            return rank < 12 ? bit(rank, suit) | bit(rank + 1, suit) : 0;
        default:
            return rank < 11 ? bit(rank, suit) | bit(rank + 2, suit) : 0;
        }
    }

    // Adds parts that do not overlap what is there; false when a part collides.
    static bool add(std::uint64_t& hand, std::uint64_t part) {
        if ((hand & part) != 0) {
            return false;
        }
        hand |= part;
        return true;
    }

    std::uint64_t fill(std::uint64_t hand, std::uint32_t cards) {
        while (bitCount(hand) < cards) {
            hand |= std::uint64_t{1} << below(52);
        }
        return hand;
    }

    std::uint64_t winningHand(std::uint32_t cards) {
        static std::vector<std::vector<std::uint32_t>> const tenCardShapes{
            {3, 3, 3}, {3, 3, 4}, {4, 6}, {5, 5}, {3, 7}, {4, 5}, {3, 6}, {3, 3, 3}};
        static std::vector<std::vector<std::uint32_t>> const nineCardShapes{
            {3, 3, 3}, {4, 5}, {3, 6}, {3, 3, 3}, {4, 5}};
        auto const& shapes = cards == 10 ? tenCardShapes : nineCardShapes;
        auto const& shape = shapes[below(shapes.size())];
        std::uint64_t hand = 0;
        for (std::uint32_t size : shape) {
            if (!add(hand, meld(size))) {
                return 0;
            }
        }
        return fill(hand, cards);
    }

    std::uint64_t nearHand(std::uint32_t cards, std::size_t melds) {
        std::uint64_t hand = 0;
        for (std::size_t i = 0; i < melds; ++i) {
            if (!add(hand, meld(3 + static_cast<std::uint32_t>(below(2))))) {
                return 0;
            }
        }
        std::size_t const near = 1 + below(3);
        for (std::size_t i = 0; i < near && bitCount(hand) + 2 <= cards; ++i) {
            add(hand, nearMeld());
        }
        return fill(hand, cards);
    }

    std::minstd_rand random_;
    std::set<std::uint64_t> seen_;
};

void printTable(std::ostream& out, TableSpec const& spec, std::vector<std::uint64_t> const& rows) {
    out << "constexpr std::array<std::uint64_t, " << rows.size() << "> " << spec.name << "{\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out << (i % 4 == 0 ? "    " : " ") << "0x" << std::hex << std::setw(13) << std::setfill('0')
            << rows[i] << std::dec << "ull,";
        if (i % 4 == 3 || i + 1 == rows.size()) {
            out << "\n";
        }
    }
    out << "};\n\n";
}

// The command's one option, written once for its parser and its usage.
std::vector<drel::arena::ArenaOption> optionTable(std::uint32_t& seed) {
    return {{"--seed", "S", "a whole number from 0 to 4294967295", false,
             drel::arena::numberInto(seed)}};
}

std::string usage() {
    std::uint32_t shown = 1;
    return drel::arena::arenaUsage(optionTable(shown)) +
           "   prints rules/drel/HandTables.cpp; redirect it there to regenerate the file";
}

int runHandTables(std::vector<std::string> const& args) {
    std::uint32_t seed = 1;
    if (!drel::arena::readArenaOptions("hand-tables", args, optionTable(seed))) {
        return 2;
    }
    HandGenerator generator(seed);
    std::ostringstream out;
    out << "// Generated by `drel-arena hand-tables --seed " << seed << "`; do not edit.\n"
        << "#include \"rules/drel/HandTables.hpp\"\n\n#include <array>\n\n"
        << "namespace engine_kiro::drel {\n\nnamespace {\n\n// clang-format off\n";
    for (TableSpec const& spec : kTables) {
        printTable(out, spec, generator.makeTable(spec));
    }
    out << "// clang-format on\n\n} // namespace\n\n";
    char const* accessors[] = {"goodTenCardHands", "strongTenCardHands", "goodNineCardHands",
                               "strongNineCardHands"};
    for (std::size_t i = 0; i < 4; ++i) {
        out << "std::span<std::uint64_t const> HandTables::" << accessors[i] << "() {\n    return "
            << kTables[i].name << ";\n}\n\n";
    }
    out << "} // namespace engine_kiro::drel\n";
    std::cout << out.str();
    return 0;
}

drel::arena::ArenaCommandRegistration const registration{{"hand-tables", usage(), &runHandTables}};

} // namespace
