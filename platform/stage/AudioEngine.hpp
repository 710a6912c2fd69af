#pragma once

#include <algorithm>
#include <memory>
#include <string>

namespace stage {

/// The simple audio engine: one background music track and any number of sound effects. File
/// names are resource names found through FileUtils. The desktop shell installs the real engine;
/// until then a NullAudioEngine answers.
class AudioEngine {
  public:
    static constexpr unsigned INVALID_EFFECT_ID = 0;

    virtual ~AudioEngine() = default;

    static AudioEngine& getInstance();
    /// Replaces the process-wide engine (null restores a NullAudioEngine).
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    /// True from play until stop, also while paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    /// Pitch and gain are factors (1 leaves the sound as recorded), pan runs from -1 (left) to 1
    /// (right). Returns the id of the playing effect, or INVALID_EFFECT_ID when it cannot play.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;

  protected:
    /// Volumes are kept from 0 to 1; a level outside is taken as the nearer end.
    static float clampedVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
};

} // namespace stage
