#pragma once

#include <string>

namespace stage {

/// The system's clipboard for text; the desktop shell supplies the real one.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    /// True when the system took the text.
    virtual bool setText(const std::string& text) = 0;
};

} // namespace stage
