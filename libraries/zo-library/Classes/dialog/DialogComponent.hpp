#pragma once

#include "platform/stage/Component.hpp"

#include <functional>

namespace zo::dialog {

class Dialog;

/// Carried by a node that must not simply be paused while a dialog covers it: the node keeps
/// running and the callbacks (either may be unset) decide what happens instead.
class DialogComponent : public stage::Component {
  public:
    static constexpr const char* DefaultName = "___zo_library_dialog_component_";
    using Callback = std::function<void(Dialog*)>;

    static DialogComponent* create(Callback pauseCallback = {}, Callback resumeCallback = {});

    void setPauseCallback(Callback callback) { pauseCallback_ = std::move(callback); }
    void setResumeCallback(Callback callback) { resumeCallback_ = std::move(callback); }
    /// Called by the dialog manager in place of pausing or resuming the owner.
    void pause(Dialog* dialog);
    void resume(Dialog* dialog);

  private:
    DialogComponent() = default;

    Callback pauseCallback_;
    Callback resumeCallback_;
};

} // namespace zo::dialog
