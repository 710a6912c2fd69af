#pragma once

#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "platform/stage/Node.hpp"
#include "platform/stage/RefPtr.hpp"

namespace zo::dialog {

enum class CommandType { Push = 0, Pop = 1 };

/// A queued request to show or hide a dialog at a stack level. It keeps the dialog and its
/// container alive while it waits.
struct Command {
    CommandType type = CommandType::Push;
    stage::RefPtr<Dialog> dialog;
    unsigned level = 0;
    stage::RefPtr<stage::Node> container;
};

} // namespace zo::dialog
