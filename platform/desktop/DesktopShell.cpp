/*
 * Runs the game on the desktop through SDL and OpenGL. run settles the resource and data folders,
 * locks the data folder, opens the window, installs the platform services, launches the app and
 * then loops over waiting, events and frames until something quits. The window, context, renderer
 * and audio pointers are state that the methods share, so the order matters: services need a
 * current context, and closeWindow releases what lives in the context before deleting it. Screen
 * facts are measured again after a resize and shared with the plugins. A screenshot run takes its
 * own path through the loop: fixed steps, no sleeping, no remembered geometry.
 */
#include "platform/desktop/DesktopShell.hpp"

#include "platform/desktop/DesktopAdsPlugin.hpp"
#include "platform/desktop/DesktopPlatformPlugin.hpp"
#include "platform/desktop/DisplayCheck.hpp"
#include "platform/desktop/GlRenderer.hpp"
#include "platform/desktop/InputMapper.hpp"
#include "platform/desktop/SdlAudioEngine.hpp"
#include "platform/desktop/SdlClipboard.hpp"
#include "platform/desktop/SdlFontRasterizer.hpp"
#include "platform/desktop/SdlImageLoader.hpp"
#include "platform/desktop/StageAdsPresenter.hpp"
#include "platform/desktop/XdgUrlOpener.hpp"
#include "platform/plugin-kit/PluginLog.hpp"
#include "platform/stage/Application.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/DirectoryLock.hpp"
#include "platform/stage/Event.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/FontRasterizer.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scheduler.hpp"
#include "platform/stage/StartupTimeline.hpp"
#include "platform/stage/TextureCache.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#ifndef DREL_RESOURCES_DIR
// A relative fallback like this one is looked up from the working directory; resolveResourceRoot
// comes to it last.
#define DREL_RESOURCES_DIR "resources"
#endif
#ifndef DREL_DESKTOP_DIR
#define DREL_DESKTOP_DIR "desktop"
#endif
#ifndef DREL_APP_ID
// Names the window class as well as the icon file that findWindowIcon looks for, so the two change
// together.
#define DREL_APP_ID "org.drel.Drel"
#endif
#ifndef DREL_VERSION_NAME
#define DREL_VERSION_NAME "0.0"
#endif
#ifndef DREL_VERSION_CODE
#define DREL_VERSION_CODE "0"
#endif

namespace desktop {
namespace {

// Seconds that one frame of a screenshot run advances the game, whatever the frame really took.
constexpr float kScreenshotStep = 1.0f / 60.0f;
// Seconds a frame may advance on top of the time the loop slept on purpose: a stall of 0.5 s
// without sleep moves the game by 0.1 s.
constexpr float kLongestFrame = 0.1f;
// How often per-frame updates run while nothing moves: they may change the scene (a computer
// seat's move arriving, a delay of the game ending) and are cheap when nothing is drawn.
constexpr double kPollInterval = 0.05;
// The longest sleep without any timer due: the loop checks in now and then all the same.
constexpr double kLongestSleep = 1.0;
constexpr int kBackKey = static_cast<int>(stage::EventKeyboard::KeyCode::KEY_BACK);

// Callers join names to folders by plain concatenation, so a folder has to end in a slash. An
// empty path stays empty; a slash added to it would turn it into the file system's root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// A configuration is a few kilobytes; anything else in its place is reported, never waited on.
constexpr std::size_t kConfigLimit = 1u << 20;

// Gives nullopt both for a missing file and for one that could not be read, but logs only the
// second: readAppConfig tries several places, and a file absent from one of them is normal.
std::optional<std::string> readWholeFile(const std::string& path) {
    stage::FileUtils::ReadResult read = stage::FileUtils::readRegularFile(path, kConfigLimit);
    if (!read.content && !read.missing) {
        STAGE_LOG_INFO("config: %s", read.problem.c_str());
    }
    // The explicit move matters, because a member of a local object is not moved by a plain
    // return; the text would be copied.
    return std::move(read.content);
}

} // namespace

// Nothing is opened here; SDL, the window and the services wait for run.
DesktopShell::DesktopShell(DesktopOptions options) : options_(std::move(options)) {}

// run returns early on several failures with the window already open; this is where that window is
// then closed. After a complete run the pointers are null and closeWindow finds nothing left to
// do.
DesktopShell::~DesktopShell() {
    closeWindow();
}

// The first match wins: the given folder, the installed layout, the build layout, then the
// compiled-in folder. With the binary in /usr/games the installed candidate is
// /usr/games/../share/drel, which comes back as /usr/share/drel/. A given folder is returned
// without looking at the disk, so run checks beforehand that it exists.
std::string DesktopShell::resolveResourceRoot(const std::string& given) {
    namespace fs = std::filesystem;
    if (!given.empty()) {
        return withSlash(given);
    }
    if (char* base = SDL_GetBasePath()) {
        const fs::path binary(base);
        // SDL hands over ownership of the string; the path above has already copied it.
        SDL_free(base);
        // Installed: PREFIX/games/drel with PREFIX/share/drel; in the build: bin/ and resources/.
        for (const fs::path& candidate :
             {binary / ".." / "share" / "drel", binary / ".." / "resources"}) {
            std::error_code error;
            // Testing for the inner folder keeps an unrelated share/drel or resources folder from
            // being taken. The error code overload makes an unreadable folder count as no match
            // instead of throwing.
            if (fs::is_directory(candidate / "Resources-main", error)) {
                return withSlash(fs::weakly_canonical(candidate, error).string());
            }
        }
    }
    return withSlash(DREL_RESOURCES_DIR);
}

// With the root /usr/share/drel/ the first candidate becomes
// /usr/share/icons/hicolor/128x128/apps/ followed by the app id and .png. An empty result means
// that no icon was found.
std::string DesktopShell::findWindowIcon(const std::string& resourceRoot) {
    namespace fs = std::filesystem;
    const std::string icon = std::string("hicolor/128x128/apps/") + DREL_APP_ID + ".png";
    // Installed beside the resources (PREFIX/share/icons), or where the build wrote it.
    for (const fs::path& candidate : {fs::path(resourceRoot) / ".." / "icons" / icon,
                                      fs::path(DREL_DESKTOP_DIR) / "icons" / icon}) {
        // Resolves the ".." in the text alone, without touching the disk.
        const fs::path path = candidate.lexically_normal();
        std::error_code error;
        if (fs::is_regular_file(path, error)) {
            return path.string();
        }
    }
    return {};
}

// The icon is a nicety: a missing file, a failed decode or a failed surface leaves the window
// without it and start-up goes on.
void DesktopShell::setWindowIcon() {
    const std::string path =
        findWindowIcon(stage::FileUtils::getInstance().getDefaultResourceRootPath());
    if (path.empty()) {
        return;
    }
    SdlImageLoader loader;
    auto image = loader.load(path);
    if (!image || !image->hasPixels()) {
        return;
    }
    // The surface borrows the pixels of image instead of copying them, so image has to live until
    // the surface is freed. A row is width * 4 bytes, 512 for a picture 128 wide. ABGR8888 names a
    // packed 32-bit value, which on a little-endian machine lies in memory as the bytes R, G, B,
    // A.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                           image->width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window_, surface);
        // SDL keeps its own copy of the icon, so the surface can go at once.
        SDL_FreeSurface(surface);
    }
}

// Returns the folder with a trailing slash, created if need be, or an empty string on failure with
// the reason in why. why may be null when the caller does not need the reason.
std::string DesktopShell::resolveDataDir(const std::string& given, std::string* why) {
    const auto refuse = [why](const std::string& reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return std::string();
    };
    std::string dir = given;
    if (dir.empty()) {
        char* pref = SDL_GetPrefPath("", "drel");
        if (pref == nullptr) {
            return refuse(SDL_GetError());
        }
        dir = pref;
        SDL_free(pref);
    }
    // The result of creating the folder is not decisive, since a folder that already exists is
    // fine too. The directory test below decides, and this error is kept only to explain a
    // refusal.
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    std::error_code asked;
    if (std::filesystem::is_directory(dir, asked)) {
        return withSlash(dir);
    }
    // Something that exists here is not a folder, for instance a plain file of that name;
    // otherwise the creation error tells why there is nothing.
    return refuse(std::filesystem::exists(dir, asked) ? "it is not a folder" : made.message());
}

// Always returns some text, with "{}" standing for no settings. A chosen file that cannot be read
// does not fall back to the configuration in the resources: the user asked for that file, so the
// log names it and the defaults apply.
std::string DesktopShell::readAppConfig(const std::string& resourceRoot,
                                        const std::string& chosenFile) {
    if (!chosenFile.empty()) {
        if (auto text = readWholeFile(chosenFile)) {
            return *text;
        }
        STAGE_LOG_INFO("config: cannot read the configuration file %s; using defaults",
                       chosenFile.c_str());
        return "{}";
    }
    for (const char* place : {"Resources-main/configs/app.json", "configs/app.json"}) {
        if (auto text = readWholeFile(resourceRoot + place)) {
            return *text;
        }
    }
    return "{}";
}

// Needs dataDir_ set beforehand, because the remembered geometry is read from there. On false the
// reason has been printed, and the window may already exist; the destructor closes it.
bool DesktopShell::openWindow() {
    // The window's class is the menu entry's name, so that docks show the entry's icon for it.
    setenv("SDL_VIDEO_X11_WMCLASS", DREL_APP_ID, 0);
    // The last argument 0 keeps a value that the environment already has. Both variables have to
    // be set before SDL starts the video driver, which reads them.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", DREL_APP_ID, 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "drel: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const auto requested = processEnvironment("SDL_VIDEODRIVER");
    // SDL may have started a driver other than the one the environment asked for, so both names go
    // into the check.
    if (auto problem = DisplayCheck::problem(driver ? driver : "", requested.value_or(""))) {
        std::fprintf(stderr, "drel: %s\n", problem->c_str());
        return false;
    }
    // SDL applies these attributes to windows and contexts made later, so they have to come before
    // SDL_CreateWindow. The colour sizes are minimums: an app that asks for fewer still gets at
    // least 5, 6 and 5 bits.
    const stage::GLContextAttrs attrs = stage::Application::getInstance().getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, std::max(attrs.redBits, 5));
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, std::max(attrs.greenBits, 6));
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, std::max(attrs.blueBits, 5));
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    // Clipping needs the stencil whatever the app asked for.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, std::max(attrs.stencilBits, 8));
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // May change the flags, the position and also options_.width and options_.height, so it has to
    // run before the window is made from them.
    applyRememberedGeometry(flags, x, y);
    window_ = SDL_CreateWindow("Drel", x, y, options_.width, options_.height, flags);
    if (window_ == nullptr) {
        std::fprintf(stderr, "drel: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // Below 640 x 480 the table's cards and buttons would crowd each other.
    SDL_SetWindowMinimumSize(window_, 640, 480);
    setWindowIcon();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        std::fprintf(stderr, "drel: cannot create an OpenGL 3.3 context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // A normal run waits for the display at each swap. A screenshot run counts fixed steps instead
    // of real time, so waiting would only slow it down.
    SDL_GL_SetSwapInterval(options_.screenshotFile.empty() ? 1 : 0);
    return true;
}

// The scale is pixels per window unit: a window 960 units wide with 1920 pixels has scale 2. A
// width of zero gives scale 1 instead of a division by zero, and without a window the default
// facts come back.
ScreenFacts DesktopShell::measureScreen() const {
    ScreenFacts facts;
    if (window_ == nullptr) {
        return facts;
    }
    int w = 0;
    int h = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    facts.widthPixels = pw;
    facts.heightPixels = ph;
    facts.scale = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    return facts;
}

// Needs the context that openWindow made current, and must finish before the app launches, since
// the app uses these services. The shell keeps plain pointers to the renderer and the audio
// engine, whose ownership passes to the director and to AudioEngine.
void DesktopShell::installServices() {
    {
        stage::StartupTimeline::Scope phase("window and context");
        auto renderer = std::make_unique<GlRenderer>();
        renderer_ = renderer.get();
        setLargestFrame();
        stage::Director::getInstance()->setRenderer(std::move(renderer));
        updateFrameSize();
        stage::TextureCache& textures = stage::TextureCache::getInstance();
        textures.setImageLoader(std::make_unique<SdlImageLoader>());
        textures.setBackgroundDecoding(true);
        stage::FontRasterizer::setInstance(std::make_unique<SdlFontRasterizer>());
    }
    {
        stage::StartupTimeline::Scope phase("sounds");
        auto audio = std::make_unique<SdlAudioEngine>();
        audio_ = audio.get();
        stage::AudioEngine::setInstance(std::move(audio));
    }
    stage::Application::getInstance().setUrlOpener(std::make_unique<XdgUrlOpener>());
    stage::Application::getInstance().setClipboard(std::make_unique<SdlClipboard>());

    plugin_kit::setLogSink([](const std::string& line) {
        stage::Log::write(stage::LogLevel::Error, "plugin: " + line);
    });
    // Captures the pointer and not the facts behind it, so each call gives what updateFrameSize
    // wrote last.
    ScreenFactsSource facts = [screen = screen_] { return *screen; };
    // Ending the director does not stop anything on the spot; the loop in run sees isEnded and
    // leaves after the current frame.
    DesktopPlatformPlugin::registerWith({facts, [] { stage::Director::getInstance()->end(); },
                                         DREL_VERSION_CODE, DREL_VERSION_NAME});
    const std::string root = stage::FileUtils::getInstance().getDefaultResourceRootPath();
    // The shell shares the presenter with the ads plugin so that closeWindow can detach it from
    // the scene.
    presenter_ = std::make_shared<StageAdsPresenter>(language_);
    DesktopAdsPlugin::registerWith(AdsConfig::fromJson(readAppConfig(root, options_.configFile)),
                                   facts, presenter_);
}

// Width and height are maximized separately, so the result can be larger than any one display:
// 1920x1080 beside 1080x1920 gives 1920x1920. Display bounds are in window units, hence the scale,
// rounded up: 1920x1200 at scale 1.5 becomes 2880x1800.
void DesktopShell::setLargestFrame() {
    // No window here grows past the largest display (fullscreen fills one).
    int width = 0;
    int height = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            width = std::max(width, bounds.w);
            height = std::max(height, bounds.h);
        }
    }
    const float scale = measureScreen().scale;
    renderer_->setLargestFrame(static_cast<int>(std::ceil(static_cast<float>(width) * scale)),
                               static_cast<int>(std::ceil(static_cast<float>(height) * scale)));
}

// The shared facts are replaced every time, but a size of zero is not passed on, so the director
// keeps its last usable frame size.
void DesktopShell::updateFrameSize() {
    const ScreenFacts facts = measureScreen();
    *screen_ = facts;
    if (facts.widthPixels > 0 && facts.heightPixels > 0) {
        stage::Director::getInstance()->setFrameSize(
            {static_cast<float>(facts.widthPixels), static_cast<float>(facts.heightPixels)});
    }
}

// Runs from run and again from the destructor; the null checks make the second call do nothing.
// The order is fixed: the geometry needs the window, textures and renderer objects have to be
// released while their context exists, the context goes before the window, and SDL_Quit comes
// last.
void DesktopShell::closeWindow() {
    rememberGeometry();
    if (context_ != nullptr) {
        // Plugins stay loaded (the app may hold them until it ends) but let go of the scene.
        if (presenter_) {
            presenter_->detach();
        }
        stage::Director::getInstance()->reset();
        stage::TextureCache::getInstance().removeAllTextures();
        if (renderer_ != nullptr) {
            renderer_->releaseContext();
        }
        stage::AudioEngine::setInstance(nullptr);
        audio_ = nullptr;
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
    }
}

// Returns the process exit status: 1 when start-up fails, when the screenshot fails or when the
// player's data cannot be saved, otherwise 0.
int DesktopShell::run() {
    stage::FileUtils& files = stage::FileUtils::getInstance();
    std::error_code error;
    if (!options_.resourcesDir.empty() &&
        !std::filesystem::is_directory(options_.resourcesDir, error)) {
        std::fprintf(stderr, "drel: the resources folder '%s' does not exist\n",
                     options_.resourcesDir.c_str());
        return 1;
    }
    const std::string resources = resolveResourceRoot(options_.resourcesDir);
    // Missing pictures are no reason to stop; the log line tells why the game shows placeholders.
    if (!std::filesystem::is_directory(resources + "Resources-main", error)) {
        STAGE_LOG_INFO("resources: %s has no generated pictures; drawing placeholders",
                       resources.c_str());
    }
    files.setDefaultResourceRootPath(resources);
    std::string why;
    const std::string dataDir = resolveDataDir(options_.dataDir, &why);
    if (dataDir.empty()) {
        std::fprintf(stderr, "drel: cannot use the data directory '%s': %s\n",
                     options_.dataDir.c_str(), why.c_str());
        return 1;
    }
    files.setWritablePath(dataDir);
    dataDir_ = dataDir;
    // Taken before the window opens and the app launches, so a second instance stops before its
    // app can touch the data.
    if (!lockDataDir(dataDir)) {
        return 1;
    }
    bool windowOpen = false;
    {
        stage::StartupTimeline::Scope phase("window and context");
        windowOpen = openWindow();
    }
    stage::StartupTimeline::getInstance().mark("window open");
    if (!windowOpen) {
        return 1;
    }
    installServices();
    stage::StartupTimeline::getInstance().mark("services installed");
    bool launched = false;
    {
        stage::StartupTimeline::Scope phase("launch");
        launched = stage::Application::getInstance().launch();
    }
    stage::StartupTimeline::getInstance().mark("app launched");
    if (!launched) {
        std::fprintf(stderr, "drel: the app could not start\n");
        return 1;
    }

    stage::Director* director = stage::Director::getInstance();
    wakeUpEvent_ = SDL_RegisterEvents(1);
    // SDL_PushEvent may be called from any thread. The pushed event interrupts the sleep in
    // waitForWork, where handleEvent recognizes it by its type.
    director->getScheduler()->setWakeUp([type = wakeUpEvent_] {
        SDL_Event wake{};
        wake.type = type;
        SDL_PushEvent(&wake);
    });
    std::uint64_t last = SDL_GetPerformanceCounter();
    while (!quit_ && !director->isEnded()) {
        SDL_Event event;
        if (background_) {
            // Nothing to draw: sleep until the window comes back.
            if (SDL_WaitEvent(&event) != 0) {
                handleEvent(event);
            }
            // Time spent in the background must not count as game time, so the clock restarts
            // after each event handled there.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const double slept = waitForWork(last);
        // waitForWork handles at most the events that arrive while it sleeps; this drains the rest
        // of the queue, so the frame sees all input so far.
        while (SDL_PollEvent(&event) != 0) {
            handleEvent(event);
        }
        const std::uint64_t now = SDL_GetPerformanceCounter();
        float dt =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        // A screenshot run advances in fixed steps, so the picture does not depend on speed. A
        // stalled frame is cut short so that animations do not jump; time the loop slept on
        // purpose (nothing moved) counts whole, so that timers keep their timing.
        dt = options_.screenshotFile.empty()
                 ? std::min(dt, kLongestFrame + static_cast<float>(slept))
                 : kScreenshotStep;
        // Set before runFrame, which reads it too. Frames count only once the start-up callback is
        // gone, so loading does not distort the percentiles; the frame that ends start-up is
        // itself left out.
        countFrames_ = !startupFinished_;
        if (runFrame(dt) && countFrames_) {
            frameMs_.add(static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency()));
        }
        checkStartupFinished();
    }
    // Cleared before closeWindow shuts SDL down, so that no wake-up is pushed into a closed event
    // queue.
    director->getScheduler()->setWakeUp(nullptr);
    // What the player changed and the reports reach the disk before anything is torn down, so
    // a fault in the teardown cannot lose them; leaving the scenes may change data once more.
    bool saved = saveData();
    writeStartupReport();
    writeFrameReport();
    closeWindow();
    // saveData stands first because && would skip it after an earlier failure; the second flush
    // has to be tried either way.
    saved = saveData() && saved;
    if (!saved && exitStatus_ == 0) {
        exitStatus_ = 1;
    }
    return exitStatus_;
}

// The plain figures time a drawn frame including the buffer swap, the loop_ ones only the
// director's part of it, so a wide gap between them points at the swap. The file is opened for
// appending, which leaves the lines of earlier runs in place.
void DesktopShell::writeFrameReport() const {
    if (options_.frameReportFile.empty()) {
        return;
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"frames\":%llu,\"p50_ms\":%.2f,\"p90_ms\":%.2f,\"p99_ms\":%.2f,"
                  "\"slowest_ms\":%.2f,\"loop_p50_ms\":%.2f,\"loop_p99_ms\":%.2f}",
                  static_cast<unsigned long long>(frameMs_.count()), frameMs_.percentile(50),
                  frameMs_.percentile(90), frameMs_.percentile99(), frameMs_.slowest(),
                  loopMs_.percentile(50), loopMs_.percentile99());
    std::ofstream out(options_.frameReportFile, std::ios::app);
    out << line << '\n';
    if (!out) {
        std::fprintf(stderr, "drel: cannot write the frame report to %s\n",
                     options_.frameReportFile.c_str());
    }
}

void DesktopShell::writeStartupReport() const {
    if (options_.startupReportFile.empty()) {
        return;
    }
    stage::StartupTimeline& timeline = stage::StartupTimeline::getInstance();
    timeline.mark("exit");
    std::ofstream out(options_.startupReportFile, std::ios::app);
    out << timeline.toJson() << '\n';
    if (!out) {
        std::fprintf(stderr, "drel: cannot write the start-up report to %s\n",
                     options_.startupReportFile.c_str());
    }
}

// False means that another instance holds the folder and the start must stop. Without a usable
// lock the answer is still true, but the leftover temporaries stay, since they could belong to
// another instance.
bool DesktopShell::lockDataDir(const std::string& dataDir) {
    stage::DirectoryLock::Result locked = stage::DirectoryLock::acquire(dataDir);
    if (locked.heldElsewhere) {
        const std::string holder = locked.holderProcess > 0
                                       ? " (process " + std::to_string(locked.holderProcess) + ")"
                                       : std::string();
        std::fprintf(stderr,
                     "drel: another drel%s is already running with the data directory %s; "
                     "close it or choose another --data-dir\n",
                     holder.c_str(), dataDir.c_str());
        return false;
    }
    if (!locked.lock) {
        // A folder that cannot hold a lock (a file system without locks, a read-only folder)
        // still runs; only a lock held by another instance stops the start.
        std::fprintf(stderr, "drel: %s; running without the one-instance check\n",
                     locked.error.c_str());
        return true;
    }
    // Kept in a member so that the lock lasts beyond this call.
    dataDirLock_ = std::move(locked.lock);
    // Only now is no other instance writing here.
    stage::FileUtils::removeLeftTemporaries(dataDir);
    return true;
}

// Reports a failed flush on stderr and returns false. Losing focus and going to the background
// ignore the result, while run turns it into the exit status.
bool DesktopShell::saveData() {
    if (stage::FileUtils::getInstance().flushPendingWrites()) {
        return true;
    }
    std::fprintf(stderr, "drel: the player's data could not be written to %s\n",
                 stage::FileUtils::getInstance().getWritablePath().c_str());
    return false;
}

// Returns whether anything was drawn; a frame that drew nothing is not swapped and does not count
// in the frame times.
bool DesktopShell::runFrame(float dt) {
    stage::Director* director = stage::Director::getInstance();
    const bool first = director->getTotalFrames() == 0;
    const auto started = stage::StartupTimeline::Clock::now();
    if (!options_.screenshotFile.empty()) {
        // Fixed steps that cost a frame each keep the game's clock near the searches' wall
        // clock; steps that drew nothing would race it ahead of them.
        director->setNeedsRedraw();
    }
    bool drew = director->mainLoop(dt);
    if (countFrames_ && drew) {
        loopMs_.add(std::chrono::duration<double, std::milli>(stage::StartupTimeline::Clock::now() -
                                                              started)
                        .count());
    }
    elapsed_ += dt;
    double screenshotSeconds = 0.0;
    // The small tolerance absorbs the rounding of many added steps. With the default of 1.0 s and
    // steps of 1/60 the picture is taken at about the sixtieth frame.
    if (!options_.screenshotFile.empty() && !screenshotTaken_ &&
        elapsed_ + 1e-6 >= options_.screenshotAfter) {
        const auto shooting = stage::StartupTimeline::Clock::now();
        // Draws the scene again so that the picture shows the state after this step, and saves it
        // before the swap, after which the content of the back buffer is undefined.
        director->drawScene();
        drew = true;
        screenshotTaken_ = true;
        exitStatus_ = saveScreenshot() ? 0 : 1;
        quit_ = true;
        screenshotSeconds =
            std::chrono::duration<double>(stage::StartupTimeline::Clock::now() - shooting).count();
        stage::StartupTimeline::getInstance().add("screenshot", screenshotSeconds);
    }
    if (drew) {
        SDL_GL_SwapWindow(window_);
        // A window without a screen (the offscreen driver's surface) is not flushed by the swap,
        // and the driver would gather every frame's drawing into one ever larger batch.
        glFlush();
    }
    if (first) {
        stage::StartupTimeline& timeline = stage::StartupTimeline::getInstance();
        // The screenshot is a phase of its own.
        const double frameSeconds =
            std::chrono::duration<double>(stage::StartupTimeline::Clock::now() - started).count();
        timeline.add("first frame", frameSeconds - screenshotSeconds);
        timeline.mark("first frame");
    }
    return drew;
}

// Start-up ends with the first frame after which no texture is loading any more. An empty callback
// means that it has ended already, or that none was set.
void DesktopShell::checkStartupFinished() {
    if (!startupFinished_ || stage::TextureCache::getInstance().getLoadingCount() != 0) {
        return;
    }
    stage::StartupTimeline::getInstance().mark("start-up finished");
    // The member is emptied before the callback runs, so it runs once, and run starts counting
    // with the next frame.
    std::exchange(startupFinished_, nullptr)();
}

// Sleeps until the next frame is worth running and returns the seconds slept, which run adds to
// its limit on dt. With an interval of 1/60 s and 4 ms spent, the pacing part is 16.7 - 2 - 4 =
// 10.7 ms; if the director needs nothing for 50 ms, the longer wait wins. Events handled here take
// effect at once.
double DesktopShell::waitForWork(std::uint64_t lastFrameStart) {
    if (!options_.screenshotFile.empty()) {
        return 0.0;
    }
    stage::Director* director = stage::Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - lastFrameStart) / frequency;
    // Without vsync (some drivers, a virtual screen) the loop must not run faster than the
    // frame interval; when nothing moves it sleeps until a timer is due or input comes.
    const double interval = director->getAnimationInterval();
    double wait = std::max(interval - 0.002 - spent, 0.0);
    wait = std::max(wait, std::min(director->getTimeUntilNextFrame(kPollInterval), kLongestSleep));
    if (wait <= 0.0) {
        return 0.0;
    }
    const double until = spent + wait;
    // An event that maps to nothing does not end the sleep; the time left is worked out again and
    // the wait goes on. A timeout, a wake-up or real input ends it.
    for (double left = wait; left > 0.0;) {
        SDL_Event event;
        // Rounded up: a timer woken a little early would cost one more wake-up.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(left * 1000.0))) == 0 ||
            handleEvent(event)) {
            break;
        }
        left =
            until - static_cast<double>(SDL_GetPerformanceCounter() - lastFrameStart) / frequency;
    }
    return static_cast<double>(SDL_GetPerformanceCounter() - lastFrameStart) / frequency - spent;
}

// Reads back the frame that runFrame has just drawn, so it belongs between drawing and swapping.
// The result becomes the exit status of the run.
bool DesktopShell::saveScreenshot() {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (renderer_ == nullptr || !renderer_->readPixels(rgba, width, height)) {
        std::fprintf(stderr, "drel: cannot read the frame back\n");
        return false;
    }
    if (!SdlImageLoader::savePng(options_.screenshotFile, rgba, width, height)) {
        std::fprintf(stderr, "drel: cannot write %s\n", options_.screenshotFile.c_str());
        return false;
    }
    std::fprintf(stdout, "drel: saved %dx%d screenshot to %s (%zu draw calls)\n", width, height,
                 options_.screenshotFile.c_str(), renderer_->getLastDrawCalls());
    return true;
}

// Returns true when the event matters to the game, which is what ends the sleep in waitForWork.
// The wake-up event carries no input and only has to report true.
bool DesktopShell::handleEvent(const SDL_Event& event) {
    if (event.type == wakeUpEvent_) {
        return true;
    }
    // The scale turns SDL's window units into the pixels in which the director takes touches.
    const ShellInput input = input_.map(event, screen_->scale);
    stage::Director* director = stage::Director::getInstance();
    switch (input.kind) {
    case ShellInput::Kind::None:
        break;
    case ShellInput::Kind::Quit:
        quit_ = true;
        break;
    case ShellInput::Kind::Resized:
        updateFrameSize();
        director->setNeedsRedraw();
        break;
    case ShellInput::Kind::Exposed:
        director->setNeedsRedraw();
        break;
    case ShellInput::Kind::FocusLost:
        loseFocus();
        break;
    case ShellInput::Kind::Background:
        enterBackground();
        break;
    case ShellInput::Kind::Foreground:
        enterForeground();
        break;
    case ShellInput::Kind::ToggleFullscreen:
        toggleFullscreen();
        break;
    case ShellInput::Kind::BackKey:
        director->handleKey(kBackKey, input.pressed);
        break;
    case ShellInput::Kind::Touch:
        director->handleTouch(input.phase, input.windowPixels);
        break;
    case ShellInput::Kind::Key:
        director->handleKey(input.keyCode, input.pressed);
        break;
    }
    return input.kind != ShellInput::Kind::None;
}

// Ends a touch whose release may never arrive. The mapper forgets it as well, so a second call
// does nothing and the scene gets no cancel without a touch.
void DesktopShell::cancelTouch() {
    if (input_.isTouching()) {
        input_.releaseTouch();
        stage::Director::getInstance()->handleTouch(stage::TouchPhase::Cancelled, {0, 0});
    }
}

void DesktopShell::loseFocus() {
    // The button may be let go over another window; the game goes on, seen.
    cancelTouch();
    // The player may close the game from elsewhere: what it changed goes to the disk now.
    saveData();
}

// The app's own handler runs before saveData so that whatever it writes is part of the flush.
// Several events can announce the same change, and background_ lets only the first one through.
void DesktopShell::enterBackground() {
    // A screenshot run must finish even when the window is never shown.
    if (background_ || !options_.screenshotFile.empty()) {
        return;
    }
    cancelTouch();
    background_ = true;
    stage::Application::getInstance().enterBackground();
    // The app may be ended while it is away: what it changed goes to the disk now.
    saveData();
    stage::Director::getInstance()->stopAnimation();
    if (audio_ != nullptr) {
        audio_->suspend();
    }
}

// Undoes enterBackground in reverse: sound and animation are running again before the app hears
// that it is back. Without an earlier enterBackground it does nothing.
void DesktopShell::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    if (audio_ != nullptr) {
        audio_->unsuspend();
    }
    stage::Director::getInstance()->startAnimation();
    stage::Application::getInstance().enterForeground();
}

void DesktopShell::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) {
        // Has to happen before the switch, because afterwards SDL reports the fullscreen size and
        // the windowed one would be lost.
        noteWindowedGeometry();
    }
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateFrameSize();
}

// Starts from the size in the options and lets the remembered one replace it, unless the command
// line gave a size. Fullscreen is decided separately, so --size still allows a remembered
// fullscreen, and --windowed still allows a remembered size. Screenshot runs ignore the file, so
// their pictures have the size asked for.
void DesktopShell::applyRememberedGeometry(std::uint32_t& flags, int& x, int& y) {
    geometry_.width = options_.width;
    geometry_.height = options_.height;
    if (!options_.screenshotFile.empty() || dataDir_.empty()) {
        return;
    }
    const std::optional<WindowGeometry> remembered = WindowGeometry::read(dataDir_);
    if (!remembered) {
        return;
    }
    if (!options_.sizeGiven) {
        std::vector<WindowGeometry::Area> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayUsableBounds(i, &bounds) == 0) {
                displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
            }
        }
        // The screen may be smaller than the one the window was left on, or gone.
        const WindowGeometry fitted = remembered->fittedTo(displays);
        options_.width = fitted.width;
        options_.height = fitted.height;
        geometry_ = fitted;
        // The flag is carried over by hand from what was read, so it does not depend on what
        // fitting does with it.
        geometry_.fullscreen = remembered->fullscreen;
        // Without a known display there is nothing to place the window on, so it stays centred.
        if (!displays.empty()) {
            x = fitted.x;
            y = fitted.y;
        }
    }
    if (!options_.fullscreenGiven && remembered->fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
}

// Meant for a window that is not fullscreen; both callers check that first, since otherwise the
// display's size would be stored as the window's.
void DesktopShell::noteWindowedGeometry() {
    if (window_ == nullptr) {
        return;
    }
    SDL_GetWindowPosition(window_, &geometry_.x, &geometry_.y);
    SDL_GetWindowSize(window_, &geometry_.width, &geometry_.height);
}

// Has to run while the window still exists. When the game closes in fullscreen only the flag is
// updated, and the size and place stay those of the last windowed state, ready for leaving
// fullscreen in a later run.
void DesktopShell::rememberGeometry() {
    if (window_ == nullptr || !options_.screenshotFile.empty() || dataDir_.empty()) {
        return;
    }
    geometry_.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!geometry_.fullscreen) {
        noteWindowedGeometry();
    }
    if (!geometry_.write(dataDir_)) {
        std::fprintf(stderr, "drel: cannot remember the window's place in %s\n", dataDir_.c_str());
    }
}

} // namespace desktop
