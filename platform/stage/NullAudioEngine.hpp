/*
 * Provides a silent audio engine whose calls leave a bounded, ordered list of entries beside a
 * little playback state. Simple calls are recorded inline here, while those that also change
 * state, or carry more than a file name, are defined out of line. Both kinds go through record(),
 * which enforces the size limit.
 */
#pragma once

#include "platform/stage/AudioEngine.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace stage {

/// Plays nothing and records the requests, in order, so tests can check what was asked. A long
/// session without sound (headless games, the arena) keeps only the latest kKeptRequests, so the
/// record never grows game after game.
class NullAudioEngine : public AudioEngine {
  public:
    enum class Call {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        SetEffectsVolume,
    };

    // One recorded call. Fields that a call does not use keep these defaults, so a volume of 0 in
    // a PlayMusic entry means nothing. The fields are filled by position, so reordering them
    // changes what the brace initialisers set.
    struct Request {
        Call call;
        std::string file = {};
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        float volume = 0.0f;
        unsigned id = INVALID_EFFECT_ID;
    };

    void preloadBackgroundMusic(const std::string& file) override {
        record({Call::PreloadMusic, file});
    }
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    // Stays true while the music is paused; check isBackgroundMusicPaused() as well to tell the
    // two apart.
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override { record({Call::PreloadEffect, file}); }
    void unloadEffect(const std::string& file) override { record({Call::UnloadEffect, file}); }
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override { record({Call::StopAllEffects}); }
    void pauseAllEffects() override { record({Call::PauseAllEffects}); }
    void resumeAllEffects() override { record({Call::ResumeAllEffects}); }
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

    static constexpr std::size_t kKeptRequests = 4096;

    // A live view: later calls add to it and may drop its older half, so indexes and iterators do
    // not stay valid. requestsOf() returns copies instead.
    const std::vector<Request>& requests() const { return requests_; }
    /// The requests of one kind, in order.
    std::vector<Request> requestsOf(Call call) const;
    // The last file played, even after a stop.
    const std::string& currentMusic() const { return music_; }
    // Empties the record only; music state, volumes and the next effect id carry on.
    void clearRequests() { requests_.clear(); }

  private:
    void record(Request request);

    std::vector<Request> requests_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    // Grows by one with each playEffect(), so the first effect gets 1 and the second 2.
    unsigned nextEffectId_ = 1;
};

} // namespace stage
