#pragma once

#include "platform/stage/UrlOpener.hpp"

#include <functional>
#include <string>
#include <vector>

namespace desktop {

/// Opens web links in the user's browser through xdg-open. Only http and https links are
/// opened; the link is one argument of an argument vector, never seen by a shell.
class XdgUrlOpener : public stage::UrlOpener {
  public:
    /// Starts a program from an argument vector; answers whether it could be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    XdgUrlOpener();
    explicit XdgUrlOpener(Spawner spawner);

    /// False (with a log line) for links that are not plain http(s) or when xdg-open cannot start.
    bool openURL(const std::string& url) override;

    static bool isOpenableUrl(const std::string& url);

    /// posix_spawnp of argv[0] found on PATH; the child is reaped in the background.
    static bool spawnDetached(const std::vector<std::string>& argv);

  private:
    Spawner spawner_;
};

} // namespace desktop
