#pragma once

#include "platform/desktop/AdsTexts.hpp"
#include "platform/desktop/CommandLine.hpp"
#include "platform/desktop/InputMapper.hpp"
#include "platform/desktop/ScreenFacts.hpp"
#include "platform/desktop/WindowGeometry.hpp"
#include "platform/stage/FrameTimes.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace stage {
class DirectoryLock;
}

struct SDL_Window;
union SDL_Event;

namespace desktop {

class GlRenderer;
class StageAdsPresenter;
class SdlAudioEngine;

/// The desktop shell: the SDL window with its OpenGL context, the frame loop, input, the
/// background/foreground switch, the desktop services and plugins, and screenshots.
class DesktopShell {
  public:
    explicit DesktopShell(DesktopOptions options);
    ~DesktopShell();

    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    /// Opens the window, installs the services, launches the application delegate already set on
    /// stage::Application and runs until the app ends. Returns the process exit status.
    int run();
    /// The player's language for the texts the shell draws itself (the ads and bonus breaks).
    void setLanguageSource(LanguageSource source) { language_ = std::move(source); }

    /// Runs `hook` once, when the first frame is on screen and every picture asked for until then
    /// is uploaded: what the start-up must not pay for (a larger heap) begins there.
    void setStartupFinishedHook(std::function<void()> hook) { startupFinished_ = std::move(hook); }

    /// The resources folder: --resources, else PREFIX/share/drel of an installed binary
    /// (PREFIX/games/drel), else bin/../resources beside the executable in the build, else the
    /// folder the build wrote.
    static std::string resolveResourceRoot(const std::string& given);
    /// The data folder, created when missing and ending in '/'; empty when it cannot be made,
    /// with the reason in `why` when given.
    static std::string resolveDataDir(const std::string& given, std::string* why = nullptr);
    /// The window's icon: the installed one beside the resources (PREFIX/share/icons), else the
    /// one the build wrote; empty when neither is there.
    static std::string findWindowIcon(const std::string& resourceRoot);
    /// The app configuration text: `chosenFile` (--config, or DREL_CONFIG) when given, else
    /// configs/app.json of the resources.
    static std::string readAppConfig(const std::string& resourceRoot,
                                     const std::string& chosenFile);

  private:
    bool openWindow();
    void setWindowIcon();
    void installServices();
    void closeWindow();
    /// False for an event that means nothing to the game (a hover, a window move): a sleeping
    /// loop sleeps on.
    bool handleEvent(const SDL_Event& event);
    void toggleFullscreen();
    /// The window as it was left, unless the command line says otherwise or a screenshot is due.
    void applyRememberedGeometry(std::uint32_t& flags, int& x, int& y);
    void noteWindowedGeometry();
    void rememberGeometry();
    void enterBackground();
    void enterForeground();
    void loseFocus();
    void cancelTouch();
    void updateFrameSize();
    /// Tells the renderer the largest drawable a window can have here, so that pictures keep
    /// no more detail than it could show.
    void setLargestFrame();
    /// One turn of the director's loop; true when it drew a frame (and the window was swapped).
    bool runFrame(float dt);
    bool saveScreenshot();
    void writeStartupReport() const;
    void writeFrameReport() const;
    ScreenFacts measureScreen() const;
    /// Sleeps on the event queue (handling the event that wakes it) until the next frame is due:
    /// a frame interval after the last one while something moves, else the next timer. Returns
    /// the seconds slept.
    double waitForWork(std::uint64_t lastFrameStart);
    void checkStartupFinished();
    /// One running instance per data directory: false (with the reason on stderr) when another
    /// holds it.
    bool lockDataDir(const std::string& dataDir);
    /// Writes what the app still holds back; false (with a line on stderr) when it failed.
    bool saveData();

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlRenderer* renderer_ = nullptr;  // owned by the director
    SdlAudioEngine* audio_ = nullptr; // owned by the audio engine slot
    /// Shared with the plugins, which may outlive the shell: the last known window.
    std::shared_ptr<ScreenFacts> screen_ = std::make_shared<ScreenFacts>();
    std::shared_ptr<StageAdsPresenter> presenter_;
    bool quit_ = false;
    bool background_ = false;
    /// The event type that wakes the loop when another thread posts work for the main thread.
    std::uint32_t wakeUpEvent_ = 0;
    InputMapper input_;
    bool screenshotTaken_ = false;
    int exitStatus_ = 0;
    double elapsed_ = 0.0;
    std::function<void()> startupFinished_;
    /// The main thread's work of each frame once the start-up is over (update, drawing, swap; not
    /// the wait for the next frame), for --frame-report.
    stage::FrameTimes frameMs_;
    /// The part of it spent in the director's loop (the game's update and the drawing calls),
    /// apart from handing the picture to the window system.
    stage::FrameTimes loopMs_;
    bool countFrames_ = false;
    std::unique_ptr<stage::DirectoryLock> dataDirLock_;
    std::string dataDir_;
    LanguageSource language_;
    /// The last size and position in a window (not fullscreen), kept across starts.
    WindowGeometry geometry_;
};

} // namespace desktop
