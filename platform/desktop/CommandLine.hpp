#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// What the command line asked of the desktop shell.
struct DesktopOptions {
    bool help = false;
    std::string dataDir;      // empty: the per-user preference path
    std::string resourcesDir; // empty: the built-in resource root
    bool fullscreen = false;
    int width = 960;
    int height = 640;
    // --size, --fullscreen or --windowed given: the remembered window geometry yields to them.
    bool sizeGiven = false;
    bool fullscreenGiven = false;
    std::string screenshotFile; // empty: no screenshot
    double screenshotAfter = 1.0;
    // Where to append the start-up phases (one JSON line) at exit; empty: nowhere.
    std::string startupReportFile;
    // Where to append the frame-time percentiles of the run (one JSON line) at exit; empty:
    // nowhere.
    std::string frameReportFile;
    bool autoplay = false;
    // --autoplay-games N: with --autoplay, the results of game N stay on screen; 0: no end.
    unsigned autoplayGames = 0;
    std::optional<std::uint32_t> seed;
    bool openTable = false;    // --table: a new table at the stored bet
    bool continueGame = false; // --continue: the saved game
    bool debugPanel = false;   // --debug-panel: the table's control panel stays visible
    std::string language;      // --lang vi|en; empty keeps the stored choice
    bool showcase = false;
    // The showcase page to open first ("dialogs"); empty for the table.
    std::string showcasePage;
};

struct CommandLineResult {
    DesktopOptions options;
    std::string error; // empty when the line was understood
    bool ok() const { return error.empty(); }
};

/// Reads an environment variable; empty or absent give nullopt.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

/// Parses the arguments after the program name. DREL_DATA_DIR gives the data directory unless
/// --data-dir does.
CommandLineResult parseCommandLine(const std::vector<std::string>& args,
                                   const EnvironmentLookup& environment);

/// The process environment.
std::optional<std::string> processEnvironment(const std::string& name);

/// The text printed by --help.
std::string helpText(const std::string& programName);

} // namespace desktop
