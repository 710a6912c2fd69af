#pragma once

#include "Classes/common/LayoutDialog.hpp"

#include <functional>

namespace drel {

/// "Leave the game?": yes writes what is still unsaved and ends the app; no and the back key
/// close the question.
class ExitDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "ExitDialog";
    static constexpr const char* kLayout = "common/ExitDialog";
    using ExitHandler = std::function<void()>;

    STAGE_CREATE_FUNC(ExitDialog)
    static ExitDialog* openNode();
    bool init() override;

    void onYesButtonPressed();
    void onNoButtonPressed();
    void onBackButtonPressed() override;

    /// What quitting does after the save is written (the platform's exit by default; tests
    /// replace it).
    static void setExitHandler(ExitHandler handler);

  private:
    stage::Node* backgroundSprite_ = nullptr;
    stage::Node* adsSpace_ = nullptr;
    stage::Node* reservedForAds_ = nullptr;
    bool leaving_ = false;
};

} // namespace drel
