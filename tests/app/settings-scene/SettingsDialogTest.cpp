/*
 * Presses the buttons of the settings dialog and compares the stored preference with the label or
 * icon shown for it. The dialog is opened through the fixture, which settles it first, so the
 * handlers are called on a finished screen. The sound button is tested on its own in the lobby
 * scene, without the dialog.
 */
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "Classes/common/SoundButton.hpp"
#include "tests/app/settings-scene/SettingsFixture.hpp"

#include <gtest/gtest.h>

#include <set>

namespace drel {
namespace {

class SettingsDialogTest : public testing::SettingsFixture {};

TEST_F(SettingsDialogTest, DifficultyCyclesFromOneToFiveAndBack) {
    SettingsDialog* dialog = openSettings();
    EXPECT_EQ(zo::get<keys::Difficulty>(), 1u);
    // The first press leaves the starting level 1, so the list begins at 2 and the fifth press
    // wraps from 5 to 1. Level 0 is not part of the cycle.
    const std::vector<unsigned> expected = {2, 3, 4, 5, 1};
    for (unsigned level : expected) {
        dialog->onChangeDifficultyButtonPressed();
        EXPECT_EQ(zo::get<keys::Difficulty>(), level);
        EXPECT_EQ(dialog->getDifficultyButton()->getKey(), "difficulty_" + std::to_string(level));
    }
}

// Every stored difficulty reads under a name of its own, in both languages: a stored 0 (the
// lowest level, reached only from a file) is not another "Easy".
TEST_F(SettingsDialogTest, EachStoredDifficultyHasItsOwnName) {
    const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    for (Language language : {Language::Vietnamese, Language::English}) {
        std::set<std::string> names;
        // Levels 0 to 5 are six names. The set drops duplicates, so two levels sharing a name
        // would leave fewer than 6.
        for (unsigned level = 0; level <= 5; ++level) {
            const std::string key = "difficulty_" + std::to_string(level);
            // Fatal, so that no text is asked for under a key the language lacks.
            ASSERT_TRUE(texts.hasText(language, key)) << key;
            names.insert(texts.getText(language, key));
        }
        EXPECT_EQ(names.size(), 6u) << LanguageSwitcher::codeOf(language);
    }
    // Stored before the dialog is opened, because no button press leads to 0; the label has to
    // come from the stored value.
    zo::set<keys::Difficulty>(0u);
    SettingsDialog* dialog = openSettings();
    EXPECT_EQ(dialog->getDifficultyButton()->getTitleText(), "Mới chơi");
}

TEST_F(SettingsDialogTest, ShowTableTogglesTheStoredSettingAndItsLabel) {
    SettingsDialog* dialog = openSettings();
    EXPECT_EQ(dialog->getShowTableButton()->getTitleText(), "Bật");
    dialog->onShowTableButtonPressed();
    EXPECT_FALSE(zo::get<keys::ShowTable>());
    EXPECT_EQ(dialog->getShowTableButton()->getTitleText(), "Tắt");
    // The button may be hidden itself or through its parent, and either is enough for it not to be
    // seen.
    EXPECT_FALSE(dialog->getShowRemainingCardsButton()->isVisible() &&
                 dialog->getShowRemainingCardsButton()->getParent()->isVisible());
}

TEST_F(SettingsDialogTest, TheLanguageButtonRelabelsTheLiveScreenAndIsKept) {
    SettingsDialog* dialog = openSettings();
    EXPECT_EQ(dialog->getDifficultyButton()->getTitleText(), "Dễ");
    dialog->onLanguageButtonPressed();
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::English);
    EXPECT_EQ(dialog->getDifficultyButton()->getTitleText(), "Easy");
    EXPECT_EQ(dialog->getLanguageButton()->getTitleText(), "English");
    // The preferences are read again from their store, so a language held only by the open screen
    // would be lost here.
    Preferences::getInstance().reload();
    EXPECT_EQ(LanguageSwitcher::getInstance().getCurrentLanguage(), Language::English);
    // There are two languages in this cycle, so the second press returns to Vietnamese.
    dialog->onLanguageButtonPressed();
    EXPECT_EQ(dialog->getDifficultyButton()->getTitleText(), "Dễ");
}

TEST_F(SettingsDialogTest, TheBackKeyClosesIt) {
    openSettings();
    pressBack();
    // Closing takes some frames; the level is read once they have passed.
    settle();
    EXPECT_EQ(dialogLevel(), 0u);
}

TEST_F(SettingsDialogTest, TheSoundButtonSwitchesMusicAndEffectsTogether) {
    SoundButton* button = SoundButton::create();
    scene->addChild(button);
    EXPECT_EQ(button->getIconFrame(), SoundButton::kOnFrame);
    // One press has to write two separate keys. Checking both catches a press that switches music
    // and leaves the effects on, or the reverse.
    button->onPressed();
    EXPECT_FALSE(zo::get<keys::SoundEffectEnabled>());
    EXPECT_FALSE(zo::get<keys::BackgroundMusicEnabled>());
    EXPECT_EQ(button->getIconFrame(), SoundButton::kOffFrame);
    button->onPressed();
    EXPECT_TRUE(zo::get<keys::SoundEffectEnabled>());
    EXPECT_TRUE(zo::get<keys::BackgroundMusicEnabled>());
    EXPECT_EQ(button->getIconFrame(), SoundButton::kOnFrame);
}

} // namespace
} // namespace drel
