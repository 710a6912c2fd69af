#pragma once

#include "platform/stage/Clipboard.hpp"

namespace desktop {

/// The desktop's clipboard through SDL: text copied stays there after the game ends as long as
/// the system's clipboard keeps it.
class SdlClipboard : public stage::Clipboard {
  public:
    /// False (with a log line) when SDL has no video subsystem or refuses the text.
    bool setText(const std::string& text) override;
};

} // namespace desktop
