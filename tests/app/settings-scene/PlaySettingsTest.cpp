/*
 * Presses the speed and card face buttons of the settings dialog and the leaderboard button of the
 * home scene, then checks the stored preferences, the table's pace, the labels and the dialog on
 * top. The starting values matter, because the expected sequences begin one step after them.
 */
#include "Classes/common/StatisticsDialog.hpp"
#include "Classes/common/TablePace.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "tests/app/settings-scene/SettingsFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

class PlaySettingsTest : public testing::SettingsFixture {};

TEST_F(PlaySettingsTest, SpeedAndCardFacesGoRoundTheirChoicesAndAreKept) {
    SettingsDialog* dialog = openSettings();
    ASSERT_NE(dialog->getSpeedButton(), nullptr);
    ASSERT_NE(dialog->getCardFaceButton(), nullptr);
    EXPECT_EQ(dialog->getSpeedButton()->getTitleText(), "Thường");
    EXPECT_EQ(dialog->getCardFaceButton()->getTitleText(), "Lớn");

    // The dialog opens at Normal, so the list starts with its successor and the third press comes
    // back to Normal.
    const std::vector<TableSpeed> speeds = {TableSpeed::Fast, TableSpeed::Instant,
                                            TableSpeed::Normal};
    for (TableSpeed speed : speeds) {
        dialog->onSpeedButtonPressed();
        EXPECT_EQ(TablePace::current(), speed);
        EXPECT_EQ(dialog->getSpeedButton()->getKey(),
                  "speed_" + std::to_string(static_cast<unsigned>(speed)));
    }
    // A fourth press moves from Normal to Fast again. The draw duration below belongs to that
    // speed, and so does the "Fast" label at the end.
    dialog->onSpeedButtonPressed();
    EXPECT_FLOAT_EQ(zo::get<keys::DrawDuration>(), 0.15f);

    // The dialog cycles through its own count of styles, which has to match the number of fronts
    // the cards can draw.
    EXPECT_EQ(SettingsDialog::kCardFaceStyles, CardSprite::kFrontStyleCount);
    // Starting from 0, five presses wrap once after 2 and stop at style 2, whose label is checked
    // next.
    for (unsigned style : {1u, 2u, 0u, 1u, 2u}) {
        dialog->onCardFaceButtonPressed();
        EXPECT_EQ(zo::get<keys::CardFaceStyle>(), style);
    }
    EXPECT_EQ(dialog->getCardFaceButton()->getTitleText(), "Bốn màu");
    // The dialog stays open across the change, so the buttons must relabel themselves in place.
    zo::set<keys::CurrentLanguage>(Language::English);
    LanguageSwitcher::getInstance().changeLanguage(Language::English);
    EXPECT_EQ(dialog->getCardFaceButton()->getTitleText(), "Four colours");
    EXPECT_EQ(dialog->getSpeedButton()->getTitleText(), "Fast");
}

TEST_F(PlaySettingsTest, TheLeaderboardButtonOpensTheStatistics) {
    HomeScene* scene = openHome();
    settle();
    // Dialogs already open on the home scene are closed one by one. Settling after each hide lets
    // it finish before the top is asked for again.
    while (topDialog() != nullptr) {
        topDialog()->hide();
        settle();
    }
    scene->onButtonLeaderboardPressed();
    settle();
    ASSERT_NE(top<StatisticsDialog>(), nullptr);
    EXPECT_FALSE(top<StatisticsDialog>()->getShownLines().empty());
    pressBack();
    settle();
    EXPECT_EQ(top<StatisticsDialog>(), nullptr);
}

} // namespace
} // namespace drel
