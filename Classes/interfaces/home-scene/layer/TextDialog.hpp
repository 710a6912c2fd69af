/*
 * Declares a one-button message dialog whose text, button title and close action are set after
 * opening.
 */
#pragma once

#include "Classes/common/LayoutDialog.hpp"
#include "platform/stage/ui/Text.hpp"

#include <functional>

namespace drel {

/// A short message with one close button, whose title can be changed.
class TextDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "TextDialog";
    static constexpr const char* kLayout = "common/TextDialog";
    using Loader = stage::CustomNodeLoader<TextDialog, stage::ui::WidgetLoader>;

    STAGE_CREATE_FUNC(TextDialog)
    static TextDialog* openNode();
    bool init() override;

    void setText(const std::string& text);
    void setActionText(const std::string& text);
    void setActionCallback(std::function<void()> callback) { action_ = std::move(callback); }
    void onCloseButtonPressed();
    stage::ui::Text* getDescription() const { return description_; }

  private:
    // Both labels come from the layout by member name; while one is null, its setter does nothing.
    stage::ui::Text* description_ = nullptr;
    stage::ui::Text* txtAction_ = nullptr;
    // Empty until set, and a later setActionCallback replaces it, so one action at most runs on
    // close.
    std::function<void()> action_;
};

} // namespace drel
