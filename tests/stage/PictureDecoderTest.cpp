/*
 * Checks where and when queued pictures are decoded: by the thread that takes a job, by the
 * workers once background decoding is allowed, or not at all when jobs are dropped. Each decode
 * function leaves a trace, a thread id or a count, that the test reads afterwards.
 */
#include "platform/stage/PictureDecoder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace stage {
namespace {

// A picture of the given width, made on whichever thread runs the decode, which it records.
PictureDecoder::Decode pictureOf(int width, std::atomic<std::thread::id>& decodedOn) {
    // The thread id is captured by reference, so the atomic must outlive the decode.
    return [width, &decodedOn]() -> std::optional<Image> {
        decodedOn = std::this_thread::get_id();
        Image image;
        image.width = width;
        image.height = 1;
        // Four bytes per pixel for a single row, so the buffer agrees with the stated size.
        image.rgba.assign(static_cast<std::size_t>(width) * 4, 7);
        return image;
    };
}

TEST(PictureDecoderTest, BeforeBackgroundDecodingIsAllowedATakenJobIsDecodedByTheTaker) {
    PictureDecoder decoder(2);
    std::atomic<std::thread::id> decodedOn;
    auto job = decoder.submit(pictureOf(5, decodedOn));
    EXPECT_TRUE(job->isQueued());
    // No worker may start yet, so taking the job runs the decode right here instead of waiting.
    const auto image = PictureDecoder::take(job);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(decodedOn.load(), std::this_thread::get_id());
    EXPECT_FALSE(PictureDecoder::take(job)) << "a job gives its picture once";
}

TEST(PictureDecoderTest, HurriedAndBackgroundJobsAreDecodedByTheWorkers) {
    PictureDecoder decoder(1);
    std::atomic<std::thread::id> hurriedOn;
    std::atomic<std::thread::id> backgroundOn;
    auto hurried = decoder.submit(pictureOf(3, hurriedOn));
    auto background = decoder.submit(pictureOf(4, backgroundOn));
    decoder.hurry(hurried);
    decoder.allowBackground();
    // Waiting on the finished flag alone: taking a job a worker has not begun would decode it here.
    while (!hurried->isFinished() || !background->isFinished()) {
        std::this_thread::yield();
    }
    EXPECT_EQ(PictureDecoder::take(hurried)->width, 3);
    EXPECT_EQ(PictureDecoder::take(background)->width, 4);
    EXPECT_NE(hurriedOn.load(), std::this_thread::get_id());
    EXPECT_NE(backgroundOn.load(), std::this_thread::get_id());
}

TEST(PictureDecoderTest, DroppedJobsEndWithoutAPictureAndAreNeverDecoded) {
    // The counter and the job live outside the inner block so that they can be checked after the
    // decoder has been destroyed.
    std::atomic<int> decodes = 0;
    std::shared_ptr<PictureDecoder::Job> job;
    {
        PictureDecoder decoder(2);
        job = decoder.submit([&decodes]() -> std::optional<Image> {
            ++decodes;
            // A decode that ran would yield a picture, so an empty result below means it was
            // skipped.
            return Image{};
        });
        decoder.dropQueuedAndWait();
        // Finished means that nothing more will happen to the job, not that it holds a picture.
        EXPECT_TRUE(job->isFinished());
        auto later = decoder.submit([&decodes]() -> std::optional<Image> {
            ++decodes;
            return Image{};
        });
        // The decoder's end drops what is still queued.
    }
    EXPECT_FALSE(PictureDecoder::take(job));
    EXPECT_EQ(decodes.load(), 0);
}

} // namespace
} // namespace stage
