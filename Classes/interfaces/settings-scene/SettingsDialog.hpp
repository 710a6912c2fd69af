#pragma once

#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/MultilingualButton.hpp"

namespace drel {

/// The player's settings: the table picture, the computer players' difficulty (1 to 5), the
/// language, the table's speed and the card faces; every label changes language at once.
class SettingsDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "SettingsDialog";
    static constexpr const char* kLayout = "settings-dialog/SettingsDialog";
    static constexpr unsigned kMaxDifficulty = 5;
    /// Big, classic and four-colour faces.
    static constexpr unsigned kCardFaceStyles = 3;

    STAGE_CREATE_FUNC(SettingsDialog)
    /// The dialog, ready to show (null when its layout cannot be read).
    static SettingsDialog* openNode();
    bool init() override;
    void onEnter() override;

    void updateShowTableButton();
    void updateShowTableButton(bool shown);
    void updateChangeDifficultyButton();
    void updateChangeDifficultyButton(unsigned level);
    void updateShowRemainingCardsButton(bool shown);
    void updateLanguageButton();
    void updateSpeedButton();
    void updateCardFaceButton();
    void updateCoachButton();

    void onShowRemainingCardsButtonPressed();
    void onShowTableButtonPressed();
    void onChangeDifficultyButtonPressed();
    void onLanguageButtonPressed();
    /// Normal, fast, instant, round again.
    void onSpeedButtonPressed();
    /// Big, classic, four colours, round again; every card on the table follows at once.
    void onCardFaceButtonPressed();
    /// The coach at the table, on or off; a table open behind the dialog follows at its next
    /// prompt.
    void onCoachButtonPressed();
    MultilingualButton* getCoachButton() const { return coachButton_; }

    MultilingualButton* getShowTableButton() const { return showTableButton_; }
    MultilingualButton* getDifficultyButton() const { return changeDifficultyButton_; }
    MultilingualButton* getLanguageButton() const { return languageButton_; }
    MultilingualButton* getShowRemainingCardsButton() const { return showRemainingCardsButton_; }
    MultilingualButton* getSpeedButton() const { return speedButton_; }
    MultilingualButton* getCardFaceButton() const { return cardFaceButton_; }

  protected:
    void onLoaded() override;

  private:
    MultilingualButton* showRemainingCardsButton_ = nullptr;
    MultilingualButton* showTableButton_ = nullptr;
    MultilingualButton* changeDifficultyButton_ = nullptr;
    MultilingualButton* languageButton_ = nullptr;
    MultilingualButton* speedButton_ = nullptr;
    MultilingualButton* cardFaceButton_ = nullptr;
    MultilingualButton* coachButton_ = nullptr;
    stage::Node* nodeDifficulty_ = nullptr;
    stage::Node* nodeRemainingCards_ = nullptr;
};

} // namespace drel
