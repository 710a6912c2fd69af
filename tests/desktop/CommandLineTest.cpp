/*
 * Checks how arguments and environment variables become DesktopOptions, which errors bad input
 * gives, and that the help text keeps up with the option table. The environment is passed in as a
 * lookup function, so the tests neither read nor change the variables of the real process. Some
 * tests spell out arguments and results by hand; others walk commandLineOptions(), the parser's
 * own table, and fail when an option has no counterpart in the test.
 */
#include "platform/desktop/CommandLine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace desktop {
namespace {

// The lambda holds its own copy of the map, so the lookup stays valid after this function returns.
// An unset name gives nullopt, which keeps it distinct from a variable set to an empty string.
EnvironmentLookup environmentOf(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

TEST(CommandLineTest, DefaultsWithoutArguments) {
    CommandLineResult result = parseCommandLine({}, environmentOf({}));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.options.width, 960);
    EXPECT_EQ(result.options.height, 640);
    EXPECT_FALSE(result.options.fullscreen);
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_TRUE(result.options.dataDir.empty());
    EXPECT_TRUE(result.options.screenshotFile.empty());
}

// The seed 4294967295 is 2^32 - 1, the largest 32-bit unsigned value; the next number up is among
// the refused inputs further down.
TEST(CommandLineTest, EveryOptionIsRead) {
    CommandLineResult result = parseCommandLine(
        {"--showcase", "--fullscreen", "--size", "1280x720", "--screenshot", "out.png", "--after",
         "2.5", "--autoplay", "--seed", "4294967295", "--data-dir", "/tmp/d", "--resources",
         "/tmp/r", "--frame-report", "/tmp/frames.jsonl"},
        environmentOf({}));
    ASSERT_TRUE(result.ok()) << result.error;
    const DesktopOptions& o = result.options;
    EXPECT_TRUE(o.showcase);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.screenshotFile, "out.png");
    EXPECT_DOUBLE_EQ(o.screenshotAfter, 2.5);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resourcesDir, "/tmp/r");
    EXPECT_EQ(o.frameReportFile, "/tmp/frames.jsonl");
}

TEST(CommandLineTest, AutoplayGameCountIsACountFromOne) {
    // The second argument is an empty lookup, which the parser has to accept as well as a working
    // one.
    CommandLineResult one = parseCommandLine({"--autoplay", "--autoplay-games", "1"}, {});
    ASSERT_TRUE(one.ok()) << one.error;
    EXPECT_EQ(one.options.autoplayGames, 1u);
    // Zero is the value when the option is not given, and it is refused as an explicit count, so
    // the two cases cannot be confused.
    EXPECT_EQ(parseCommandLine({}, {}).options.autoplayGames, 0u);
    for (const char* bad : {"0", "-2", "many"}) {
        EXPECT_FALSE(parseCommandLine({"--autoplay-games", bad}, {}).ok()) << bad;
    }
    EXPECT_FALSE(parseCommandLine({"--autoplay-games"}, {}).ok());
}

// The argument wins over the variable, and the variable is used only when the argument is missing.
TEST(CommandLineTest, DataDirectoryFromEnvironmentUnlessGiven) {
    auto env = environmentOf({{"DREL_DATA_DIR", "/env/dir"}});
    EXPECT_EQ(parseCommandLine({}, env).options.dataDir, "/env/dir");
    EXPECT_EQ(parseCommandLine({"--data-dir", "/arg"}, env).options.dataDir, "/arg");
}

TEST(CommandLineTest, ShowcasePageIsNamedOrRefused) {
    CommandLineResult dialogs = parseCommandLine({"--showcase=dialogs"}, {});
    ASSERT_TRUE(dialogs.ok()) << dialogs.error;
    EXPECT_TRUE(dialogs.options.showcase);
    EXPECT_EQ(dialogs.options.showcasePage, "dialogs");
    // A page name the showcase does not know is an error, not a fallback to the plain showcase.
    EXPECT_FALSE(parseCommandLine({"--showcase=lobby"}, {}).ok());
}

// The two switches write the same setting, so the last one on the line decides and the pair is not
// an error.
TEST(CommandLineTest, LaterWindowModeWins) {
    EXPECT_FALSE(parseCommandLine({"--fullscreen", "--windowed"}, {}).options.fullscreen);
}

TEST(CommandLineTest, BadInputGivesAClearError) {
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    // The size 10x10 has the right form and is still refused, so the range is checked too;
    // 960x640px shows that the value must be read to its end. The option --after has a valid
    // number in its last row but fails for want of --screenshot.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "960"}, "WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "WIDTHxHEIGHT"},
        {{"--size", "960x640px"}, "WIDTHxHEIGHT"},
        {{"--screenshot", "a.png", "--after", "-1"}, "--after wants seconds"},
        {{"--screenshot", "a.png", "--after", "soon"}, "--after wants seconds"},
        {{"--after", "2"}, "--after needs --screenshot"},
        {{"--seed", "4294967296"}, "--seed wants an integer"},
        {{"--seed", "-3"}, "--seed wants an integer"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--frame-report"}, "--frame-report needs a value"},
    };
    for (const Case& c : cases) {
        CommandLineResult result = parseCommandLine(c.args, {});
        EXPECT_FALSE(result.ok()) << c.args.front();
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_NE(result.error.find(c.mention), std::string::npos) << result.error;
    }
}

// Covers the environment variables too, which are not options and so are named here by hand.
TEST(CommandLineTest, HelpListsEveryOption) {
    const std::string help = helpText("drel");
    for (const char* option :
         {"--help",       "--data-dir",     "--windowed",    "--fullscreen",    "--size",
          "--screenshot", "--after",        "--autoplay",    "--seed",          "--showcase",
          "--resources",  "--frame-report", "DREL_DATA_DIR", "--lobby-page",    "--table-keys",
          "--faces",      "--config",       "--lang",        "--showcase-page", "--showcase-ad",
          "DREL_CONFIG"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// One line of each option, from the table the parser reads: an option added to the table is in
// --help without a second place to write it.
TEST(CommandLineTest, HelpHasALineForEachOptionOfTheTable) {
    const std::string help = helpText("drel");
    for (const CommandLineOption& option : commandLineOptions()) {
        // A line starts with a newline and two spaces, and the search adds a space after the head.
        // For --showcase this finds its own line and not that of --showcase-page.
        std::string head = "\n  " + std::string(option.name);
        if (option.takesValue()) {
            head += " " + std::string(option.argument);
        }
        EXPECT_NE(help.find(head + " "), std::string::npos) << option.name;
        // Only the first 20 characters are compared, so a line break further into the description
        // does no harm; substr takes the whole text if it is shorter.
        EXPECT_NE(help.find(std::string(option.help).substr(0, 20)), std::string::npos)
            << option.name;
    }
}

// Every option of the table, written as a person writes it, sets what it says it sets; the
// rows cover the whole table, so an option added without a row here fails.
TEST(CommandLineTest, EachOptionOfTheTableParses) {
    // Pairs a command line with a predicate on the parsed options. For an option that takes a
    // value, the option and its value must be the last two arguments, because the test below
    // rewrites exactly those.
    struct Row {
        std::vector<std::string> args;
        std::function<bool(const DesktopOptions&)> sets;
    };
    // The key must equal the option's name in the table. The --after row also carries
    // --screenshot, without which the parser refuses it.
    const std::map<std::string, Row> rows = {
        {"--help", {{"--help"}, [](auto& o) { return o.help; }}},
        {"--data-dir", {{"--data-dir", "/d"}, [](auto& o) { return o.dataDir == "/d"; }}},
        {"--resources", {{"--resources", "/r"}, [](auto& o) { return o.resourcesDir == "/r"; }}},
        {"--config", {{"--config", "/c.json"}, [](auto& o) { return o.configFile == "/c.json"; }}},
        {"--windowed",
         {{"--windowed"}, [](auto& o) { return !o.fullscreen && o.fullscreenGiven; }}},
        {"--fullscreen",
         {{"--fullscreen"}, [](auto& o) { return o.fullscreen && o.fullscreenGiven; }}},
        {"--size",
         {{"--size", "1024x768"},
          [](auto& o) { return o.width == 1024 && o.height == 768 && o.sizeGiven; }}},
        {"--screenshot",
         {{"--screenshot", "s.png"}, [](auto& o) { return o.screenshotFile == "s.png"; }}},
        {"--after",
         {{"--screenshot", "s.png", "--after", "3"},
          [](auto& o) { return o.screenshotAfter == 3.0; }}},
        {"--startup-report",
         {{"--startup-report", "s.jsonl"},
          [](auto& o) { return o.startupReportFile == "s.jsonl"; }}},
        {"--frame-report",
         {{"--frame-report", "f.jsonl"}, [](auto& o) { return o.frameReportFile == "f.jsonl"; }}},
        {"--table", {{"--table"}, [](auto& o) { return o.openTable; }}},
        {"--continue", {{"--continue"}, [](auto& o) { return o.continueGame; }}},
        {"--autoplay", {{"--autoplay"}, [](auto& o) { return o.autoplay; }}},
        {"--autoplay-games",
         {{"--autoplay-games", "3"}, [](auto& o) { return o.autoplayGames == 3u; }}},
        {"--debug-panel", {{"--debug-panel"}, [](auto& o) { return o.debugPanel; }}},
        {"--lang", {{"--lang", "en"}, [](auto& o) { return o.language == "en"; }}},
        {"--seed", {{"--seed", "12"}, [](auto& o) { return o.seed == 12u; }}},
        {"--lobby-page",
         {{"--lobby-page", "statistics"}, [](auto& o) { return o.lobbyPage == "statistics"; }}},
        {"--table-keys",
         {{"--table-keys", "play:right,space"},
          [](auto& o) { return o.tableKeys == "play:right,space"; }}},
        {"--faces", {{"--faces", "2"}, [](auto& o) { return o.faces == 2u; }}},
        {"--showcase", {{"--showcase"}, [](auto& o) { return o.showcase; }}},
        {"--showcase-page",
         {{"--showcase-page", "dialogs"},
          [](auto& o) { return o.showcase && o.showcasePage == "dialogs"; }}},
        {"--showcase-ad",
         {{"--showcase-ad", "rewarded"}, [](auto& o) { return o.showcaseAd == "rewarded"; }}},
    };
    // Collects the names found in the table, to be compared with the number of rows at the end.
    std::set<std::string> tested;
    for (const CommandLineOption& option : commandLineOptions()) {
        const auto row = rows.find(option.name);
        // Must stop the test here, since the row is dereferenced below.
        ASSERT_NE(row, rows.end()) << option.name << " has no row here";
        tested.insert(option.name);
        const CommandLineResult result = parseCommandLine(row->second.args, {});
        ASSERT_TRUE(result.ok()) << option.name << ": " << result.error;
        EXPECT_TRUE(row->second.sets(result.options)) << option.name;
        if (option.takesValue()) {
            // The same value after '=', and no value at all.
            std::vector<std::string> joined(row->second.args.begin(), row->second.args.end() - 2);
            // The arguments before the last two are kept, so "--screenshot s.png --after 3"
            // becomes "--screenshot s.png --after=3".
            joined.push_back(std::string(option.name) + "=" + row->second.args.back());
            const CommandLineResult equals = parseCommandLine(joined, {});
            ASSERT_TRUE(equals.ok()) << option.name << "=: " << equals.error;
            EXPECT_TRUE(row->second.sets(equals.options)) << option.name << "=";
            const CommandLineResult bare = parseCommandLine({option.name}, {});
            // The whole message is compared. For a bare --after it must name the missing value,
            // not the missing --screenshot, so the value is checked first.
            EXPECT_EQ(bare.error, std::string(option.name) + " needs a value");
        } else {
            // This holds for --showcase as well: it accepts =dialogs as an older spelling, but x
            // is not a page.
            EXPECT_FALSE(parseCommandLine({std::string(option.name) + "=x"}, {}).ok())
                << "a switch takes no value: " << option.name;
        }
    }
    // Each table option was found among the rows above, so a difference in size can only come from
    // a row without an option.
    EXPECT_EQ(tested.size(), rows.size()) << "a row names an option the table does not have";
}

// Forms outside the option table's usual spelling: the short -h, and a page attached to the
// --showcase switch.
TEST(CommandLineTest, TheOldSpellingsStay) {
    EXPECT_TRUE(parseCommandLine({"-h"}, {}).options.help);
    const CommandLineResult dialogs = parseCommandLine({"--showcase=dialogs"}, {});
    EXPECT_TRUE(dialogs.options.showcase);
    EXPECT_EQ(dialogs.options.showcasePage, "dialogs");
}

// The value 01 is refused although it equals 1 as a number, so only the exact digits count. No
// separate ok() check is needed: a successful parse has no message that could contain the expected
// text.
TEST(CommandLineTest, TheNewOptionsRefuseWhatTheGameCannotShow) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--faces", "3"}, "--faces wants 0 (big), 1 (classic) or 2 (four colours), got '3'"},
        {{"--faces", "01"}, "--faces wants"},
        {{"--lobby-page", "shop"}, "--lobby-page wants one of home, betting, money"},
        {{"--showcase-ad", "popup"}, "--showcase-ad wants one of banner, interstitial, rewarded"},
        {{"--showcase-page", "lobby"}, "--showcase-page wants one of dialogs"},
        {{"--config"}, "--config needs a value"},
    };
    for (const auto& [args, mention] : cases) {
        const CommandLineResult result = parseCommandLine(args, {});
        EXPECT_NE(result.error.find(mention), std::string::npos)
            << args.front() << ": " << result.error;
    }
}

// DREL_CONFIG is the documented fallback of --config, read by the command line alone.
TEST(CommandLineTest, ConfigurationFileFromEnvironmentUnlessGiven) {
    auto env = environmentOf({{"DREL_CONFIG", "/env/app.json"}});
    EXPECT_EQ(parseCommandLine({}, env).options.configFile, "/env/app.json");
    EXPECT_EQ(parseCommandLine({"--config", "/arg.json"}, env).options.configFile, "/arg.json");
    // With neither the argument nor the variable the path stays empty and no default is filled in.
    EXPECT_EQ(parseCommandLine({}, environmentOf({})).options.configFile, "");
}

// A first start follows the system's locale: the first of these that is set.
TEST(CommandLineTest, SystemLocaleIsTheFirstLocaleVariableSet) {
    EXPECT_EQ(parseCommandLine({}, environmentOf({{"LANG", "vi_VN.UTF-8"}})).options.systemLocale,
              "vi_VN.UTF-8");
    EXPECT_EQ(parseCommandLine(
                  {}, environmentOf({{"LANG", "vi_VN.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}))
                  .options.systemLocale,
              "en_GB.UTF-8");
    EXPECT_EQ(parseCommandLine({}, environmentOf({{"LC_ALL", "C"}, {"LANG", "vi_VN.UTF-8"}}))
                  .options.systemLocale,
              "C");
    EXPECT_EQ(parseCommandLine({}, environmentOf({})).options.systemLocale, "");
}

} // namespace
} // namespace desktop
