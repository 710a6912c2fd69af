/*
 * Runs the real SdlAudioEngine on SDL's dummy driver, with a tone that the fixture writes to a
 * temporary folder. Effects are checked through their ids and the number of pitched copies kept,
 * music through the engine's own state and that of the mixer. The fixture sets the driver and the
 * resource root before a test body builds its engine, and the engine is destroyed with the body,
 * before the folder is removed.
 */
#include "platform/desktop/SdlAudioEngine.hpp"
#include "platform/stage/FileUtils.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// A short mono 16-bit sine as a WAV file.
void writeTone(const fs::path& path, int frames) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // A 440 Hz tone at 44100 samples a second, with a peak of 8000, well inside the 16-bit
        // range.
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / 44100));
    }
    // WAV fields are little-endian; the bytes go out as they lie in memory, so the host must be
    // little-endian as well.
    auto u32 = [](std::ofstream& out, std::uint32_t v) {
        out.write(reinterpret_cast<char*>(&v), 4);
    };
    auto u16 = [](std::ofstream& out, std::uint16_t v) {
        out.write(reinterpret_cast<char*>(&v), 2);
    };
    std::ofstream out(path, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes, so of the 44-byte header 36 count. For
    // 4410 frames that is 36 + 8820 = 8856.
    u32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per
    // frame and bits per sample. The rate, frame size and bit depth must agree with each other.
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, 44100);
    u32(out, 44100 * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class SdlAudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy driver mixes without a sound card, so the real mixer paths run here.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Each test has its own folder: ctest may run them side by side.
        dir = fs::temp_directory_path() /
              ("drel-audio-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::create_directories(dir);
        writeTone(dir / "tick.wav", 4410);
        // FileUtils is shared by the whole process, so each test points it at its own folder
        // again.
        stage::FileUtils::getInstance().setDefaultResourceRootPath(dir.string() + "/");
        stage::FileUtils::getInstance().setSearchPaths({""});
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Normal pitch needs no copy. Pitches 1.5 and 1.501 fall on the same step and share one, though
// each play gets its own id; 0.7 adds a second. Unloading the effect must drop its copies as well.
TEST_F(SdlAudioEngineTest, EffectsPlayAtPitchWithOneCopyPerPitchStep) {
    SdlAudioEngine audio;
    ASSERT_TRUE(audio.isAvailable());
    const unsigned plain = audio.playEffect("tick.wav", false, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(plain, stage::AudioEngine::INVALID_EFFECT_ID);
    EXPECT_EQ(audio.getPitchedCopyCount(), 0u);

    const unsigned high = audio.playEffect("tick.wav", false, 1.5f, -0.2f, 1.4f);
    const unsigned again = audio.playEffect("tick.wav", false, 1.501f, 0.2f, 1.2f);
    EXPECT_NE(high, stage::AudioEngine::INVALID_EFFECT_ID);
    EXPECT_NE(again, high);
    EXPECT_EQ(audio.getPitchedCopyCount(), 1u);
    audio.playEffect("tick.wav", false, 0.7f, 0.0f, 1.0f);
    EXPECT_EQ(audio.getPitchedCopyCount(), 2u);

    audio.stopEffect(high);
    audio.stopAllEffects();
    audio.unloadEffect("tick.wav");
    EXPECT_EQ(audio.getPitchedCopyCount(), 0u);
}

TEST_F(SdlAudioEngineTest, MissingFilesDoNotPlay) {
    SdlAudioEngine audio;
    EXPECT_EQ(audio.playEffect("nothing.mp3"), stage::AudioEngine::INVALID_EFFECT_ID);
    audio.playBackgroundMusic("nothing.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// Music can be held for two separate reasons: the app paused it, or the shell suspended the
// engine. The mixer may play only when neither holds, so unsuspend must not undo a pause made by
// the app.
TEST_F(SdlAudioEngineTest, MusicStaysPausedAcrossTheShellSuspension) {
    SdlAudioEngine audio;
    ASSERT_TRUE(audio.isAvailable());
    audio.playBackgroundMusic("tick.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.3f);

    // The app paused its music before the window left; coming back must not restart it.
    audio.suspend();
    EXPECT_TRUE(audio.isMusicPausedInMixer());
    audio.unsuspend();
    EXPECT_FALSE(audio.isMusicPausedInMixer());

    audio.pauseBackgroundMusic();
    audio.suspend();
    audio.unsuspend();
    EXPECT_TRUE(audio.isMusicPausedInMixer());
    // A paused track still counts as playing for the app; only stopping it, or never having
    // started one, gives false.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Resumed by the app while the window is away: it plays once the window is back.
    audio.suspend();
    // Withdraws the app's pause while the suspension stands, so the mixer stays paused until
    // unsuspend.
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isMusicPausedInMixer());
    audio.unsuspend();
    EXPECT_FALSE(audio.isMusicPausedInMixer());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

} // namespace
} // namespace desktop
