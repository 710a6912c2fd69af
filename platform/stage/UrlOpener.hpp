#pragma once

#include <string>

namespace stage {

/// Opens a link in the system's browser or store; the desktop shell supplies the real one.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    /// True when the link was handed on to something that opens it.
    virtual bool openURL(const std::string& url) = 0;
};

} // namespace stage
