#pragma once

#include "Classes/components/Language.hpp"
#include "platform/stage/Node.hpp"
#include "platform/stage/ui/Button.hpp"
#include "rules/drel/PlayerRanking.hpp"
#include "rules/drel/State.hpp"

#include <array>
#include <string>
#include <vector>

namespace drel {

/// The end of a game in one panel over the middle of the table: the ending in words, then one
/// row per seat (best first) with its rank, its name, the cards left in its hand and their
/// points, and the chips it won or lost; the next-game and lobby buttons sit under the rows.
/// Main thread only; the game scene shows it at game over and hides it at the next deal.
class ResultsPanel : public stage::Node {
  public:
    static constexpr float kWidth = 380.0f;
    static constexpr float kHeight = 196.0f;
    /// How far below the panel's centre its buttons sit.
    static constexpr float kButtonsDrop = 72.0f;

    struct Row {
        unsigned seat = 0;
        engine_kiro::drel::PlayerRanking ranking = engine_kiro::drel::PlayerRanking::None;
        std::string name;
        std::string cards;
        unsigned points = 0;
        long long chips = 0;
    };

    static ResultsPanel* create();

    /// Fills the panel from a finished game; `chips` is what each seat won or lost.
    void showResults(engine_kiro::drel::State const& state,
                     std::array<long long, engine_kiro::drel::State::kPlayerCount> const& chips,
                     std::array<std::string, engine_kiro::drel::State::kPlayerCount> const& names);
    /// The rows, best first, as the panel shows them.
    const std::vector<Row>& getRows() const { return rows_; }
    const std::string& getTitle() const { return title_; }
    const std::string& getNote() const { return note_; }
    /// The texts of one row as its labels show them.
    std::vector<std::string> rowTexts(std::size_t index) const;

    /// The rank of a seat in words ("2nd", "Burnt", ...).
    static std::string rankText(Language language, engine_kiro::drel::PlayerRanking ranking);
    /// The rows in the order the panel shows them.
    static std::vector<Row>
    orderRows(engine_kiro::drel::State const& state,
              std::array<long long, engine_kiro::drel::State::kPlayerCount> const& chips,
              std::array<std::string, engine_kiro::drel::State::kPlayerCount> const& names);

  protected:
    ResultsPanel() = default;
    bool init() override;

  private:
    void rebuild(Language language);

    std::vector<Row> rows_;
    std::string title_;
    std::string note_;
    std::vector<std::vector<std::string>> texts_;
    stage::Node* content_ = nullptr;
};

} // namespace drel
