#pragma once

#include "Classes/common/GameLog.hpp"
#include "Classes/components/Language.hpp"

#include <functional>
#include <string>
#include <vector>

namespace drel {

/// The game log in words of one language: "Khang took 9♦ from you (+1 point)". Seat 0 is the
/// person at the table ("you"); the other seats go by the names the table shows. Main thread.
class GameLogText {
  public:
    /// The name of a computer seat (1 to 3).
    using SeatNames = std::function<std::string(unsigned seat)>;

    GameLogText(Language language, SeatNames names);
    /// Names the computer seats by the profiles stored for them (data key 17).
    static SeatNames storedSeatNames();

    std::string line(const GameLog::Entry& entry) const;
    /// The previous game under its heading, then the current one; empty when nothing happened.
    std::vector<std::string> lines(const GameLog& log) const;
    /// The lines joined for the clipboard, one a line.
    std::string plainText(const GameLog& log) const;

  private:
    std::string text(const std::string& key, const std::vector<std::string>& arguments = {}) const;
    std::string subject(unsigned seat) const;
    std::string object(unsigned seat) const;
    std::string melds(const engine_kiro::drel::Combinations& melds) const;
    std::string layOff(const GameLog::Entry& entry) const;
    std::string points(float amount) const;
    std::string pointsLine(const GameLog::Entry& entry) const;
    void addGame(const GameLog::Entries& entries, const std::string& heading,
                 std::vector<std::string>& out) const;

    Language language_;
    SeatNames names_;
};

} // namespace drel
