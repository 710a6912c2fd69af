#pragma once

#include "platform/stage/ApplicationDelegate.hpp"

namespace drel {

/// The app: runs the launch steps once the shell has a window, then opens the first scene
/// (the launch scene, or the table when the command line asked for it).
class GameApp : public stage::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    void configureResources();
    int loadSpriteSheets();
    void openFirstScene();
};

} // namespace drel
