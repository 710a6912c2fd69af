#pragma once

#include "Classes/common/AppContext.hpp"
#include "platform/stage/ApplicationDelegate.hpp"

#include <memory>

namespace drel {

/// The app: runs the shared start (AppBootstrap) once the shell has a window, then the game's
/// own steps, and opens the first scene (the launch scene, or the table when the command line
/// asked for it).
class GameApp : public stage::ApplicationDelegate {
  public:
    /// The app of the command line's options: every scene it opens is given one context made
    /// from them, with the app's navigation.
    explicit GameApp(LaunchOptions options = {});

    /// 8 bits per colour channel (the desktop keeps them), no alpha, 24-bit depth, 8-bit stencil.
    stage::GLContextAttrs initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// Writes every change the save file still holds back (before the process ends).
    static void flushSaveFile();

  private:
    void openFirstScene();

    std::shared_ptr<AppContext> context_;
};

} // namespace drel
