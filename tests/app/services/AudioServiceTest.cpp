/*
 * Runs CommonAudio against a recording engine, so that what the service asks of the audio engine
 * can be read back as a list of requests. The fixture installs the recorder as the process-wide
 * engine, and the tests compare its requests and paused state with the stored sound settings. The
 * last test goes through AudioFactory and ServiceLocator instead of building the service itself.
 * Engine, locator and random source outlive a single test, so the fixture puts them back
 * afterwards.
 */
#include "Classes/components/DataKeys.hpp"
#include "Classes/services/CommonAudio.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "platform/stage/NullAudioEngine.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "tests/app/SaveFileFixture.hpp"

namespace drel {
namespace {

using Call = stage::NullAudioEngine::Call;

class AudioServiceTest : public testing::SaveFileFixture {
  protected:
    void SetUp() override {
        SaveFileFixture::SetUp();
        auto recorder = std::make_unique<stage::NullAudioEngine>();
        // The pointer is taken before the move. After it the engine slot owns the recorder and
        // this member just observes it.
        engine = recorder.get();
        stage::AudioEngine::setInstance(std::move(recorder));
        // A fixed seed repeats the same random draws on every run, so the range checks and the
        // comparison of two pitches cannot pass one day and fail the next.
        stage::RandomHelper::seed(17);
    }
    void TearDown() override {
        // The service is dropped before the engine, so one that still calls the engine on its way
        // out finds the recorder in place.
        ServiceLocator::deregisterAudio();
        stage::AudioEngine::setInstance(nullptr);
        stage::RandomHelper::seedFromDevice();
        SaveFileFixture::TearDown();
    }

    stage::NullAudioEngine* engine = nullptr;
};

TEST_F(AudioServiceTest, EffectsOffPlayNothingAndAreNotReplayedWhenBackOn) {
    CommonAudio audio;
    audio.setSoundEffectEnabled(false);
    // Switching effects off also cuts those still sounding, with a single stop request.
    EXPECT_EQ(engine->requestsOf(Call::StopAllEffects).size(), 1u);
    audio.playSoundEffect(SoundEffect::Deal);
    audio.setSoundEffectEnabled(true);
    // The Deal asked for while effects were off is dropped, not queued: switching them on again
    // starts nothing.
    EXPECT_TRUE(engine->requestsOf(Call::PlayEffect).empty());
    EXPECT_TRUE(zo::get<keys::SoundEffectEnabled>());
    // A fresh request does play, which shows that the empty list above came from the switch and
    // not from a recorder that hears nothing.
    audio.playSoundEffect(SoundEffect::ButtonClick);
    ASSERT_EQ(engine->requestsOf(Call::PlayEffect).size(), 1u);
    EXPECT_EQ(engine->requestsOf(Call::PlayEffect)[0].file, "button_click.mp3");
}

TEST_F(AudioServiceTest, EveryEffectPlaysItsFileWithinItsRanges) {
    CommonAudio audio;
    // Each pair holds the lowest and highest value allowed, and equal ends mean a fixed value.
    // CardDrawn and CardMoved share a file and a gain range and differ in pitch alone: 0.7 to 1.5
    // against 0.9 to 1.2.
    const struct {
        SoundEffect effect;
        const char* file;
        float pitch[2], pan[2], gain[2];
    } table[] = {
        {SoundEffect::ButtonClick, "button_click.mp3", {1.0f, 1.0f}, {0, 0}, {1.0f, 1.0f}},
        {SoundEffect::Deal, "chia_bai.mp3", {0.7f, 1.5f}, {-0.2f, 0.2f}, {1.2f, 1.5f}},
        {SoundEffect::CardPlayed, "card_played_1.mp3", {0.7f, 1.5f}, {0, 0}, {0.9f, 1.2f}},
        {SoundEffect::CardDrawn, "rut_bai_1.mp3", {0.7f, 1.5f}, {0, 0}, {0.9f, 1.2f}},
        {SoundEffect::CardCaptured, "card_captured.mp3", {0.9f, 1.2f}, {0, 0}, {1.0f, 1.0f}},
        {SoundEffect::CardMoved, "rut_bai_1.mp3", {0.9f, 1.2f}, {0, 0}, {0.9f, 1.2f}},
        {SoundEffect::Win, "win.mp3", {1.0f, 1.0f}, {0, 0}, {1.0f, 1.0f}},
        {SoundEffect::Lose, "lose.mp3", {1.0f, 1.0f}, {0, 0}, {1.0f, 1.0f}},
    };
    for (const auto& row : table) {
        std::vector<float> pitches;
        // Twenty plays sample the random ranges. Clearing the requests first leaves exactly one
        // entry to look at per play.
        for (int play = 0; play < 20; ++play) {
            engine->clearRequests();
            audio.playSoundEffect(row.effect);
            const auto plays = engine->requestsOf(Call::PlayEffect);
            ASSERT_EQ(plays.size(), 1u);
            const auto& r = plays[0];
            EXPECT_EQ(r.file, row.file);
            EXPECT_FALSE(r.loop);
            EXPECT_GE(r.pitch, row.pitch[0]);
            EXPECT_LE(r.pitch, row.pitch[1]);
            EXPECT_GE(r.pan, row.pan[0]);
            EXPECT_LE(r.pan, row.pan[1]);
            EXPECT_GE(r.gain, row.gain[0]);
            EXPECT_LE(r.gain, row.gain[1]);
            pitches.push_back(r.pitch);
        }
        // A pitch drawn once and then reused would still lie in its range, so the first and the
        // twentieth play must also differ. Rows with equal ends are left out because their pitch
        // is constant.
        if (row.pitch[0] != row.pitch[1]) {
            EXPECT_NE(pitches.front(), pitches.back()) << row.file << ": drawn at every play";
        }
    }
    // A value that names no effect in the table is reported as one error and does not bring the
    // service down.
    audio.playSoundEffect(static_cast<SoundEffect>(8));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AudioServiceTest, MusicPausesAndResumesInsteadOfRestarting) {
    CommonAudio audio;
    // The volume is already set once the service is built, before any track is asked for.
    EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), CommonAudio::kMusicVolume);
    audio.playBackgroundMusic(BackgroundMusic::Main);
    audio.playBackgroundMusic(BackgroundMusic::Main);
    ASSERT_EQ(engine->requestsOf(Call::PlayMusic).size(), 1u) << "already playing";
    EXPECT_EQ(engine->currentMusic(), "background.mp3");
    EXPECT_TRUE(engine->requestsOf(Call::PlayMusic)[0].loop);

    audio.setBackgroundMusicEnabled(false);
    EXPECT_TRUE(engine->isBackgroundMusicPaused());
    EXPECT_FALSE(zo::get<keys::BackgroundMusicEnabled>());
    audio.setBackgroundMusicEnabled(true);
    EXPECT_FALSE(engine->isBackgroundMusicPaused());
    // Still one PlayMusic after off and on, but one ResumeMusic: the track goes on from where it
    // paused instead of starting over.
    EXPECT_EQ(engine->requestsOf(Call::PlayMusic).size(), 1u);
    EXPECT_EQ(engine->requestsOf(Call::ResumeMusic).size(), 1u);
}

TEST_F(AudioServiceTest, MusicAskedForWhileOffStartsWhenTurnedOn) {
    // Stored before the service is built, so the service begins its life with music off.
    zo::set<keys::BackgroundMusicEnabled>(false);
    CommonAudio audio;
    audio.playBackgroundMusic(BackgroundMusic::Main);
    EXPECT_TRUE(engine->requestsOf(Call::PlayMusic).empty());
    // Unlike an effect, a track asked for while off is remembered, so switching music on starts it
    // without a second request.
    audio.setBackgroundMusicEnabled(true);
    EXPECT_EQ(engine->requestsOf(Call::PlayMusic).size(), 1u);
}

TEST_F(AudioServiceTest, BackgroundPausesMusicAndStopsEffects) {
    CommonAudio audio;
    audio.playBackgroundMusic(BackgroundMusic::Main);
    // The two kinds of sound are treated differently: music is paused so that it can go on later,
    // while effects are stopped.
    audio.pause();
    EXPECT_TRUE(engine->isBackgroundMusicPaused());
    EXPECT_EQ(engine->requestsOf(Call::StopAllEffects).size(), 1u);
    audio.resume();
    EXPECT_FALSE(engine->isBackgroundMusicPaused());

    // Coming back to the foreground must not override the player's choice, so resume() has to look
    // at the setting as well as at the paused track.
    audio.setBackgroundMusicEnabled(false);
    audio.pause();
    audio.resume();
    EXPECT_TRUE(engine->isBackgroundMusicPaused()) << "music switched off stays paused";
}

TEST_F(AudioServiceTest, FactoryAndLocator) {
    EXPECT_EQ(AudioFactory::create(0), nullptr);
    // The created service is a temporary that lives to the end of this statement, long enough for
    // the cast to look at its type.
    EXPECT_NE(dynamic_cast<CommonAudio*>(AudioFactory::create(1).get()), nullptr);

    // Used before start-up registered it: reported, and silent rather than missing.
    AudioInterface* early = ServiceLocator::getAudio();
    ASSERT_NE(early, nullptr);
    early->playSoundEffect(SoundEffect::ButtonClick);
    EXPECT_TRUE(engine->requestsOf(Call::PlayEffect).empty());
    EXPECT_EQ(errors.size(), 1u);

    ServiceLocator::registerAudio(AudioFactory::create(1));
    ServiceLocator::getAudio()->playSoundEffect(SoundEffect::Win);
    // The count is one, not two: the early request was not kept and played after registration.
    EXPECT_EQ(engine->requestsOf(Call::PlayEffect).size(), 1u);
}

} // namespace
} // namespace drel
