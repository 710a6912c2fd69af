#pragma once

#include "platform/stage/ApplicationDelegate.hpp"

namespace drel {

/// The application delegate that opens the showcase scene: the game's resource setup (design
/// size, search paths, sprite sheets) without the game's data and services.
class ShowcaseApp : public stage::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace drel
