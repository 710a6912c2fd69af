/*
 * Follows a picture from the request to the texture cache, through decoding on worker threads, to
 * its upload and the frame that draws it. A loader that makes up pixels and a renderer that
 * records uploads take the place of the real ones, so the tests can count decodes and see whether
 * pixels were readied before they went up. Time moves only by calls to mainLoop: a picture on
 * screen is finished within that frame, while one that is not drawn waits until the first frame is
 * over and then takes its turn. The director, the cache and the file settings are shared by the
 * whole program, so each test sets them up and puts them back.
 */
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/ImageLoader.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/TextureCache.hpp"
#include "tests/stage/ErrorLines.hpp"
#include "tests/stage/PictureBytes.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace stage {
namespace {

// Real pixels for every picture but "broken.png", counted, on whichever thread asks.
class PixelLoader : public ImageLoader {
  public:
    std::optional<Image> load(const std::string& fullPath) override {
        // Counted before the check for the broken picture, so a failed decode counts as well.
        ++loads;
        if (fullPath.ends_with("broken.png")) {
            return std::nullopt;
        }
        auto image = HeaderImageLoader::readSize(fullPath);
        if (image) {
            // Four bytes per pixel, all 200. The preparation writes 42 into the first byte, so
            // that byte tells readied pixels from raw ones.
            image->rgba.assign(static_cast<std::size_t>(image->width) * image->height * 4, 200);
        }
        return image;
    }
    // Atomic because worker threads raise it while the test reads it.
    std::atomic<int> loads = 0;
};

// Records each upload: whether it came readied by the preparation (which marks the first byte)
// and whether it had pixels at all; keeps the last frame drawn.
class UploadRecorder : public Renderer {
  public:
    struct Upload {
        int width;
        int height;
        bool prepared;
        bool hadPixels;
        int firstByte;
    };
    TextureHandle createTexture(int width, int height, const std::uint8_t* pixels) override {
        return record(width, height, pixels, false);
    }
    PixelPreparation getPixelPreparation() const override {
        // The function captures nothing and touches only the pixels it is given, so it does not
        // depend on the recorder when it runs on another thread.
        return [](std::uint8_t* rgba, int, int) { rgba[0] = 42; };
    }
    TextureHandle createPreparedTexture(int width, int height,
                                        const std::uint8_t* pixels) override {
        return record(width, height, pixels, true);
    }
    void deleteTexture(TextureHandle) override {}
    void submit(const RenderFrame& frame) override { last = frame; }
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

    std::vector<Upload> uploads;
    RenderFrame last;

  private:
    TextureHandle record(int width, int height, const std::uint8_t* pixels, bool prepared) {
        // A texture without pixels is recorded with -1, which no byte can equal.
        uploads.push_back({width, height, prepared, pixels != nullptr, pixels ? pixels[0] : -1});
        // The handle is the number of uploads so far: the first texture gets 1 and no two share
        // one.
        return static_cast<TextureHandle>(uploads.size());
    }
};

class BackgroundPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::countErrors(errors);
        director->reset();
        auto recorder = std::make_unique<UploadRecorder>();
        // The director takes ownership of the recorder, and the cache that of the loader below;
        // these plain pointers only let the tests look inside.
        renderer = recorder.get();
        director->setRenderer(std::move(recorder));
        auto pixels = std::make_unique<PixelLoader>();
        loader = pixels.get();
        cache.setImageLoader(std::move(pixels));
        cache.removeAllTextures();
        FileUtils::getInstance().setDefaultResourceRootPath(folder.path());
        FileUtils::getInstance().setSearchPaths({"Resources-main"});
        // The files hold just a PNG header with a size. That is enough to create a texture, and
        // the pixels come from the loader.
        folder.write("Resources-main/pack-0.png", testing::pngHeader(64, 32));
        folder.write("Resources-main/pack-1.png", testing::pngHeader(16, 8));
        folder.write("Resources-main/broken.png", testing::pngHeader(4, 4));
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        scene = nullptr;
        director->reset();
        cache.removeAllTextures();
        // One test switches this on for the shared cache; left on, it would change what addImage
        // does in the next.
        cache.setBackgroundDecoding(false);
        cache.setImageLoader(nullptr);
        ReleasePool::getInstance().drain();
        FileUtils::getInstance().setSearchPaths({});
        Log::setSink(nullptr);
    }

    void show(Texture2D* texture) { scene->addChild(Sprite::createWithTexture(texture)); }
    // Has no time limit, so call it only after a frame that has let the workers begin; before that
    // it could wait forever.
    void waitUntilDecoded(const Texture2D* texture) {
        while (!texture->isDecoded()) {
            std::this_thread::yield();
        }
    }

    Director* director = Director::getInstance();
    TextureCache& cache = TextureCache::getInstance();
    UploadRecorder* renderer = nullptr;
    PixelLoader* loader = nullptr;
    testing::TempFolder folder;
    RefPtr<Scene> scene;
    int errors = 0;
};

TEST_F(BackgroundPicturesTest, ATextureHasItsSizeAtOnceAndItsReadiedPixelsByItsFirstFrame) {
    Texture2D* sheet = cache.addImageAsync("pack-0.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getPixelsWide(), 64);
    EXPECT_EQ(sheet->getPixelsHigh(), 32);
    EXPECT_FALSE(sheet->isLoaded());
    // Asking again for a picture that is still pending returns the same texture and does not force
    // it to load, as the empty upload list below confirms.
    EXPECT_EQ(cache.addImage("pack-0.png"), sheet);
    Texture2D* other = cache.addImageAsync("pack-1.png");
    show(sheet);
    show(other);
    EXPECT_TRUE(renderer->uploads.empty());

    // Both textures are on screen, so this one frame has to wait for their decodes and upload them
    // before it is submitted.
    director->mainLoop(1.0f / 60);

    ASSERT_EQ(renderer->uploads.size(), 2u);
    for (const auto& upload : renderer->uploads) {
        EXPECT_TRUE(upload.prepared);
        EXPECT_EQ(upload.firstByte, 42) << "readied once, before the upload";
    }
    EXPECT_TRUE(sheet->isLoaded());
    ASSERT_EQ(renderer->last.commands.size(), 2u);
    // Uploaded as their decodes finish, in either order; the frame has their real handles.
    EXPECT_EQ(renderer->last.commands[0].texture, sheet->getHandle());
    EXPECT_EQ(renderer->last.commands[1].texture, other->getHandle());
    EXPECT_NE(sheet->getHandle(), other->getHandle());
    // One decode per picture, although the first was requested twice.
    EXPECT_EQ(loader->loads.load(), 2);
    EXPECT_EQ(cache.getLoadingCount(), 0u);
}

TEST_F(BackgroundPicturesTest, PicturesNotDrawnGoUpOneAFrameOnceTheFirstFrameIsShown) {
    Texture2D* first = cache.addImageAsync("pack-0.png");
    Texture2D* second = cache.addImageAsync("pack-1.png");
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(loader->loads.load(), 0) << "the first frame has the machine to itself";
    director->mainLoop(1.0f / 60); // lets the workers begin
    waitUntilDecoded(first);
    waitUntilDecoded(second);
    // A decode that finishes early may already have been uploaded in the previous frame, so the
    // count starts from here. Either way the next frame adds exactly one and the total ends at
    // two.
    const std::size_t before = renderer->uploads.size();
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(renderer->uploads.size(), before + 1);
    director->mainLoop(1.0f / 60);
    EXPECT_TRUE(first->isLoaded());
    EXPECT_TRUE(second->isLoaded());
    EXPECT_EQ(renderer->uploads.size(), 2u);
    EXPECT_EQ(cache.getLoadingCount(), 0u);
}

TEST_F(BackgroundPicturesTest, AnUndecodablePictureDrawsAnEmptyTextureWithTheErrorLine) {
    Texture2D* broken = cache.addImageAsync("broken.png");
    ASSERT_NE(broken, nullptr) << "its header is a picture's";
    show(broken);
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(renderer->uploads.size(), 1u);
    // The failed decode still produces a texture with a handle, only without pixels, so the sprite
    // can be drawn as usual.
    EXPECT_FALSE(renderer->uploads[0].hadPixels);
    EXPECT_EQ(renderer->last.commands[0].texture, broken->getHandle());
    // Without a readable header there is no size to give, so no texture is made at all.
    EXPECT_EQ(cache.addImageAsync("no-such.png"), nullptr);
}

TEST_F(BackgroundPicturesTest, WithBackgroundDecodingOnAddImageWaitsForNothing) {
    cache.setBackgroundDecoding(true);
    Texture2D* sheet = cache.addImage("pack-1.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->isLoaded());
    // Waits for the decode and uploads the result without any frame being run.
    cache.finishAllLoading();
    EXPECT_TRUE(sheet->isLoaded());
    EXPECT_EQ(renderer->uploads.size(), 1u);
}

TEST_F(BackgroundPicturesTest, AnImmediateLoadIsReadiedInPlaceAndNotCopied) {
    Texture2D* sheet = cache.addImage("pack-1.png");
    ASSERT_NE(sheet, nullptr);
    // With background decoding off, the call itself decodes, readies and uploads the picture; no
    // frame is needed.
    EXPECT_TRUE(sheet->isLoaded());
    ASSERT_EQ(renderer->uploads.size(), 1u);
    EXPECT_TRUE(renderer->uploads[0].prepared);
    EXPECT_EQ(renderer->uploads[0].firstByte, 42);
}

TEST_F(BackgroundPicturesTest, ClearingTheCacheGivesUpPicturesNotYetDecoded) {
    cache.addImageAsync("pack-0.png");
    cache.addImageAsync("pack-1.png");
    // The cache is cleared before the first frame, so no decode has started yet. The textures are
    // not kept here, as they may be gone after this call.
    cache.removeAllTextures();
    EXPECT_EQ(cache.getLoadingCount(), 0u);
    director->mainLoop(1.0f / 60);
    // Workers begin with the second frame, so a single frame would not show that the requests were
    // really dropped.
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(loader->loads.load(), 0);
    EXPECT_TRUE(renderer->uploads.empty());
}

} // namespace
} // namespace stage
