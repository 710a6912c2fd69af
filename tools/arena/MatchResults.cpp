/*
 * Turns the per-game records of a match into summary statistics, and stores them as text with one
 * line per deal. Deals arrive through add or read, and sortDeals orders them and tells whether one
 * is repeated. The figures treat a deal, not a game, as one sample: difference folds its four
 * rotations into a number, from which the mean and the standard error are built. What writeHeader
 * and writeDeal put out is the format that read parses, so the two sides must change together.
 */
#include "tools/arena/MatchResults.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

namespace drel::arena {

namespace {

constexpr double kSeats = 4.0;
constexpr char const* kMagic = "drel-arena-match 1";

} // namespace

// bPoints covers three seats, so it is divided by 3 before the subtraction. A rotation with
// aPoints 30 and bPoints -30 adds (30 + 10) / 4 = 10.
double DealResult::difference() const {
    double difference = 0;
    for (RotationResult const& game : rotations) {
        difference += (game.aPoints - game.bPoints / (kSeats - 1)) / kSeats;
    }
    return difference;
}

bool MatchResults::sortDeals() {
    std::sort(deals_.begin(), deals_.end(),
              [](DealResult const& x, DealResult const& y) { return x.deal < y.deal; });
    // Looks only at neighbours, so it depends on the sort above. Repeated deals stay in the list.
    return std::adjacent_find(deals_.begin(), deals_.end(),
                              [](DealResult const& x, DealResult const& y) {
                                  return x.deal == y.deal;
                              }) == deals_.end();
}

double MatchResults::meanDifference() const {
    double sum = 0;
    for (DealResult const& deal : deals_) {
        sum += deal.difference();
    }
    return deals_.empty() ? 0.0 : sum / static_cast<double>(deals_.size());
}

// Sample deviation of the deals' differences over the root of their number. Differences 1 and 3
// have mean 2 and squares summing to 2, giving sqrt(2 / 1) / sqrt(2) = 1. The n - 1 divisor is why
// fewer than two deals return early.
double MatchResults::standardError() const {
    std::size_t const n = deals_.size();
    if (n < 2) {
        return 0.0;
    }
    double const mean = meanDifference();
    double squares = 0;
    for (DealResult const& deal : deals_) {
        squares += (deal.difference() - mean) * (deal.difference() - mean);
    }
    return std::sqrt(squares / static_cast<double>(n - 1)) / std::sqrt(static_cast<double>(n));
}

unsigned MatchResults::brokenGames() const {
    unsigned broken = 0;
    for (DealResult const& deal : deals_) {
        for (RotationResult const& game : deal.rotations) {
            broken += game.ended ? 0 : 1;
        }
    }
    return broken;
}

std::string MatchResults::countsLine() const {
    std::ostringstream line;
    line << "games=" << deals_.size() * 4 << " deals=" << deals_.size() << " a=" << header_.a
         << " b=" << header_.b;
    return line.str();
}

std::string MatchResults::summaryLine() const {
    double aSum = 0;
    double bSum = 0;
    unsigned aWins = 0;
    unsigned bWins = 0;
    for (DealResult const& deal : deals_) {
        for (RotationResult const& game : deal.rotations) {
            aSum += game.aPoints;
            bSum += game.bPoints / (kSeats - 1);
            aWins += game.aWon ? 1 : 0;
            bWins += game.bWins;
        }
    }
    // At least 1, so that with no deals the ratios print as zero instead of dividing zero by zero.
    double const games = std::max(static_cast<double>(deals_.size()) * kSeats, 1.0);
    std::ostringstream line;
    // b_first is a rate per B seat: 3 wins in 4 games give 3 / 12 = 0.25. ci95 is the half-width
    // around diff.
    line << std::fixed << std::setprecision(4) << "a_mean=" << aSum / games
         << " b_mean=" << bSum / games << " diff=" << (aSum - bSum) / games
         << " ci95=" << 1.96 * standardError() << " a_first=" << aWins / games
         << " b_first=" << bWins / (games * (kSeats - 1));
    return line.str();
}

void MatchResults::write(std::ostream& out) const {
    writeHeader(out);
    for (DealResult const& deal : deals_) {
        writeDeal(out, deal);
    }
}

void MatchResults::writeHeader(std::ostream& out) const {
    out << kMagic << " seed=" << header_.seed << " deals=" << header_.deals << " a=" << header_.a
        << " b=" << header_.b << "\n";
}

void MatchResults::writeDeal(std::ostream& out, DealResult const& deal) {
    out << deal.deal;
    for (RotationResult const& game : deal.rotations) {
        out << " " << game.aPoints << " " << game.bPoints << " " << (game.aWon ? 1 : 0) << " "
            << game.bWins << " " << (game.ended ? 1 : 0);
    }
    // std::endl flushes, so a finished deal reaches the stream's target before the next one is
    // played.
    out << std::endl;
}

std::optional<MatchResults> MatchResults::read(std::istream& in, std::string& error) {
    std::string line;
    if (!std::getline(in, line) || line.rfind(kMagic, 0) != 0) {
        error = "not a shard file of drel-arena match --out";
        return std::nullopt;
    }
    // The players' texts hold no spaces, and a= and b= come last.
    std::istringstream fields(line.substr(std::string(kMagic).size()));
    MatchHeader header;
    std::string field;
    while (fields >> field) {
        // Without '=' the whole field becomes the key and the value is empty, which std::stoul
        // refuses by throwing. Unknown keys are skipped.
        std::size_t const equals = field.find('=');
        std::string const key = field.substr(0, equals);
        std::string const value = equals == std::string::npos ? "" : field.substr(equals + 1);
        try {
            if (key == "seed") {
                header.seed = static_cast<std::uint32_t>(std::stoul(value));
            } else if (key == "deals") {
                header.deals = static_cast<unsigned>(std::stoul(value));
            } else if (key == "a") {
                header.a = value;
            } else if (key == "b") {
                header.b = value;
            }
        } catch (std::exception const&) {
            error = "bad header field " + field;
            return std::nullopt;
        }
    }
    MatchResults results(header);
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        std::istringstream values(line);
        DealResult deal;
        values >> deal.deal;
        for (RotationResult& game : deal.rotations) {
            int aWon = 0;
            int ended = 0;
            values >> game.aPoints >> game.bPoints >> aWon >> game.bWins >> ended;
            game.aWon = aWon != 0;
            game.ended = ended != 0;
        }
        std::string rest;
        // Fails when a number is missing or malformed. Otherwise a further token that can still be
        // read means the line is too long.
        if (values.fail() || (values >> rest)) {
            error = "bad deal line '" + line + "'";
            return std::nullopt;
        }
        results.add(deal);
    }
    return results;
}

} // namespace drel::arena
