/*
 * Starts the app on the build's real resource tree and checks that files, sprite sheets, texts and
 * scale are in place. The fixture's SetUp has already made a headless start and gathers logged
 * errors in `errors`, so the test bodies mostly query singletons. The kResources table feeds both
 * the parameterised lookup test and the last test, which starts the app a second time in the same
 * process with the game's settings and compares its lookups with the headless ones.
 */
#include "Classes/AppBootstrap.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/components/DataKeys.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "tests/app/AppFixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace drel {
namespace {

struct ResourceCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* kind;
    // As passed to the lookup; it may carry directories, of which `folder` then repeats the
    // expected place on disk.
    const char* name;
    // Where the build writes it, below the resource root.
    const char* folder;
};

// One resource of each kind the scenes ask for by name.
const ResourceCase kResources[] = {
    {"layout", "home-scene/HomeScene.json", "Resources-gen/scenes/home-scene"},
    {"table_layout", "game-scene-drel/GameScene.json", "Resources-gen/scenes/game-scene-drel"},
    {"sheet", "pack-0.plist", "Resources-main/ipadhd"},
    {"sheet_picture", "pack-0.png", "Resources-main/ipadhd"},
    {"felt", "background-0.jpg", "Resources-main/ipadhd"},
    {"strings_vi", "configs/vi.lproj/strings.plist", "Resources-main/configs/vi.lproj"},
    {"strings_en", "configs/en.lproj/strings.plist", "Resources-main/configs/en.lproj"},
    {"lessons", "configs/en.lproj/lessons.plist", "Resources-main/configs/en.lproj"},
    {"sound", "button_click.mp3", "Resources-main/sound"},
    {"music", "background.mp3", "Resources-main/sound"},
    {"lettering", "glyph-masks.json", "Resources-gen/auto"},
};

class AppBootstrapTest : public testing::AppFixture,
                         public ::testing::WithParamInterface<ResourceCase> {
  protected:
    // Callers append a folder straight to this, so the expected paths rely on it ending in a
    // slash.
    static std::string root() {
        return stage::FileUtils::getInstance().getDefaultResourceRootPath();
    }
};

TEST_P(AppBootstrapTest, TheHeadlessStartFindsEachKindOfResourceWhereTheBuildPutsIt) {
    const ResourceCase& row = GetParam();
    const std::string found = stage::FileUtils::getInstance().fullPathForFilename(row.name);
    // Only the last part of the name is kept: in "home-scene/HomeScene.json" the slash is at 10,
    // so substr(11) gives "HomeScene.json". For "pack-0.plist" rfind returns npos, npos + 1 wraps
    // to 0 and the whole name stays.
    EXPECT_EQ(found, root() + row.folder + "/" +
                         std::string(row.name).substr(std::string(row.name).rfind('/') + 1));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Kinds, AppBootstrapTest, ::testing::ValuesIn(kResources),
                         [](const auto& info) { return std::string(info.param.kind); });

// Takes no parameter, so its tests run once and not once for each resource row.
class AppBootstrapStartTest : public testing::AppFixture {};

TEST_F(AppBootstrapStartTest, TheHeadlessStartHasTheSheetsTextsAndScaleOfTheGame) {
    EXPECT_GT(stage::SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
    EXPECT_TRUE(
        stage::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("pack-0.plist"));
    const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    EXPECT_TRUE(texts.hasText(Language::Vietnamese, "draw_button"));
    EXPECT_TRUE(texts.hasText(Language::English, "draw_button"));
    stage::Director* director = stage::Director::getInstance();
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 4.0f);
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, 320.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The game's start and a headless one search the same folders in the same order: a resource
// the game finds, the arena and the tests find too, and the same file.
TEST_F(AppBootstrapStartTest, TheGamesStartSearchesTheSameFoldersAsAHeadlessOne) {
    stage::FileUtils& files = stage::FileUtils::getInstance();
    // Held as copies, because the second start below works on the same FileUtils instance and a
    // reference could end up compared with itself.
    const std::vector<std::string> headlessPaths = files.getSearchPaths();
    const std::vector<std::string> headlessOrder = files.getSearchResolutionsOrder();
    std::map<std::string, std::string> headlessFound;
    for (const ResourceCase& row : kResources) {
        headlessFound[row.name] = files.fullPathForFilename(row.name);
    }

    // The two languages disagree on purpose: the last check shows that "en" from the options wins
    // over the Vietnamese system locale.
    LaunchOptions options;
    options.language = "en";
    options.systemLocale = "vi_VN.UTF-8";
    AppBootstrap::Settings game = AppBootstrap::Settings::game(options);
    // The same root and data folder as the headless start, so that full paths can be compared as
    // plain strings.
    game.resourceRoot = DREL_TEST_RESOURCES;
    game.dataDir = folder.path();
    game.sheetsInBackground = false;
    ASSERT_GT(AppBootstrap::start(std::move(game)), 0);

    EXPECT_EQ(files.getSearchPaths(), headlessPaths);
    EXPECT_EQ(files.getSearchResolutionsOrder(), headlessOrder);
    for (const ResourceCase& row : kResources) {
        EXPECT_EQ(files.fullPathForFilename(row.name), headlessFound[row.name]) << row.kind;
    }
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::English) << "the command line's";
}

} // namespace
} // namespace drel
