/*
 * Turns the program's arguments into DesktopOptions, driven by one table whose rows hold an
 * option's names, help text and a function that applies its value. The parser finds the row for a
 * word, fetches the value and calls that function, which returns an empty string on success or the
 * error message to show. Parsing ends at the first error; rules that involve two options are
 * checked once the words have been read. Environment variables are consulted afterwards, and the
 * help text is built from the same table.
 */
#include "platform/desktop/CommandLine.hpp"

#include "Classes/LaunchOptions.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace desktop {
namespace {

constexpr int kMinWindowSide = 160;
constexpr int kMaxWindowSide = 16384;
// In seconds. The error text in readAfter spells out 3600 by hand, so the two have to change
// together.
constexpr double kMaxScreenshotDelay = 3600.0;

// The whole text must be a number: "12x" fails because parsing stops before the end, and a leading
// space or plus sign or a value too big for long long fails too. A failed call may still have
// written to out (12 in that example), so callers pass a local variable.
bool parseInt(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [next, error] = std::from_chars(begin, end, out);
    return error == std::errc() && next == end && !text.empty();
}

// Splits at the first x, so "960x640" gives 960 and 640, while "960x640x2" fails on its second
// half "640x2". The outputs are written only on success.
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
    // Compared as long long, before the narrowing to int, so a huge number is refused and cannot
    // wrap into the allowed range.
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseSeconds(const std::string& text, double& seconds) {
    // For an empty text strtod stops at the start, which is also the end, so without this test it
    // would pass as 0 seconds.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The end pointer catches trailing text such as "1.5s". The finite test is needed because
    // strtod accepts "nan", and NaN would slip through both range comparisons.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
        value > kMaxScreenshotDelay) {
        return false;
    }
    seconds = value;
    return true;
}

// Reading through the wider type lets out-of-range values be refused instead of wrapping:
// 4294967296 would otherwise become seed 0, and -1 would become 4294967295.
bool parseSeed(const std::string& text, std::uint32_t& seed) {
    long long value = 0;
    if (!parseInt(text, value) || value < 0 || value > 0xFFFFFFFFLL) {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

// Stores the text unchecked and reports success in the form the option table expects. Empty values
// do not get this far, since Parser::readOne refuses them.
std::string takeText(std::string& out, const std::string& value) {
    out = value;
    return "";
}

// Accepts a value only if it matches an allowed name exactly, case included. The names passed on
// the way are collected for the error message, so a failure lists the full set, and out is then
// left untouched.
template <std::size_t N>
std::string oneOf(const char* option, const std::string& value, std::string& out,
                  const char* const (&allowed)[N]) {
    std::string listed;
    for (const char* name : allowed) {
        if (value == name) {
            out = value;
            return "";
        }
        listed += (listed.empty() ? "" : ", ") + std::string(name);
    }
    return std::string(option) + " wants one of " + listed + ", got '" + value + "'";
}

std::string readSize(DesktopOptions& o, const std::string& text) {
    // Kept apart from the numbers, so a size that happens to equal the default still counts as
    // given.
    o.sizeGiven = true;
    if (!parseSize(text, o.width, o.height)) {
        return "--size wants WIDTHxHEIGHT, each from " + std::to_string(kMinWindowSide) + " to " +
               std::to_string(kMaxWindowSide) + ", got '" + text + "'";
    }
    return "";
}

std::string readAfter(DesktopOptions& o, const std::string& text) {
    if (!parseSeconds(text, o.screenshotAfter)) {
        return "--after wants seconds from 0 to 3600, got '" + text + "'";
    }
    return "";
}

std::string readSeed(DesktopOptions& o, const std::string& text) {
    std::uint32_t seed = 0;
    if (!parseSeed(text, seed)) {
        return "--seed wants an integer from 0 to 4294967295, got '" + text + "'";
    }
    o.seed = seed;
    return "";
}

// Shares the seed's 32-bit range but refuses 0, so the accepted counts run from 1 to 4294967295.
std::string readGameCount(DesktopOptions& o, const std::string& text) {
    std::uint32_t games = 0;
    if (!parseSeed(text, games) || games == 0) {
        return "--autoplay-games wants a count of games from 1, got '" + text + "'";
    }
    o.autoplayGames = games;
    return "";
}

std::string readFaces(DesktopOptions& o, const std::string& text) {
    if (text != "0" && text != "1" && text != "2") {
        return "--faces wants 0 (big), 1 (classic) or 2 (four colours), got '" + text + "'";
    }
    // The check above lets through only one-character texts, so subtracting '0' yields the number
    // itself: '2' gives 2.
    o.faces = static_cast<unsigned>(text[0] - '0');
    return "";
}

std::string readShowcasePage(DesktopOptions& o, const std::string& page) {
    // Naming a page also opens the showcase, so --showcase need not be given as well.
    o.showcase = true;
    return oneOf("--showcase-page", page, o.showcasePage, drel::kShowcasePages);
}

// The table every option is read from and --help is written from.
const std::vector<CommandLineOption> kOptions = {
    {"--help", "-h", "", "show this text and exit",
     [](DesktopOptions& o, const std::string&) {
         o.help = true;
         return std::string();
     }},
    {"--data-dir", "", "DIR",
     "keep the player's data in DIR (also DREL_DATA_DIR;\ndefault ~/.local/share/drel/)",
     [](DesktopOptions& o, const std::string& v) { return takeText(o.dataDir, v); }},
    {"--resources", "", "DIR", "read pictures, sounds and layouts from DIR",
     [](DesktopOptions& o, const std::string& v) { return takeText(o.resourcesDir, v); }},
    {"--config", "", "FILE",
     "read the app configuration from FILE (also DREL_CONFIG;\ndefault configs/app.json)",
     [](DesktopOptions& o, const std::string& v) { return takeText(o.configFile, v); }},
    {"--windowed", "", "", "start in a window (default)",
     [](DesktopOptions& o, const std::string&) {
         // This row and --fullscreen write the same two fields, so the last one on the command
         // line wins, and fullscreenGiven records that either was used.
         o.fullscreen = false;
         o.fullscreenGiven = true;
         return std::string();
     }},
    {"--fullscreen", "", "", "start in borderless fullscreen (F11 or Alt+Enter toggles)",
     [](DesktopOptions& o, const std::string&) {
         o.fullscreen = true;
         o.fullscreenGiven = true;
         return std::string();
     }},
    {"--size", "", "WxH", "window size in points (default 960x640, or as last left)", readSize},
    {"--screenshot", "", "FILE", "save a PNG of the frame to FILE, then quit",
     [](DesktopOptions& o, const std::string& v) { return takeText(o.screenshotFile, v); }},
    {"--after", "", "SECONDS", "when to take the screenshot (default 1)", readAfter},
    {"--startup-report", "", "FILE", "append the time of each start-up phase to FILE (JSON)",
     [](DesktopOptions& o, const std::string& v) { return takeText(o.startupReportFile, v); }},
    {"--frame-report", "", "FILE", "append the frame-time percentiles of the run to FILE (JSON)",
     [](DesktopOptions& o, const std::string& v) { return takeText(o.frameReportFile, v); }},
    {"--table", "", "", "open a new table at the stored bet",
     [](DesktopOptions& o, const std::string&) {
         o.openTable = true;
         return std::string();
     }},
    {"--continue", "", "", "continue the saved game",
     [](DesktopOptions& o, const std::string&) {
         o.continueGame = true;
         return std::string();
     }},
    {"--autoplay", "", "", "the computer plays the human seat too",
     [](DesktopOptions& o, const std::string&) {
         o.autoplay = true;
         return std::string();
     }},
    {"--autoplay-games", "", "N", "with --autoplay: stop at the results of game N", readGameCount},
    {"--debug-panel", "", "", "keep the table's control panel visible",
     [](DesktopOptions& o, const std::string&) {
         o.debugPanel = true;
         return std::string();
     }},
    {"--lang", "", "vi|en", "show the texts in Vietnamese or English",
     [](DesktopOptions& o, const std::string& v) {
         if (v != "vi" && v != "en") {
             return "--lang wants vi or en, got '" + v + "'";
         }
         o.language = v;
         return std::string();
     }},
    {"--seed", "", "N", "seed every generator for a reproducible run", readSeed},
    {"--lobby-page", "", "PAGE",
     "open PAGE over the lobby: betting, money, video, settings,\nstatistics, rules, exit, "
     "abandon, menu, rate, countdown, daily,\nor home (the lobby without its own prompts)",
     [](DesktopOptions& o, const std::string& v) {
         return oneOf("--lobby-page", v, o.lobbyPage, drel::kLobbyPages);
     }},
    {"--table-keys", "", "KEYS",
     "press KEYS at the human's first prompt, e.g. right,space or\nplay:h (left, right, up, "
     "space, enter, tab, d, c, s, h, r, t, l, f1)",
     [](DesktopOptions& o, const std::string& v) { return takeText(o.tableKeys, v); }},
    {"--faces", "", "0|1|2", "open the table with big, classic or four-colour card faces",
     readFaces},
    {"--showcase", "", "", "open the showcase scene",
     [](DesktopOptions& o, const std::string&) {
         o.showcase = true;
         return std::string();
     }},
    {"--showcase-page", "--showcase", "PAGE",
     "open the showcase on PAGE (dialogs); also --showcase=PAGE", readShowcasePage},
    {"--showcase-ad", "", "KIND",
     "the showcase shows this ad once it opens: banner,\n"
     "interstitial or rewarded",
     [](DesktopOptions& o, const std::string& v) {
         return oneOf("--showcase-ad", v, o.showcaseAd, drel::kShowcaseAds);
     }},
};

// The row of a word as written ("--size"), by its name or its alias.
const CommandLineOption* findOption(const std::string& word, bool withValue) {
    // Names are tried before aliases, which is how "--showcase" serves two rows. Written alone it
    // matches the plain flag; written as "--showcase=PAGE" the flag is skipped because it takes no
    // value, and the alias of --showcase-page matches. For the same reason "--table=1" finds no
    // row and is reported as unknown.
    for (const CommandLineOption& option : kOptions) {
        if (word == option.name && (!withValue || option.takesValue())) {
            return &option;
        }
    }
    for (const CommandLineOption& option : kOptions) {
        // Most rows have an empty alias, so without the first test an empty argument would match
        // one of them.
        if (*option.alias != '\0' && word == option.alias && (!withValue || option.takesValue())) {
            return &option;
        }
    }
    return nullptr;
}

// Reads one argument list in a single run. It keeps a reference to the list, which has to outlive
// it, and its result accumulates, so a second list needs a new Parser.
class Parser {
  public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    CommandLineResult run() {
        // readOne moves index_ forward itself when it takes the following word as a value, so the
        // loop then continues after that word.
        for (index_ = 0; index_ < args_.size() && result_.ok(); ++index_) {
            readOne(args_[index_]);
        }
        // Tested after the loop, so the order in which the two options were written does not
        // matter.
        if (result_.ok() && result_.options.openTable && result_.options.continueGame) {
            result_.error = "--table and --continue cannot be used together";
        }
        // Relies on the flag because the delay has a default, and its value alone cannot tell
        // whether --after was written.
        if (result_.ok() && afterGiven_ && result_.options.screenshotFile.empty()) {
            result_.error = "--after needs --screenshot FILE";
        }
        return result_;
    }

  private:
    void readOne(const std::string& arg) {
        // Only words starting with two dashes are split, and at the first equals sign:
        // "--data-dir=a=b" gives the value "a=b", while "-h=x" stays whole and is unknown. Without
        // an equals sign the position is npos, and the substring below is the entire argument.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string word = arg.substr(0, equals);
        const CommandLineOption* option = findOption(word, equals != std::string::npos);
        if (option == nullptr) {
            result_.error = "unknown option '" + arg + "' (see --help)";
            return;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (option->takesValue()) {
            if (index_ + 1 >= args_.size()) {
                // A missing last value is left empty here and reported by the shared check below,
                // just as "--size=" is.
                value.clear();
            } else {
                // The next word is taken whatever it looks like, so "--data-dir --table" names a
                // directory "--table" and opens no table.
                value = args_[++index_];
            }
        }
        if (option->takesValue() && value.empty()) {
            // Uses the row's main name, not the word typed: "--showcase=" is reported as
            // --showcase-page.
            result_.error = std::string(option->name) + " needs a value";
            return;
        }
        afterGiven_ = afterGiven_ || std::string(option->name) == "--after";
        // A non-empty message ends the loop in run; an empty one lets it go on.
        result_.error = option->apply(result_.options, value);
    }

    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
    bool afterGiven_ = false;
    CommandLineResult result_;
};

} // namespace

// The command line takes precedence over the environment. After a parse error, or with an empty
// lookup function, the result is returned without any lookups.
CommandLineResult parseCommandLine(const std::vector<std::string>& args,
                                   const EnvironmentLookup& environment) {
    CommandLineResult result = Parser(args).run();
    if (!result.ok() || !environment) {
        return result;
    }
    // The documented fallbacks, read here and nowhere else.
    for (auto [name, value] : {std::pair{"DREL_DATA_DIR", &result.options.dataDir},
                               std::pair{"DREL_CONFIG", &result.options.configFile}}) {
        // The parser refuses empty values, so an empty field here means that the option was not
        // given.
        if (value->empty()) {
            if (auto fromEnvironment = environment(name)) {
                *value = *fromEnvironment;
            }
        }
    }
    // The usual POSIX order of precedence, from the override for all categories down to the
    // general default. The first variable the lookup returns is kept as it is, and the rest are
    // not read.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto locale = environment(name)) {
            result.options.systemLocale = *locale;
            break;
        }
    }
    return result;
}

// Treats a variable set to nothing as unset, so with this lookup an empty LC_ALL does not hide
// LANG. The text is copied because the buffer getenv points to may change when the environment is
// modified.
std::optional<std::string> processEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// The table is built during static initialisation, so neither this nor the parser may be called
// from another file's static initialisers, which might run first.
const std::vector<CommandLineOption>& commandLineOptions() {
    return kOptions;
}

std::string helpText(const std::string& programName) {
    constexpr std::size_t kHelpColumn = 25;
    std::string text = "Usage: " + programName + " [options]\n\nOptions:\n";
    for (const CommandLineOption& option : kOptions) {
        std::string head = "  " + std::string(option.name);
        if (option.takesValue()) {
            head += " " + std::string(option.argument);
        }
        // Pads the option column to 25 characters but leaves at least one space after a longer
        // head: "  --size WxH" is 12 characters and gets 13 spaces, while a head of 30 would get
        // one.
        head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
        std::string help = option.help;
        for (std::size_t at = help.find('\n'); at != std::string::npos;
             at = help.find('\n', at + 1)) {
            // Indents continuation lines to the help column. The search resumes just after the
            // line break, and the inserted spaces hold no further break, so the loop ends.
            help.insert(at + 1, kHelpColumn, ' ');
        }
        text += head + help + "\n";
    }
    return text + "\nKeys: Esc or the mouse back button goes back; F11 or Alt+Enter toggles "
                  "fullscreen.\n";
}

} // namespace desktop
