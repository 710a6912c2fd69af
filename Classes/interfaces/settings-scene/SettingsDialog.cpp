/*
 * Connects the buttons of the settings layout to stored settings and keeps their labels in step
 * with them. init registers the names the layout refers to, and onLoaded then fills in the labels.
 * Most presses follow one path: play the click, change the stored value, then let the matching
 * update method read it back and choose a language key. The store is therefore the only state; the
 * dialog itself holds just pointers to its buttons and nodes.
 */
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"

#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/TablePace.hpp"
#include "Classes/components/DataKeys.hpp"

namespace drel {

SettingsDialog* SettingsDialog::openNode() {
    return readLayout<SettingsDialog>(kLayout);
}

bool SettingsDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    setScreenName("Settings dialog");
    // The pointers start as null and are filled by these names, which must match the layout's. The
    // update methods check their button first, so a layout may leave one out.
    bindMember("showRemainingCardsButton", showRemainingCardsButton_);
    bindMember("showTableButton", showTableButton_);
    bindMember("changeDifficultyButton", changeDifficultyButton_);
    bindMember("languageButton", languageButton_);
    bindMember("speedButton", speedButton_);
    bindMember("cardFaceButton", cardFaceButton_);
    bindMember("nodeDifficulty", nodeDifficulty_);
    bindMember("nodeRemainingCards", nodeRemainingCards_);
    bindMember("coachButton", coachButton_);
    bindSelector("onCoachButtonPressed", [this] { onCoachButtonPressed(); });
    bindSelector("onShowRemainingCardsButtonPressed",
                 [this] { onShowRemainingCardsButtonPressed(); });
    bindSelector("onShowTableButtonPressed", [this] { onShowTableButtonPressed(); });
    bindSelector("onChangeDifficultyButtonPressed", [this] { onChangeDifficultyButtonPressed(); });
    bindSelector("onLanguageButtonPressed", [this] { onLanguageButtonPressed(); });
    bindSelector("onSpeedButtonPressed", [this] { onSpeedButtonPressed(); });
    bindSelector("onCardFaceButtonPressed", [this] { onCardFaceButtonPressed(); });
    bindMainSelector("onBackButtonPressed", [this] { onBackButtonPressed(); });
    return true;
}

void SettingsDialog::onLoaded() {
    // Nothing in the game reads a remaining-cards setting: its row stays hidden, not dead.
    if (nodeRemainingCards_) {
        nodeRemainingCards_->setVisible(false);
    } else if (showRemainingCardsButton_) {
        // Without a node for the whole row, hiding the button alone has to do.
        showRemainingCardsButton_->setVisible(false);
    }
    updateShowTableButton();
    updateChangeDifficultyButton();
    updateLanguageButton();
    updateSpeedButton();
    updateCardFaceButton();
    updateCoachButton();
}

void SettingsDialog::updateCoachButton() {
    if (coachButton_) {
        coachButton_->setKey(zo::get<keys::CoachEnabled>() ? "option_on" : "option_off");
    }
}

void SettingsDialog::onCoachButtonPressed() {
    playClickSound();
    // Stored before the label is refreshed, because updateCoachButton reads the setting again.
    zo::set<keys::CoachEnabled>(!zo::get<keys::CoachEnabled>());
    updateCoachButton();
}

// Reads these two settings again at every entry; the other labels keep what onLoaded or their own
// press gave them.
void SettingsDialog::onEnter() {
    LayoutDialog::onEnter();
    updateShowTableButton();
    updateChangeDifficultyButton();
}

void SettingsDialog::updateShowTableButton() {
    updateShowTableButton(zo::get<keys::ShowTable>());
}

void SettingsDialog::updateShowTableButton(bool shown) {
    if (showTableButton_) {
        showTableButton_->setKey(shown ? "option_on" : "option_off");
    }
}

void SettingsDialog::updateChangeDifficultyButton() {
    updateChangeDifficultyButton(zo::get<keys::Difficulty>());
}

// The level becomes part of the key as it is: 3 gives difficulty_3.
void SettingsDialog::updateChangeDifficultyButton(unsigned level) {
    if (changeDifficultyButton_) {
        changeDifficultyButton_->setKey("difficulty_" + std::to_string(level));
    }
}

void SettingsDialog::updateShowRemainingCardsButton(bool shown) {
    if (showRemainingCardsButton_) {
        showRemainingCardsButton_->setKey(shown ? "option_on" : "option_off");
    }
}

void SettingsDialog::updateLanguageButton() {
    if (languageButton_) {
        // The key is the same in every language; its translation is what differs, so this label
        // needs no stored value.
        languageButton_->setKey("language_name");
    }
}

void SettingsDialog::onShowRemainingCardsButtonPressed() {
    playClickSound();
}

void SettingsDialog::onShowTableButtonPressed() {
    playClickSound();
    zo::getAndSet<keys::ShowTable>([](bool& shown) { shown = !shown; });
    updateShowTableButton();
}

void SettingsDialog::onChangeDifficultyButtonPressed() {
    playClickSound();
    // Steps through 1 to kMaxDifficulty: 4 gives 5, 5 gives 1, and a stored 9 also gives 1. The
    // range is tested before adding, so the largest unsigned value cannot wrap to 0.
    zo::getAndSet<keys::Difficulty>([](unsigned& level) {
        // A damaged setting (0 or above the range) starts the cycle again.
        level = (level >= kMaxDifficulty || level == 0) ? 1 : level + 1;
    });
    updateChangeDifficultyButton();
}

void SettingsDialog::updateSpeedButton() {
    if (speedButton_) {
        speedButton_->setKey("speed_" +
                             std::to_string(static_cast<unsigned>(TablePace::current())));
    }
}

void SettingsDialog::updateCardFaceButton() {
    if (cardFaceButton_) {
        // A stored style out of range is shown as style 0 and left unchanged in the store: 7 gives
        // card_face_0.
        const unsigned style = zo::get<keys::CardFaceStyle>();
        cardFaceButton_->setKey("card_face_" +
                                std::to_string(style < kCardFaceStyles ? style : 0u));
    }
}

void SettingsDialog::onSpeedButtonPressed() {
    playClickSound();
    // The remainder takes the last speed back to value 0, so the cast below gets a value under
    // kTableSpeedCount. This needs the speeds to be numbered from 0 without gaps.
    const unsigned next = (static_cast<unsigned>(TablePace::current()) + 1) % kTableSpeedCount;
    TablePace::set(static_cast<TableSpeed>(next));
    updateSpeedButton();
}

void SettingsDialog::onCardFaceButtonPressed() {
    playClickSound();
    // With three styles, 0 gives 1, 1 gives 2 and 2 gives 0; a stored 7 gives 0 too. The largest
    // unsigned value wraps in both the test and the sum, which again ends at 0.
    zo::getAndSet<keys::CardFaceStyle>([](unsigned& style) {
        // A damaged setting starts the round again.
        style = style + 1 < kCardFaceStyles ? style + 1 : 0;
    });
    updateCardFaceButton();
}

void SettingsDialog::onLanguageButtonPressed() {
    playClickSound();
    LanguageSwitcher& switcher = LanguageSwitcher::getInstance();
    // A switch between two languages: any current language other than Vietnamese leads to
    // Vietnamese.
    switcher.changeLanguage(switcher.getCurrentLanguage() == Language::Vietnamese
                                ? Language::English
                                : Language::Vietnamese);
}

} // namespace drel
