/*
 * Checks the statistics dialog from stored games to the lines and the chart it shows. Games are
 * recorded first and the language is set before the dialog opens, since its lines are compared as
 * finished text. A second test measures the drawn labels against their area in both languages, and
 * a last one checks the chart's geometry on plain numbers without any scene.
 */
#include "Classes/common/StatisticsDialog.hpp"
#include "Classes/common/StatisticsChart.hpp"
#include "platform/stage/Label.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <algorithm>

namespace drel {
namespace {

class StatisticsDialogTest : public testing::LobbyFixture {
  protected:
    void SetUp() override { LobbyFixture::SetUp(); }
    void TearDown() override { LobbyFixture::TearDown(); }

    // Compares whole lines, so a wrong number or percentage cannot pass as part of a longer line.
    static bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(StatisticsDialogTest, ShowsTheStoredRecordAndItsChartInTheCurrentLanguage) {
    zo::set<keys::CurrentLanguage>(Language::English);
    // Two first places in three games are 66.7 percent, shown as 67, and one instant win is shown
    // as 33. The changes of 3000 and -5000 appear shortened to thousands with their sign.
    ASSERT_TRUE(GameStatistics::recordGame({1, GameEnding::Normal, true, 3000, 53000}));
    ASSERT_TRUE(GameStatistics::recordGame({2, GameEnding::InstantWin, false, -5000, 48000}));
    ASSERT_TRUE(GameStatistics::recordGame({3, GameEnding::Normal, true, 2000, 50000}));

    StatisticsDialog* dialog = StatisticsDialog::openNode();
    ASSERT_NE(dialog, nullptr);
    LayoutDialog::showTopLevel(dialog);
    settle();
    EXPECT_EQ(top<StatisticsDialog>(), dialog);
    const auto& lines = dialog->getShownLines();
    EXPECT_TRUE(hasLine(lines, "Games played: 3")) << lines.front();
    EXPECT_TRUE(hasLine(lines, "First places: 2 (67%)"));
    EXPECT_TRUE(hasLine(lines, "Normal end: 2 (67%)"));
    EXPECT_TRUE(hasLine(lines, "Instant win: 1 (33%)"));
    EXPECT_TRUE(hasLine(lines, "Best game: +3K"));
    EXPECT_TRUE(hasLine(lines, "Worst game: -5K"));
    ASSERT_NE(dialog->getChart(), nullptr);
    EXPECT_FALSE(dialog->getChart()->isEmpty());

    zo::set<keys::CurrentLanguage>(Language::Vietnamese);
    // Builds the lines straight from the stored record, so the Vietnamese text is checked without
    // opening another dialog.
    EXPECT_TRUE(hasLine(StatisticsDialog::figureLines(GameStatistics::load()), "Số ván: 3"));

    dialog->onCloseButtonPressed();
    settle();
    EXPECT_NE(top<StatisticsDialog>(), dialog);
}

TEST_F(StatisticsDialogTest, LongLinesStayClearOfTheChartInBothLanguages) {
    // Three-digit counts make the longest lines.
    for (std::uint64_t game = 1; game <= 150; ++game) {
        // Odd and even games get different endings, 75 of each, and the large loss and balance add
        // long amounts to the lines.
        ASSERT_TRUE(GameStatistics::recordGame(
            {game, game % 2 ? GameEnding::Freezing : GameEnding::Compensation, true, -1234567,
             100000000}));
    }
    for (Language language : {Language::Vietnamese, Language::English}) {
        zo::set<keys::CurrentLanguage>(language);
        StatisticsDialog* dialog = StatisticsDialog::openNode();
        ASSERT_NE(dialog, nullptr);
        LayoutDialog::showTopLevel(dialog);
        settle();
        stage::Node* figures = dialog->getFiguresArea();
        ASSERT_NE(figures, nullptr);
        // Each shown line has one child in the area, so the loop below measures all of them.
        ASSERT_EQ(figures->getChildren().size(), dialog->getShownLines().size());
        for (stage::Node* line : figures->getChildren()) {
            // The bounding box is in the coordinates of the figures area, so its right edge can be
            // compared with the area's width directly. The half unit allows for rounding.
            EXPECT_LE(line->getBoundingBox().getMaxX(), figures->getContentSize().width + 0.5f)
                << static_cast<stage::Label*>(line)->getString();
        }
        // Closed before the next language, so the two dialogs do not lie on top of each other.
        dialog->onCloseButtonPressed();
        settle();
    }
}

TEST(StatisticsChartLine, SpansTheBoxFromTheLowestToTheHighestAmount) {
    const stage::Size box(100, 50);
    // The points are spread evenly over the width, and the height is the amount's share of the
    // range: 20 lies halfway between 10 and 30, which gives 25 of 50.
    const auto points = StatisticsChart::linePoints({10, 30, 20}, box);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].x, 0);
    EXPECT_FLOAT_EQ(points[0].y, 0);
    EXPECT_FLOAT_EQ(points[1].x, 50);
    EXPECT_FLOAT_EQ(points[1].y, 50);
    EXPECT_FLOAT_EQ(points[2].x, 100);
    EXPECT_FLOAT_EQ(points[2].y, 25);

    // Equal amounts have no range to divide by, so the line runs at half the height.
    const auto level = StatisticsChart::linePoints({7, 7}, box);
    EXPECT_FLOAT_EQ(level[1].y, 25);
    // A single amount has no spacing to its neighbour and is placed in the middle of the width.
    const auto single = StatisticsChart::linePoints({7}, box);
    EXPECT_FLOAT_EQ(single[0].x, 50);
    EXPECT_TRUE(StatisticsChart::linePoints({}, box).empty());

    // Amounts at both ends of the range do not overflow the span.
    const auto extreme = StatisticsChart::linePoints(
        {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()}, box);
    // The difference between these two amounts does not fit into a long long, yet the points must
    // still land on the bottom and the top edge.
    EXPECT_FLOAT_EQ(extreme[0].y, 0);
    EXPECT_FLOAT_EQ(extreme[1].y, 50);
}

} // namespace
} // namespace drel
