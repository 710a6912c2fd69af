/*
 * Runs the sprite frame cache, the texture cache and the header-only image loader against small
 * files written to a temporary folder. The fixture puts one sheet and its picture where the search
 * paths find them, and the tests load that sheet by bare name, then check geometry, lookups and
 * logged lines. The caches, file utilities and log are process-wide singletons, so setup and
 * teardown empty or reset them around each fixture test. The last two tests call static parsers
 * with literal input and need no fixture.
 */
#include "platform/stage/SpriteFrameCache.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/ImageLoader.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/TextureCache.hpp"
#include "tests/stage/PictureBytes.hpp"
#include "tests/stage/TempFolder.hpp"

#include "platform/stage/Ref.hpp"
#include "tests/stage/ErrorLines.hpp"

#include <gtest/gtest.h>

namespace stage {
namespace {

// Two entries are well formed, one of them rotated with an offset and a trimmed source size. The
// third has the word "three" where its rectangle needs a number, so loading this sheet yields two
// frames and one error line.
const char* const sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>big-icon-A-4.png</key>
    <dict>
      <key>frame</key><string>{{4,8},{120,160}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{120,160}}</string>
      <key>sourceSize</key><string>{120,160}</string>
    </dict>
    <key>avatar-1.png</key>
    <dict>
      <key>frame</key><string>{{200,0},{64,32}}</string>
      <key>offset</key><string>{2,-3}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{2,1},{64,32}}</string>
      <key>sourceSize</key><string>{70,40}</string>
    </dict>
    <key>broken.png</key>
    <dict>
      <key>frame</key><string>{{1,2},{three,4}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>sourceSize</key><string>{1,1}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>pack-0.png</string>
    <key>realTextureFileName</key><string>pack-0.png</string>
    <key>size</key><string>{512,256}</string>
  </dict>
</dict>
</plist>)";

// The folder and the error list are new for each test, while the two references point at shared
// singletons whose state outlives the test.
class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::collectErrors(errors);
        Director::getInstance()->setContentScaleFactor(1);
        files.setDefaultResourceRootPath(folder.path());
        // The sheet is written under the second path, so finding it by bare name also shows that
        // the search goes past the first folder.
        files.setSearchPaths({"Resources-gen", "Resources-main/ipadhd"});
        folder.write("Resources-main/ipadhd/pack-0.plist", sheet);
        folder.write("Resources-main/ipadhd/pack-0.png", testing::pngHeader(512, 256));
        // Frames or textures left by an earlier test would upset the exact counts checked below.
        cache.removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        ReleasePool::getInstance().drain();
        cache.removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        files.setSearchPaths({});
        // The error list is a member and dies with the fixture, so the sink must be taken out
        // before that.
        Log::setSink(nullptr);
    }

    FileUtils& files = FileUtils::getInstance();
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    testing::TempFolder folder;
    std::vector<std::string> errors;
};

TEST_F(SpriteFrameCacheTest, ReadsTheFramesOfASheetWithTheirGeometry) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("pack-0.plist", "pack-0.png"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("pack-0.plist"));
    // Three entries minus the unreadable one.
    EXPECT_EQ(cache.getSpriteFrameCount(), 2u);

    SpriteFrame* card = cache.getSpriteFrameByName("big-icon-A-4.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getRectInPixels().origin, Vec2(4, 8));
    EXPECT_EQ(card->getRectInPixels().size, Size(120, 160));
    EXPECT_FALSE(card->isRotated());
    // 512 x 256 is what SetUp wrote into the picture's header, and the sheet's metadata repeats
    // it.
    EXPECT_EQ(card->getTexture()->getPixelsWide(), 512);
    EXPECT_EQ(card->getTexture()->getPixelsHigh(), 256);

    SpriteFrame* avatar = cache.getSpriteFrameByName("avatar-1.png");
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->isRotated());
    EXPECT_EQ(avatar->getOffsetInPixels(), Vec2(2, -3));
    // The original size comes from sourceSize, 70 x 40, and not from the 64 x 32 frame rectangle.
    EXPECT_EQ(avatar->getOriginalSizeInPixels(), Size(70, 40));
    // Frames of one sheet share a single texture object, so pointers are compared here and not
    // just sizes.
    EXPECT_EQ(avatar->getTexture(), card->getTexture());

    // The unreadable entry is skipped and named in the log.
    EXPECT_FALSE(cache.hasSpriteFrame("broken.png"));
    // Stops the test when nothing was logged, because the next line indexes the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("pack-0.plist frames/broken.png/frame"), std::string::npos);
}

TEST_F(SpriteFrameCacheTest, TheTextureComesFromTheMetadataWhenNotNamed) {
    // With one argument the picture name has to come from the sheet itself, whose metadata names
    // pack-0.png.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("pack-0.plist"));
    EXPECT_TRUE(cache.hasSpriteFrame("big-icon-A-4.png"));
}

TEST_F(SpriteFrameCacheTest, AMissingFrameGivesNullAndTheErrorLine) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("pack-0.plist", "pack-0.png"));
    // Loading the sheet already logged the line about broken.png, which would make the count below
    // two.
    errors.clear();
    EXPECT_EQ(cache.getSpriteFrameByName("card-back-9.png"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(" function:"), std::string::npos);
    EXPECT_NE(errors[0].find("card-back-9.png"), std::string::npos);
}

TEST_F(SpriteFrameCacheTest, SheetsStopAtTheFirstMissingNumber) {
    // The start-up loop: pack-0 exists, pack-1 does not.
    int loaded = 0;
    // The loop has no upper bound and ends only at the first number without a file. Number 0 is
    // found and loaded, number 1 is not, so the returned true is added once.
    for (int n = 0;; ++n) {
        const std::string plist = "pack-" + std::to_string(n) + ".plist";
        if (!files.isFileExist(plist)) {
            break;
        }
        loaded += cache.addSpriteFramesWithFile(plist, "pack-" + std::to_string(n) + ".png");
    }
    EXPECT_EQ(loaded, 1);
}

TEST_F(SpriteFrameCacheTest, ASheetWithoutItsTextureOrFramesIsRejected) {
    // The sheet itself is good, but no pack-5.png exists, so the texture is the sole reason for
    // refusal.
    folder.write("Resources-gen/pack-5.plist", sheet);
    EXPECT_FALSE(cache.addSpriteFramesWithFile("pack-5.plist", "pack-5.png"));
    // Here the picture exists and the sheet has no frames. The pack-7 call after it names a sheet
    // that was not written at all.
    folder.write("Resources-gen/pack-6.plist", "<plist><dict></dict></plist>");
    EXPECT_FALSE(cache.addSpriteFramesWithFile("pack-6.plist", "pack-0.png"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("pack-7.plist", "pack-0.png"));
    // The two readable entries of pack-5 must not stay behind after its load fails.
    EXPECT_EQ(cache.getSpriteFrameCount(), 0u);
    EXPECT_GE(errors.size(), 3u);
}

TEST(SheetTextTest, PointsAndRectsParseOnlyWhenWellFormed) {
    EXPECT_EQ(SpriteFrameCache::parsePoint("{12,-3.5}"), Vec2(12, -3.5f));
    EXPECT_EQ(SpriteFrameCache::parseRect("{{1,2},{3,4}}")->size, Size(3, 4));
    // A third number, a half-given size and a letter each give an empty result instead of a partly
    // filled value.
    EXPECT_FALSE(SpriteFrameCache::parsePoint("{1,2,3}").has_value());
    EXPECT_FALSE(SpriteFrameCache::parseRect("{{1,2},{3}}").has_value());
    EXPECT_FALSE(SpriteFrameCache::parseRect("{{a,2},{3,4}}").has_value());
}

TEST(HeaderImageLoaderTest, ReadsPngAndJpegSizesAndRejectsOtherBytes) {
    auto png = HeaderImageLoader::sizeFromBytes(testing::pngHeader(300, 200));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 300);
    EXPECT_EQ(png->height, 200);
    // This loader reads dimensions alone, so the image has a size but no pixel data.
    EXPECT_FALSE(png->hasPixels());
    auto jpeg = HeaderImageLoader::sizeFromBytes(testing::jpegHeader(1920, 1280));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(jpeg->width, 1920);
    EXPECT_EQ(jpeg->height, 1280);
    EXPECT_FALSE(HeaderImageLoader::sizeFromBytes("GIF89a....").has_value());
    // In a PNG the width ends at byte 20 and the height follows it, so this cut leaves the height
    // out.
    EXPECT_FALSE(HeaderImageLoader::sizeFromBytes(testing::pngHeader(300, 200).substr(0, 20)));
    // A complete header with a zero side is refused too.
    EXPECT_FALSE(HeaderImageLoader::sizeFromBytes(testing::pngHeader(0, 200)).has_value());
}

} // namespace
} // namespace stage
