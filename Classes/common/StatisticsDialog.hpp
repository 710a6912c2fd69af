#pragma once

#include "Classes/common/GameStatistics.hpp"
#include "Classes/common/LayoutDialog.hpp"

#include "platform/stage/ui/Button.hpp"

#include <string>
#include <vector>

namespace stage {
class Label;
}

namespace drel {

class StatisticsChart;

/// The player's record: games, first places, each ending with its share, the best and the worst
/// game, and the money chart of the last games. Opened from the home scene's leaderboard button
/// and from the table's menu; the close button and the back key hide it.
class StatisticsDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "StatisticsDialog";
    static constexpr const char* kLayout = "common/StatisticsDialog";

    STAGE_CREATE_FUNC(StatisticsDialog)
    /// Reads the layout and fills it with the stored record. Null when the layout cannot be read.
    static StatisticsDialog* openNode();
    bool init() override;

    /// Shows this record (the stored one when opened).
    void showStatistics(const GameStatistics& stats);
    void onCloseButtonPressed();

    /// The lines of figures, in the current language, as shown.
    static std::vector<std::string> figureLines(const GameStatistics& stats);
    const std::vector<std::string>& getShownLines() const { return shownLines_; }
    StatisticsChart* getChart() const { return chart_; }
    stage::Node* getFiguresArea() const { return figuresArea_; }
    stage::ui::Button* getCloseButton() const { return closeButton_; }

  private:
    void onLoaded() override;
    stage::Label* addText(stage::Node* parent, const std::string& text, float fontSize,
                          const stage::Vec2& position, const stage::Color3B& color);

    stage::Node* titleArea_ = nullptr;
    stage::Node* figuresArea_ = nullptr;
    stage::Node* chartArea_ = nullptr;
    stage::ui::Button* closeButton_ = nullptr;
    StatisticsChart* chart_ = nullptr;
    std::vector<std::string> shownLines_;
};

} // namespace drel
