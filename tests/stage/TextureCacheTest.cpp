/*
 * Tests that the texture cache finds pictures by name, decodes them once, reports failures and
 * lets go of unused textures. The fixture writes two picture headers and one undecodable file to a
 * temporary folder and counts error lines. A counting loader can be installed in the shared cache
 * to see when decoding really happens, and teardown removes it again.
 */
#include "platform/stage/TextureCache.hpp"

#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Ref.hpp"
#include "tests/stage/ErrorLines.hpp"
#include "tests/stage/PictureBytes.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>

namespace stage {
namespace {

// Counts decodes and answers with real pixels, as the desktop decoder would.
class CountingLoader : public ImageLoader {
  public:
    // The counter belongs to the caller, because the cache takes ownership of the loader. It must
    // be alive whenever load runs.
    explicit CountingLoader(int& loads) : loads_(loads) {}
    std::optional<Image> load(const std::string& fullPath) override {
        ++loads_;
        auto image = HeaderImageLoader().load(fullPath);
        if (image) {
            // Four bytes a pixel, so 64 x 32 gives 8192 bytes. The cast comes first so that the
            // product is computed in size_t and not in int.
            image->rgba.assign(static_cast<std::size_t>(image->width) * image->height * 4, 200);
        }
        return image;
    }

  private:
    int& loads_;
};

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::countErrors(errors);
        FileUtils::getInstance().setDefaultResourceRootPath(folder.path());
        FileUtils::getInstance().setSearchPaths({"Resources-main"});
        folder.write("Resources-main/background-0.jpg", testing::jpegHeader(1920, 1280));
        folder.write("Resources-main/light.png", testing::pngHeader(64, 32));
        folder.write("Resources-main/broken.png", "not a picture");
        cache.removeAllTextures();
    }
    void TearDown() override {
        cache.removeAllTextures();
        // The new textures are also held by the release pool until it drains.
        ReleasePool::getInstance().drain();
        // The cache outlives the test, so a loader left here would go on writing to a counter that
        // no longer exists.
        cache.setImageLoader(nullptr);
        FileUtils::getInstance().setSearchPaths({});
        Log::setSink(nullptr);
    }

    TextureCache& cache = TextureCache::getInstance();
    testing::TempFolder folder;
    int errors = 0;
};

TEST_F(TextureCacheTest, HeadlessTexturesHaveTheSizesOfTheirPictures) {
    Texture2D* background = cache.addImage("background-0.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPixelsWide(), 1920);
    EXPECT_EQ(background->getPixelsHigh(), 1280);
    // The texture keeps the resolved full path, not the short name it was asked for by.
    EXPECT_EQ(background->getPath(), folder / "Resources-main/background-0.jpg");
    EXPECT_EQ(cache.addImage("light.png")->getPixelsWide(), 64);
    EXPECT_EQ(errors, 0);
}

TEST_F(TextureCacheTest, EachPictureIsDecodedOnceThroughTheInstalledLoader) {
    int loads = 0;
    cache.setImageLoader(std::make_unique<CountingLoader>(loads));
    Texture2D* first = cache.addImage("light.png");
    EXPECT_EQ(cache.addImage("light.png"), first);
    // The short name and the full path must lead to the same entry, or the picture would be
    // decoded twice.
    EXPECT_EQ(cache.addImage(folder / "Resources-main/light.png"), first);
    EXPECT_EQ(cache.getTextureForKey("light.png"), first);
    EXPECT_EQ(loads, 1);
    cache.removeTextureForKey("light.png");
    EXPECT_EQ(cache.getTextureCount(), 0u);
    // Once its entry is removed, the picture is decoded again, which brings the count to two.
    cache.addImage("light.png");
    EXPECT_EQ(loads, 2);
}

TEST_F(TextureCacheTest, MissingOrUndecodablePicturesGiveNullAndTheErrorLine) {
    // An absent file, bytes that are no picture and an empty name each give null and one error
    // line, and none leaves an entry in the cache.
    EXPECT_EQ(cache.addImage("no-such.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.addImage(""), nullptr);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, UnusedTexturesCanBeDropped) {
    RefPtr<Texture2D> held = cache.addImage("light.png");
    cache.addImage("background-0.jpg");
    // The pool's references would make both textures count as used. After the drain only the one
    // in held has an owner outside the cache.
    ReleasePool::getInstance().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("light.png"), held.get());
}

} // namespace
} // namespace stage
