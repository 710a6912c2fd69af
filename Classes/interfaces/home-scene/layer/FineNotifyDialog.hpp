#pragma once

#include "Classes/common/LayoutDialog.hpp"
#include "platform/stage/ui/Text.hpp"

#include <functional>

namespace drel {

/// A notice about a fine with two ways out: close (runs the action, if any) or continue.
class FineNotifyDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "FineNotifyDialog";
    static constexpr const char* kLayout = "common/FineNotifyDialog";
    using Loader = stage::CustomNodeLoader<FineNotifyDialog, stage::ui::WidgetLoader>;

    STAGE_CREATE_FUNC(FineNotifyDialog)
    static FineNotifyDialog* openNode();
    bool init() override;

    void setText(const std::string& text);
    void setActionCallback(std::function<void()> callback) { action_ = std::move(callback); }
    void onCloseButtonPressed();
    void onContinueButtonPressed();
    stage::ui::Text* getDescription() const { return description_; }

  private:
    stage::ui::Text* description_ = nullptr;
    std::function<void()> action_;
};

} // namespace drel
