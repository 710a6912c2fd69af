#pragma once

#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/MultilingualLabel.hpp"
#include "libraries/zo-library/Classes/ui/ButtonEx.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace drel {

/// A message in the current language with one or two buttons (left first, then right).
class InfoDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "InfoDialog";
    static constexpr const char* kLayout = "common/InfoDialog";
    static constexpr std::size_t kMaxButtons = 2;
    using Callback = std::function<void()>;

    STAGE_CREATE_FUNC(InfoDialog)
    static InfoDialog* openNode();
    bool init() override;

    void setContent(const std::string& key);
    void setContent(const std::string& key, const std::vector<std::string>& arguments);
    /// The next button gets the label key and the callback; a third one is refused.
    void addButton(const std::string& key, Callback callback);
    /// A button that hides the dialog.
    void addButton(const std::string& key);
    void onButtonPressed(std::size_t index);
    /// The button Enter presses (0 left, the first added, by default): the safe one where the
    /// other would spend chips or a game.
    void setMainButton(std::size_t index) { mainButton_ = index; }
    stage::ui::Widget* getMainButton() const override;

    std::size_t getButtonCount() const { return buttonCount_; }
    MultilingualLabel* getDescription() const { return descriptionLabel_; }
    zo::ButtonEx* getButton(std::size_t index) const { return buttons_.at(index); }
    MultilingualLabel* getButtonLabel(std::size_t index) const { return labels_.at(index); }

  protected:
    void onLoaded() override;

  private:
    void arrangeButtons();

    MultilingualLabel* descriptionLabel_ = nullptr;
    std::array<zo::ButtonEx*, kMaxButtons> buttons_{};
    std::array<MultilingualLabel*, kMaxButtons> labels_{};
    std::array<Callback, kMaxButtons> callbacks_{};
    std::array<float, kMaxButtons> buttonX_{};
    std::size_t buttonCount_ = 0;
    std::size_t mainButton_ = 0;
};

} // namespace drel
