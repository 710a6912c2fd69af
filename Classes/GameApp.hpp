#pragma once

#include "Classes/common/AppContext.hpp"
#include "platform/stage/ApplicationDelegate.hpp"

#include <memory>
#include <string>

namespace drel {

/// The app: runs the launch steps once the shell has a window, then opens the first scene
/// (the launch scene, or the table when the command line asked for it).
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
    /// The sprite sheets "pack-0", "pack-1", ... up to the first that is missing; their count.
    static int loadSpriteSheets();
    /// The stored language, chosen first: the command line's, else on a first start the system
    /// locale's ("vi..." gives Vietnamese, anything else English).
    static void chooseLanguage(const std::string& requested, const std::string& systemLocale);

    /// Design resolution, content scale and the resource search paths of the package.
    static void configureResources();

  private:
    void registerServices();
    void openFirstScene();

    std::shared_ptr<AppContext> context_;
};

} // namespace drel
