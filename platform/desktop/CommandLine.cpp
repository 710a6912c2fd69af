#include "platform/desktop/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace desktop {
namespace {

constexpr int kMinWindowSide = 160;
constexpr int kMaxWindowSide = 16384;
constexpr double kMaxScreenshotDelay = 3600.0;

bool parseInt(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [next, error] = std::from_chars(begin, end, out);
    return error == std::errc() && next == end && !text.empty();
}

bool parseSize(const std::string& text, int& width, int& height) {
    auto cross = text.find_first_of("xX");
    if (cross == std::string::npos) {
        return false;
    }
    long long w = 0;
    long long h = 0;
    if (!parseInt(text.substr(0, cross), w) || !parseInt(text.substr(cross + 1), h)) {
        return false;
    }
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseSeconds(const std::string& text, double& seconds) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
        value > kMaxScreenshotDelay) {
        return false;
    }
    seconds = value;
    return true;
}

bool parseSeed(const std::string& text, std::uint32_t& seed) {
    long long value = 0;
    if (!parseInt(text, value) || value < 0 || value > 0xFFFFFFFFLL) {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

class Parser {
  public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    CommandLineResult run() {
        bool afterGiven = false;
        for (index_ = 0; index_ < args_.size() && result_.ok(); ++index_) {
            const std::string& arg = args_[index_];
            if (arg == "--help" || arg == "-h") {
                result_.options.help = true;
            } else if (arg == "--data-dir") {
                takeValue(arg, result_.options.dataDir);
            } else if (arg == "--resources") {
                takeValue(arg, result_.options.resourcesDir);
            } else if (arg == "--windowed") {
                result_.options.fullscreen = false;
                result_.options.fullscreenGiven = true;
            } else if (arg == "--fullscreen") {
                result_.options.fullscreen = true;
                result_.options.fullscreenGiven = true;
            } else if (arg == "--size") {
                result_.options.sizeGiven = true;
                readSize(arg);
            } else if (arg == "--startup-report") {
                takeValue(arg, result_.options.startupReportFile);
            } else if (arg == "--frame-report") {
                takeValue(arg, result_.options.frameReportFile);
            } else if (arg == "--screenshot") {
                takeValue(arg, result_.options.screenshotFile);
            } else if (arg == "--after") {
                afterGiven = true;
                readAfter(arg);
            } else if (arg == "--autoplay") {
                result_.options.autoplay = true;
            } else if (arg == "--autoplay-games") {
                readGameCount(arg);
            } else if (arg == "--seed") {
                readSeed(arg);
            } else if (arg == "--table") {
                result_.options.openTable = true;
            } else if (arg == "--continue") {
                result_.options.continueGame = true;
            } else if (arg == "--debug-panel") {
                result_.options.debugPanel = true;
            } else if (arg == "--lang") {
                readLanguage(arg);
            } else if (arg == "--showcase") {
                result_.options.showcase = true;
            } else if (arg.rfind("--showcase=", 0) == 0) {
                readShowcasePage(arg.substr(std::string("--showcase=").size()));
            } else {
                result_.error = "unknown option '" + arg + "' (see --help)";
            }
        }
        if (result_.ok() && result_.options.openTable && result_.options.continueGame) {
            result_.error = "--table and --continue cannot be used together";
        }
        if (result_.ok() && afterGiven && result_.options.screenshotFile.empty()) {
            result_.error = "--after needs --screenshot FILE";
        }
        return result_;
    }

  private:
    bool takeValue(const std::string& option, std::string& out) {
        if (index_ + 1 >= args_.size() || args_[index_ + 1].empty()) {
            result_.error = option + " needs a value";
            return false;
        }
        out = args_[++index_];
        return true;
    }

    void readSize(const std::string& option) {
        std::string text;
        if (takeValue(option, text) &&
            !parseSize(text, result_.options.width, result_.options.height)) {
            result_.error = "--size wants WIDTHxHEIGHT, each from " +
                            std::to_string(kMinWindowSide) + " to " +
                            std::to_string(kMaxWindowSide) + ", got '" + text + "'";
        }
    }

    void readAfter(const std::string& option) {
        std::string text;
        if (takeValue(option, text) && !parseSeconds(text, result_.options.screenshotAfter)) {
            result_.error = "--after wants seconds from 0 to 3600, got '" + text + "'";
        }
    }

    void readLanguage(const std::string& option) {
        std::string text;
        if (!takeValue(option, text)) {
            return;
        }
        if (text != "vi" && text != "en") {
            result_.error = "--lang wants vi or en, got '" + text + "'";
            return;
        }
        result_.options.language = text;
    }

    void readShowcasePage(const std::string& page) {
        if (page != "dialogs") {
            result_.error = "--showcase= knows only the page 'dialogs', got '" + page + "'";
            return;
        }
        result_.options.showcase = true;
        result_.options.showcasePage = page;
    }

    void readSeed(const std::string& option) {
        std::string text;
        std::uint32_t seed = 0;
        if (!takeValue(option, text)) {
            return;
        }
        if (!parseSeed(text, seed)) {
            result_.error = "--seed wants an integer from 0 to 4294967295, got '" + text + "'";
            return;
        }
        result_.options.seed = seed;
    }

    void readGameCount(const std::string& option) {
        std::string text;
        std::uint32_t games = 0;
        if (takeValue(option, text) && (!parseSeed(text, games) || games == 0)) {
            result_.error = "--autoplay-games wants a count of games from 1, got '" + text + "'";
            return;
        }
        result_.options.autoplayGames = games;
    }

    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
    CommandLineResult result_;
};

} // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args,
                                   const EnvironmentLookup& environment) {
    CommandLineResult result = Parser(args).run();
    if (result.ok() && result.options.dataDir.empty() && environment) {
        if (auto fromEnvironment = environment("DREL_DATA_DIR")) {
            result.options.dataDir = *fromEnvironment;
        }
    }
    return result;
}

std::optional<std::string> processEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string helpText(const std::string& programName) {
    return "Usage: " + programName +
           " [options]\n"
           "\n"
           "Options:\n"
           "  --help                 show this text and exit\n"
           "  --data-dir DIR         keep the player's data in DIR (also DREL_DATA_DIR;\n"
           "                         default ~/.local/share/drel/)\n"
           "  --resources DIR        read pictures, sounds and layouts from DIR\n"
           "  --windowed             start in a window (default)\n"
           "  --fullscreen           start in borderless fullscreen (F11 or Alt+Enter toggles)\n"
           "  --size WxH             window size in points (default 960x640, or as last left)\n"
           "  --screenshot FILE      save a PNG of the frame to FILE, then quit\n"
           "  --after SECONDS        when to take the screenshot (default 1)\n"
           "  --startup-report FILE  append the time of each start-up phase to FILE (JSON)\n"
           "  --frame-report FILE    append the frame-time percentiles of the run to FILE (JSON)\n"
           "  --table                open a new table at the stored bet\n"
           "  --continue             continue the saved game\n"
           "  --autoplay             the computer plays the human seat too\n"
           "  --autoplay-games N     with --autoplay: stop at the results of game N\n"
           "  --debug-panel          keep the table's control panel visible\n"
           "  --lang vi|en           show the texts in Vietnamese or English\n"
           "  --seed N               seed every generator for a reproducible run\n"
           "  --showcase             open the showcase scene\n"
           "  --showcase=dialogs     open the showcase on its dialogs page\n"
           "\n"
           "Keys: Esc or the mouse back button goes back; F11 or Alt+Enter toggles fullscreen.\n";
}

} // namespace desktop
