#include "platform/desktop/CommandLine.hpp"

#include <gtest/gtest.h>

#include <map>

namespace desktop {
namespace {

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
    CommandLineResult one = parseCommandLine({"--autoplay", "--autoplay-games", "1"}, {});
    ASSERT_TRUE(one.ok()) << one.error;
    EXPECT_EQ(one.options.autoplayGames, 1u);
    EXPECT_EQ(parseCommandLine({}, {}).options.autoplayGames, 0u);
    for (const char* bad : {"0", "-2", "many"}) {
        EXPECT_FALSE(parseCommandLine({"--autoplay-games", bad}, {}).ok()) << bad;
    }
    EXPECT_FALSE(parseCommandLine({"--autoplay-games"}, {}).ok());
}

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
    EXPECT_FALSE(parseCommandLine({"--showcase=lobby"}, {}).ok());
}

TEST(CommandLineTest, LaterWindowModeWins) {
    EXPECT_FALSE(parseCommandLine({"--fullscreen", "--windowed"}, {}).options.fullscreen);
}

TEST(CommandLineTest, BadInputGivesAClearError) {
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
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
        EXPECT_NE(result.error.find(c.mention), std::string::npos) << result.error;
    }
}

TEST(CommandLineTest, HelpListsEveryOption) {
    const std::string help = helpText("drel");
    for (const char* option :
         {"--help", "--data-dir", "--windowed", "--fullscreen", "--size", "--screenshot", "--after",
          "--autoplay", "--seed", "--showcase", "--resources", "--frame-report", "DREL_DATA_DIR"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace desktop
