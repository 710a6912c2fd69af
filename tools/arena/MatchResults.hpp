#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace drel::arena {

/// One game of a match: seat A's points, the three B seats' points together, and who won.
struct RotationResult {
    int aPoints = 0;
    int bPoints = 0;
    bool aWon = false;
    unsigned bWins = 0;
    bool ended = true;
};

/// One deal, played four times with A in each seat.
struct DealResult {
    unsigned deal = 0;
    std::array<RotationResult, 4> rotations{};

    /// The deal's paired sample: the mean over its rotations of A's points minus B's mean.
    double difference() const;
};

/// What identifies a match, so that only shards of the same one are pooled.
struct MatchHeader {
    std::string a;
    std::string b;
    std::uint32_t seed = 1;
    unsigned deals = 0;
};

/// The results of a match, or of the shards of one pooled, in the order of the deals. Their
/// summary depends only on which deals were played, so a match split into shards and merged
/// reads exactly as the same match run at once.
class MatchResults {
  public:
    explicit MatchResults(MatchHeader header) : header_(std::move(header)) {}

    MatchHeader const& getHeader() const { return header_; }
    std::vector<DealResult> const& getDeals() const { return deals_; }
    void add(DealResult const& deal) { deals_.push_back(deal); }
    /// Puts the deals in order; false when a deal appears twice.
    bool sortDeals();

    /// "games=.. deals=.. a=.. b=.." for the deals played.
    std::string countsLine() const;
    /// "a_mean=.. b_mean=.. diff=.. ci95=.. a_first=.. b_first=..".
    std::string summaryLine() const;
    /// The mean of the deals' differences and its standard error (0 with fewer than 2 deals).
    double meanDifference() const;
    double standardError() const;
    unsigned brokenGames() const;

    /// The per-deal file of a shard: a header line, then one line per deal, each written as
    /// its deal ends, so a shard cut short keeps what it played.
    void write(std::ostream& out) const;
    void writeHeader(std::ostream& out) const;
    static void writeDeal(std::ostream& out, DealResult const& deal);
    /// Reads such a file; nullopt (with the reason) for anything else.
    static std::optional<MatchResults> read(std::istream& in, std::string& error);

  private:
    MatchHeader header_;
    std::vector<DealResult> deals_;
};

} // namespace drel::arena
