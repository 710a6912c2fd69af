#pragma once

#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/Navigation.hpp"

#include <memory>

namespace drel {

/// "Leave the game?": yes writes what is still unsaved and ends the app; no and the back key
/// close the question.
class ExitDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "ExitDialog";
    static constexpr const char* kLayout = "common/ExitDialog";

    STAGE_CREATE_FUNC(ExitDialog)
    /// Quitting goes through `navigation`; without one, straight to the platform's exit.
    static ExitDialog* openNode(std::shared_ptr<Navigation> navigation = nullptr);
    bool init() override;

    void onYesButtonPressed();
    void onNoButtonPressed();
    void onBackButtonPressed() override;

  private:
    stage::Node* backgroundSprite_ = nullptr;
    stage::Node* adsSpace_ = nullptr;
    stage::Node* reservedForAds_ = nullptr;
    std::shared_ptr<Navigation> navigation_;
    bool leaving_ = false;
};

} // namespace drel
