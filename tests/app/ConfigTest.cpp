/*
 * Checks that the settings compiled into Config match the shipped JSON, and that bad input leaves
 * them in force. Config is one instance for the whole process, so the fixture resets it before and
 * after each test, and a test that loads text cannot affect the next. Log lines are swallowed
 * meanwhile, since some tests load broken text on purpose.
 */
#include "Classes/Config.hpp"
#include "platform/stage/Log.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace drel {
namespace {

class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::Log::setSink([](stage::LogLevel, const std::string&) {});
        Config::getInstance().resetToDefaults();
    }
    void TearDown() override {
        Config::getInstance().resetToDefaults();
        stage::Log::setSink({});
    }

    static nlohmann::json shippedConfiguration() {
        // Reads the file in the source tree, not a built copy. If it cannot be opened, parse
        // throws on the empty input and the test fails.
        const auto root = std::filesystem::path(DREL_SOURCE_ROOT);
        std::ifstream in(root / "resources/configs/app.json");
        return nlohmann::json::parse(in);
    }
};

TEST_F(ConfigTest, BuiltInValuesEqualTheShippedFile) {
    // Both must agree, or a missing file would make every saved file unreadable.
    const SaveSettings builtIn = Config::getInstance().getSaveSettings();
    const AdmobSettings builtInAds = Config::getInstance().getAdmobSettings();
    const nlohmann::json shipped = shippedConfiguration();
    ASSERT_TRUE(Config::getInstance().loadFromText(shipped.dump()));
    const SaveSettings& read = Config::getInstance().getSaveSettings();
    EXPECT_EQ(read.fileKey, builtIn.fileKey);
    EXPECT_EQ(read.saltA, builtIn.saltA);
    EXPECT_EQ(read.saltB, builtIn.saltB);
    EXPECT_EQ(read.shuffleSeed, builtIn.shuffleSeed);
    // Compared with the JSON itself as well, because the loader keeps the built-in value when it
    // refuses one: a malformed shipped key would pass the checks above.
    EXPECT_EQ(shipped.at("save").at("fileKey").get<std::string>(), builtIn.fileKey);
    EXPECT_EQ(shipped.at("save").at("shuffleSeed").get<std::uint32_t>(), builtIn.shuffleSeed);
    EXPECT_EQ(Config::getInstance().getAdmobSettings().bannerId, builtInAds.bannerId);
    EXPECT_EQ(builtIn.fileKey.size(), 44u);
    EXPECT_EQ(builtIn.saltA.size(), 11u);
    EXPECT_EQ(builtIn.saltB.size(), 11u);
}

TEST_F(ConfigTest, MalformedSettingsKeepTheBuiltInValues) {
    const SaveSettings builtIn = Config::getInstance().getSaveSettings();
    // Each save value is bad in its own way: a key far below 44 characters, a number where text
    // belongs, twelve characters where the built-in salt has eleven, and a negative seed. The
    // valid appId beside them must still be taken, so values are refused one by one and the load
    // as a whole succeeds.
    const nlohmann::json bad = {
        {"save",
         {{"fileKey", "short"}, {"saltA", 12}, {"saltB", "twelve chars"}, {"shuffleSeed", -4}}},
        {"ads", {{"admob", {{"appId", "configured"}}}}}};
    ASSERT_TRUE(Config::getInstance().loadFromText(bad.dump()));
    const SaveSettings& read = Config::getInstance().getSaveSettings();
    EXPECT_EQ(read.fileKey, builtIn.fileKey);
    EXPECT_EQ(read.saltA, builtIn.saltA);
    EXPECT_EQ(read.saltB, builtIn.saltB);
    EXPECT_EQ(read.shuffleSeed, builtIn.shuffleSeed);
    EXPECT_EQ(Config::getInstance().getAdmobSettings().appId, "configured");

    // Text that is not JSON, and JSON whose top level is not an object, make the load itself
    // return false.
    EXPECT_FALSE(Config::getInstance().loadFromText("not json"));
    EXPECT_FALSE(Config::getInstance().loadFromText("[1, 2]"));
    EXPECT_EQ(Config::getInstance().getSaveSettings().fileKey, builtIn.fileKey);
}

TEST_F(ConfigTest, FixedFacts) {
    const Config& config = Config::getInstance();
    EXPECT_FLOAT_EQ(config.getDesignResolution().width, 480.0f);
    EXPECT_FLOAT_EQ(config.getDesignResolution().height, 320.0f);
    EXPECT_EQ(config.getScreenSize(), 3);
    EXPECT_EQ(config.getResourcesPackage(), ResourcesPackage::ipadhd);
    EXPECT_EQ(config.getString("nowhere", "nothing", "fallback"), "fallback");
}

} // namespace
} // namespace drel
