#pragma once

#include "Classes/LaunchOptions.hpp"
#include "platform/stage/ApplicationDelegate.hpp"

namespace drel {

/// The application delegate that opens the showcase scene: the game's resource setup (design
/// size, search paths, sprite sheets) without the game's data and services.
class ShowcaseApp : public stage::ApplicationDelegate {
  public:
    /// The showcase page and the ad the command line asked for.
    explicit ShowcaseApp(LaunchOptions options = {}) : options_(std::move(options)) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    LaunchOptions options_;
};

} // namespace drel
