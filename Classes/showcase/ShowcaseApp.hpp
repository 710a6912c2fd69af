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

    /// The design size, content scale and search paths every scene of the app expects.
    static void configureResources();
    /// Adds "pack-0.plist", "pack-1.plist", ... until the first missing one; answers how many.
    static int loadSpriteSheets();
};

} // namespace drel
