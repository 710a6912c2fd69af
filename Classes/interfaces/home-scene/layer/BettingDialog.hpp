#pragma once

#include "Classes/common/Navigation.hpp"

#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/MultilingualLabel.hpp"
#include "libraries/zo-library/Classes/ui/ButtonEx.hpp"
#include "platform/stage/ui/Text.hpp"

#include <array>
#include <vector>

#include <memory>

namespace drel {

/// The choice of a bet among twelve levels. Levels the player cannot cover are greyed out; the
/// chosen one carries the spinning indicator and a glint. Play opens a new table, or, opened
/// from the table, closes and lets the table go on: the game in progress keeps the stake it was
/// dealt at, and the bet chosen applies from the next game (the title says so).
class BettingDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "BettingDialog";
    static constexpr const char* kLayout = "common/BettingDialog";
    static constexpr std::size_t kLevelCount = 12;
    /// The name of the glint holder on the chosen button.
    static constexpr const char* kEffectName = "yellow-button.png";
    static constexpr float kGlintSeconds = 0.5f;
    static constexpr float kGlintPause = 0.5f;
    static constexpr float kGlintStagger = 0.1f;
    static constexpr std::uint8_t kGlintOpacity = 120;
    static constexpr const char* kTitleKey = "betting_title";
    static constexpr const char* kNextGameTitleKey = "betting_title_next_game";

    STAGE_CREATE_FUNC(BettingDialog)
    /// From the lobby its play button opens the table through `navigation`; from the table (or
    /// without a navigation) it only closes, and the next game plays at the chosen bet.
    static BettingDialog* openNode(std::shared_ptr<Navigation> navigation, bool fromTable);
    bool init() override;
    void onEnter() override;

    void select(int level);
    void onLevelButtonPressed(int level);
    void onPlayButtonPressed();
    void addIndicatorEffect(stage::Node* button);
    void addIndicator(stage::Node* node);
    /// The outline of a glossy button's visible body in its own space (the glint's stencil).
    static std::vector<stage::Vec2> roundedBody(const stage::Size& size);

    bool isFromTable() const { return fromTable_; }
    /// The highest level the money covers, -1 for none.
    int getHighestAffordable() const { return highestAffordable_; }
    zo::ButtonEx* getLevelButton(int level) const { return buttons_.at(std::size_t(level)); }
    stage::ui::Text* getLevelLabel(int level) const { return labels_.at(std::size_t(level)); }
    stage::Node* getLevelNode(int level) const { return nodes_.at(std::size_t(level)); }
    stage::Node* getIndicator() const { return indicator_; }
    zo::ButtonEx* getPlayButton() const { return playButton_; }
    stage::ui::Text* getMoneyLabel() const { return moneyLabel_; }
    MultilingualLabel* getTitleLabel() const { return titleLabel_; }

    static const stage::Color4B kAffordableColour;
    static const stage::Color4B kUnaffordableColour;

  private:
    void refreshLevels();
    static void tintGrey(stage::Node* node);

    std::array<zo::ButtonEx*, kLevelCount> buttons_{};
    std::array<stage::ui::Text*, kLevelCount> labels_{};
    std::array<stage::Node*, kLevelCount> nodes_{};
    stage::Node* indicator_ = nullptr;
    stage::ui::Text* moneyLabel_ = nullptr;
    MultilingualLabel* titleLabel_ = nullptr;
    zo::ButtonEx* playButton_ = nullptr;
    int highestAffordable_ = -1;
    std::shared_ptr<Navigation> navigation_;
    bool fromTable_ = false;
    bool pressed_ = false;
};

} // namespace drel
