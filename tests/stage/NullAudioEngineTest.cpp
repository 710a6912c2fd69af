/*
 * Checks the silent audio engine, which plays nothing but records each request and tracks music
 * state, so that other tests can inspect what was asked for. The first tests use an engine of
 * their own; the last goes through the process-wide instance and puts the default back.
 */
#include "platform/stage/NullAudioEngine.hpp"

#include <gtest/gtest.h>

namespace stage {
namespace {

using Call = NullAudioEngine::Call;

TEST(NullAudioEngineTest, RecordsEveryRequestInOrderWithItsParameters) {
    NullAudioEngine audio;
    audio.setBackgroundMusicVolume(0.3f);
    audio.playBackgroundMusic("background.mp3", true);
    // After the file come loop, pitch, pan and gain, as the record at index 2 confirms.
    const unsigned first = audio.playEffect("chia_bai.mp3", false, 1.4f, -0.2f, 1.3f);
    const unsigned second = audio.playEffect("button_click.mp3");
    audio.stopEffect(first);
    audio.pauseBackgroundMusic();
    audio.stopAllEffects();

    const auto& requests = audio.requests();
    ASSERT_EQ(requests.size(), 7u);
    EXPECT_EQ(requests[0].call, Call::SetMusicVolume);
    EXPECT_FLOAT_EQ(requests[0].volume, 0.3f);
    EXPECT_EQ(requests[1].call, Call::PlayMusic);
    EXPECT_TRUE(requests[1].loop);
    EXPECT_EQ(requests[2].file, "chia_bai.mp3");
    EXPECT_FLOAT_EQ(requests[2].pitch, 1.4f);
    EXPECT_FLOAT_EQ(requests[2].pan, -0.2f);
    EXPECT_FLOAT_EQ(requests[2].gain, 1.3f);
    EXPECT_NE(first, second);
    EXPECT_NE(first, AudioEngine::INVALID_EFFECT_ID);
    // Effect ids tie a stop request to the play request that returned the id.
    EXPECT_EQ(requests[4].call, Call::StopEffect);
    EXPECT_EQ(requests[4].id, first);
    EXPECT_EQ(audio.requestsOf(Call::PlayEffect).size(), 2u);
}

TEST(NullAudioEngineTest, ALongSessionKeepsOnlyTheLatestRequests) {
    NullAudioEngine audio;
    // Five times the cap plus three forces repeated discarding and ends away from a round
    // multiple.
    const std::size_t played = NullAudioEngine::kKeptRequests * 5 + 3;
    unsigned last = 0;
    for (std::size_t i = 0; i < played; ++i) {
        last = audio.playEffect("sound/click.wav", false, 1.0f, 0.0f, 1.0f);
    }
    EXPECT_LE(audio.requests().size(), NullAudioEngine::kKeptRequests);
    // The lower bound lets the engine discard old requests in blocks of up to half the cap.
    EXPECT_GE(audio.requests().size(), NullAudioEngine::kKeptRequests / 2);
    EXPECT_EQ(audio.requests().back().id, last);
    // Holds when the kept ids run on without a gap: ids 10 to 14 give 10 + 5 - 1 = 14.
    EXPECT_EQ(audio.requests().front().id + audio.requests().size() - 1, last) << "in order";
}

TEST(NullAudioEngineTest, MusicStateFollowsPlayPauseResumeAndStop) {
    NullAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("m.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // Paused music still counts as playing; only stopping ends that state.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPaused());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The last track's name survives the stop.
    EXPECT_EQ(audio.currentMusic(), "m.mp3");
}

TEST(AudioEngineTest, TheProcessEngineCanBeReplacedAndFallsBackToTheNullOne) {
    auto installed = std::make_unique<NullAudioEngine>();
    // Ownership moves into the engine slot below, so this pointer is the way to inspect the
    // records. It must not be used once the instance is replaced.
    NullAudioEngine* raw = installed.get();
    AudioEngine::setInstance(std::move(installed));
    AudioEngine::getInstance().playEffect("win.mp3");
    EXPECT_EQ(raw->requests().size(), 1u);
    AudioEngine::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(&AudioEngine::getInstance()), nullptr);
}

} // namespace
} // namespace stage
