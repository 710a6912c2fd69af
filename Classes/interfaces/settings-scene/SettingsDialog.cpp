#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"

#include "Classes/common/LanguageSwitcher.hpp"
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
    bindMember("showRemainingCardsButton", showRemainingCardsButton_);
    bindMember("showTableButton", showTableButton_);
    bindMember("changeDifficultyButton", changeDifficultyButton_);
    bindMember("languageButton", languageButton_);
    bindMember("nodeDifficulty", nodeDifficulty_);
    bindMember("nodeRemainingCards", nodeRemainingCards_);
    bindSelector("onShowRemainingCardsButtonPressed",
                 [this] { onShowRemainingCardsButtonPressed(); });
    bindSelector("onShowTableButtonPressed", [this] { onShowTableButtonPressed(); });
    bindSelector("onChangeDifficultyButtonPressed", [this] { onChangeDifficultyButtonPressed(); });
    bindSelector("onLanguageButtonPressed", [this] { onLanguageButtonPressed(); });
    bindSelector("onBackButtonPressed", [this] { onBackButtonPressed(); });
    return true;
}

void SettingsDialog::onLoaded() {
    // Nothing in the game reads a remaining-cards setting: its row stays hidden, not dead.
    if (nodeRemainingCards_) {
        nodeRemainingCards_->setVisible(false);
    } else if (showRemainingCardsButton_) {
        showRemainingCardsButton_->setVisible(false);
    }
    updateShowTableButton();
    updateChangeDifficultyButton();
    updateLanguageButton();
}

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
    zo::getAndSet<keys::Difficulty>([](unsigned& level) {
        // A damaged setting (0 or above the range) starts the cycle again.
        level = (level >= kMaxDifficulty || level == 0) ? 1 : level + 1;
    });
    updateChangeDifficultyButton();
}

void SettingsDialog::onLanguageButtonPressed() {
    playClickSound();
    LanguageSwitcher& switcher = LanguageSwitcher::getInstance();
    switcher.changeLanguage(switcher.getCurrentLanguage() == Language::Vietnamese
                                ? Language::English
                                : Language::Vietnamese);
}

} // namespace drel
