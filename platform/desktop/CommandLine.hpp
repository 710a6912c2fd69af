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
    /// --size, --fullscreen or --windowed given: the remembered window geometry yields to them.
    bool sizeGiven = false;
    bool fullscreenGiven = false;
    std::string screenshotFile; // empty: no screenshot
    double screenshotAfter = 1.0;
    /// Where to append the start-up phases (one JSON line) at exit; empty: nowhere.
    std::string startupReportFile;
    /// Where to append the frame-time percentiles of the run (one JSON line) at exit; empty:
    /// nowhere.
    std::string frameReportFile;
    bool autoplay = false;
    /// --autoplay-games N: with --autoplay, the results of game N stay on screen; 0: no end.
    unsigned autoplayGames = 0;
    std::optional<std::uint32_t> seed;
    bool openTable = false;    // --table: a new table at the stored bet
    bool continueGame = false; // --continue: the saved game
    bool debugPanel = false;   // --debug-panel: the table's control panel stays visible
    std::string language;      // --lang vi|en; empty keeps the stored choice
    std::string systemLocale;  // LC_ALL, LC_MESSAGES or LANG, the first that is set
    /// --config FILE (else DREL_CONFIG): the app configuration instead of configs/app.json.
    std::string configFile;
    /// For screenshots and visual checks: --lobby-page, --table-keys, --faces.
    std::string lobbyPage;
    std::string tableKeys;
    std::optional<unsigned> faces;
    bool showcase = false;
    /// The showcase page to open first ("dialogs"); empty for the table.
    std::string showcasePage;
    /// --showcase-ad: the ad the showcase shows once it opens; empty: none.
    std::string showcaseAd;
};

struct CommandLineResult {
    DesktopOptions options;
    std::string error; // empty when the line was understood
    bool ok() const { return error.empty(); }
};

/// One command-line option: how it is written, the value it takes, its line in --help and what it
/// sets. The parser and --help both read the one table of these.
struct CommandLineOption {
    const char* name;     // "--size"
    const char* alias;    // another spelling ("-h"; "--showcase" for "--showcase=PAGE"), or ""
    const char* argument; // the value's placeholder in --help ("WxH"); "" for a switch
    const char* help;     // the --help text; '\n' starts an indented continuation line
    /// Sets what the option sets from its value ("" for a switch); an error text, or "".
    std::string (*apply)(DesktopOptions& options, const std::string& value);

    bool takesValue() const { return *argument != '\0'; }
};

/// Every option of the command line, in the order --help lists them.
const std::vector<CommandLineOption>& commandLineOptions();

/// Reads an environment variable; empty or absent give nullopt.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

/// Parses the arguments after the program name: each option as written in the table, a value
/// option also as "--name=value". DREL_DATA_DIR gives the data directory unless --data-dir does,
/// DREL_CONFIG the configuration file unless --config does, and the first of LC_ALL,
/// LC_MESSAGES and LANG the system locale; nothing else of the app reads the environment.
CommandLineResult parseCommandLine(const std::vector<std::string>& args,
                                   const EnvironmentLookup& environment);

/// The process environment.
std::optional<std::string> processEnvironment(const std::string& name);

/// The text printed by --help: a line (or more) for every option of the table.
std::string helpText(const std::string& programName);

} // namespace desktop
