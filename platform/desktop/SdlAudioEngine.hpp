#pragma once

#include "platform/stage/AudioEngine.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

/// The audio engine over SDL2_mixer: one looping music track and effects with real pitch (a
/// resampled copy of the decoded sound, cached per pitch step), pan and gain.
class SdlAudioEngine : public stage::AudioEngine {
  public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;

    /// False when no audio device could be opened; every call is then a quiet no-op.
    bool isAvailable() const { return available_; }

    /// The shell's own pause while the window is in the background, kept apart from the app's
    /// pause so that returning restores exactly what was playing.
    void suspend();
    void unsuspend();
    bool isSuspended() const { return suspended_; }
    /// Whether the mixer holds the music paused (by the app or by the suspension).
    bool isMusicPausedInMixer() const;

    /// Resampled copies kept, one per effect and pitch step.
    std::size_t getPitchedCopyCount() const { return pitched_.size(); }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

  private:
    Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadChunk(const std::string& file);
    Mix_Chunk* pitchedChunk(const std::string& file, float pitch);
    void freeMusic();
    void forgetPitchedCopies(const std::string& file);

    bool available_ = false;
    bool canResample_ = false;
    int channelsOut_ = 2;
    bool suspended_ = false;
    bool musicPausedBeforeSuspend_ = false;
    bool musicActive_ = false; // from play until stop, also while paused
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitched_;
    std::vector<unsigned> channelIds_;
    std::vector<bool> pausedBeforeSuspend_;
    unsigned nextId_ = 1;
};

} // namespace desktop
