#pragma once

#include "Classes/common/LayoutDialog.hpp"

namespace drel {

/// Asks for a rating: rate now, remind later or no thanks. The back key only closes it.
class AppRateDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "AppRateDialog";
    static constexpr const char* kLayout = "common/AppRateDialog";

    STAGE_CREATE_FUNC(AppRateDialog)
    static AppRateDialog* openNode();
    static void openTopLevel();
    bool init() override;
    void show(unsigned level);

    void onRateButtonPressed();
    void onRemindButtonPressed();
    void onDeclineButtonPressed();

  private:
    bool answered_ = false;
};

} // namespace drel
