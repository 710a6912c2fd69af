#pragma once

#include "Classes/services/AudioInterface.hpp"

#include <memory>
#include <string>

namespace drel {

/// The audio service over the engine's audio engine; the switches are stored settings.
class CommonAudio : public AudioInterface {
  public:
    /// How one effect is played: its file and the ranges its pitch, pan and gain are drawn from
    /// at every play (equal bounds give a fixed value).
    struct EffectSound {
        std::string file;
        float minPitch, maxPitch;
        float minPan, maxPan;
        float minGain, maxGain;
    };

    static constexpr float kMusicVolume = 0.3f;

    CommonAudio();

    /// The sound of an effect; null for a value outside the table.
    static const EffectSound* findEffect(SoundEffect effect);

    bool isSoundEffectEnabled() override;
    void setSoundEffectEnabled(bool enabled) override;
    void playSoundEffect(SoundEffect effect) override;
    void stopAllSoundEffects() override;
    bool isBackgroundMusicEnabled() override;
    void setBackgroundMusicEnabled(bool enabled) override;
    void playBackgroundMusic(BackgroundMusic music) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void pause() override;
    void resume() override;

  private:
    BackgroundMusic lastMusic_ = BackgroundMusic::Main;
    bool started_ = false;
};

/// Creates the audio service of a kind: 1 is CommonAudio, other kinds give none.
class AudioFactory {
  public:
    static std::unique_ptr<AudioInterface> create(int type);
};

} // namespace drel
