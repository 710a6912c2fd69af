/*
 * Plays one music track and a set of effects through SDL2_mixer, and stays silent when no audio
 * device opens. Effects go from file name to decoded chunk in chunks_, then to a resampled copy in
 * pitched_ when the pitch calls for one, and finally to a mixer channel whose current id is kept
 * in channelIds_. Music holds a single loaded track that is replaced when another file loads.
 * Suspension notes what was already paused before pausing everything, and music calls made
 * meanwhile change that note instead of the mixer. The constructor sets available_, and the
 * methods that reach the mixer check it first.
 */
#include "platform/desktop/SdlAudioEngine.hpp"

#include "platform/desktop/PitchResampler.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace desktop {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
// Upper bound on pitched_ over all effects together, which limits the memory spent on copies.
constexpr std::size_t kMaxPitchedCopies = 512;
// Gains above 1 are allowed, so a sound at gain 1 plays below full channel volume.
constexpr float kUnitGainVolume = 96.0f;

// Rounds before clamping to the mixer's 0 to 128 range: gain 1 at effects volume 0.5 gives 96 *
// 0.5 = 48, while gain 1.5 at full volume gives 144 and is cut to 128.
int mixerVolume(float factor) {
    return std::clamp(static_cast<int>(std::lround(factor)), 0, MIX_MAX_VOLUME);
}

// Builds a chunk the mixer can free like a loaded one, so both blocks come from SDL's allocator.
// Returns null when either allocation fails, after releasing the one that succeeded.
Mix_Chunk* chunkFromSamples(const std::vector<std::int16_t>& samples) {
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (buffer == nullptr || chunk == nullptr) {
        SDL_free(buffer);
        SDL_free(chunk);
        return nullptr;
    }
    std::memcpy(buffer, samples.data(), bytes);
    chunk->allocated = 1; // Mix_FreeChunk releases the buffer
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

} // namespace

SdlAudioEngine::SdlAudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        STAGE_LOG_INFO("audio: no audio subsystem (%s); playing silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // The device may open with other settings than these, and the mixer converts loaded sounds to
    // whatever it got. The actual format is therefore queried below.
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        STAGE_LOG_INFO("audio: no audio device (%s); playing silently", Mix_GetError());
        // Undoes the subsystem start here because the destructor returns early when available_ is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channelsOut_);
    // The resampler reads 16-bit samples, so with another output format effects keep their own
    // pitch.
    canResample_ = format == AUDIO_S16SYS && channelsOut_ > 0;
    // Sized by the number of channels really allocated; the index is the mixer channel and 0 marks
    // one with no effect recorded.
    channelIds_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    available_ = true;
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!available_) {
        return;
    }
    // Playback stops before the chunks and music are freed, and all of them are freed while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    freeMusic();
    for (auto& entry : pitched_) {
        Mix_FreeChunk(entry.second);
    }
    for (auto& entry : chunks_) {
        Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::suspend() {
    if (!available_ || suspended_) {
        return;
    }
    suspended_ = true;
    // The paused states must be read before the matching pause calls, otherwise everything would
    // look paused by the app and unsuspend would resume nothing.
    musicPausedBeforeSuspend_ = Mix_PausedMusic() != 0;
    Mix_PauseMusic();
    pausedBeforeSuspend_.assign(channelIds_.size(), false);
    for (std::size_t c = 0; c < channelIds_.size(); ++c) {
        pausedBeforeSuspend_[c] = Mix_Paused(static_cast<int>(c)) != 0;
    }
    Mix_Pause(-1);
}

void SdlAudioEngine::unsuspend() {
    if (!available_ || !suspended_) {
        return;
    }
    suspended_ = false;
    if (!musicPausedBeforeSuspend_) {
        Mix_ResumeMusic();
    }
    // Channels the app had paused stay paused. An effect started during the suspension on a
    // channel noted as not paused begins to sound here.
    for (std::size_t c = 0; c < pausedBeforeSuspend_.size(); ++c) {
        if (!pausedBeforeSuspend_[c]) {
            Mix_Resume(static_cast<int>(c));
        }
    }
}

bool SdlAudioEngine::isMusicPausedInMixer() const {
    return available_ && Mix_PausedMusic() != 0;
}

// Returns the track for the file, reusing the loaded one when the name matches. Loading a
// different file halts and frees the current track, so preloading also ends the music that is
// playing.
Mix_Music* SdlAudioEngine::loadMusic(const std::string& file) {
    if (music_ != nullptr && musicFile_ == file) {
        return music_;
    }
    std::string path = stage::FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        return nullptr;
    }
    // The new track is opened before the old one is let go, so a missing or unreadable file leaves
    // the current music untouched.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        STAGE_LOG_INFO("audio: cannot read music %s (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    Mix_HaltMusic();
    freeMusic();
    music_ = music;
    musicFile_ = file;
    return music_;
}

void SdlAudioEngine::freeMusic() {
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_.clear();
    }
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (available_) {
        loadMusic(file);
    }
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!available_) {
        // Without a device the flag alone answers isBackgroundMusicPlaying, so the app still sees
        // its music as started.
        musicActive_ = true;
        return;
    }
    Mix_Music* music = loadMusic(file);
    if (music == nullptr) {
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_ * MIX_MAX_VOLUME));
    // For music a count of 1 plays the track once, unlike Mix_PlayChannel, where 0 means once.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        STAGE_LOG_INFO("audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
        return;
    }
    musicActive_ = true;
    // Music started in the background is held at once and noted as not paused by the app, so
    // unsuspend lets it play.
    if (suspended_) {
        Mix_PauseMusic();
        musicPausedBeforeSuspend_ = false;
    }
}

void SdlAudioEngine::stopBackgroundMusic() {
    musicActive_ = false;
    if (available_) {
        Mix_HaltMusic();
    }
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (!available_) {
        return;
    }
    // The mixer is already paused by the suspension; only what unsuspend will do changes.
    if (suspended_) {
        musicPausedBeforeSuspend_ = true;
        return;
    }
    Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (!available_) {
        return;
    }
    if (suspended_) {
        musicPausedBeforeSuspend_ = false;
        return;
    }
    Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    if (!available_) {
        return musicActive_;
    }
    // musicActive_ stays true when an unlooped track runs out, so the mixer is asked as well.
    return musicActive_ && (Mix_PlayingMusic() != 0 || Mix_PausedMusic() != 0);
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampedVolume(volume);
    if (available_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_ * MIX_MAX_VOLUME));
    }
}

// Caches by the name as given, not by the resolved path. Failures are not cached, so a later call
// tries the file again.
Mix_Chunk* SdlAudioEngine::loadChunk(const std::string& file) {
    auto found = chunks_.find(file);
    if (found != chunks_.end()) {
        return found->second;
    }
    std::string path = stage::FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        STAGE_LOG_INFO("audio: cannot read effect %s (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[file] = chunk;
    return chunk;
}

// Picks the chunk to play for a pitch. It falls back to the unshifted original whenever a copy is
// not needed or cannot be made, and returns null only when the file itself cannot be loaded.
Mix_Chunk* SdlAudioEngine::pitchedChunk(const std::string& file, float pitch) {
    Mix_Chunk* original = loadChunk(file);
    const int step = PitchResampler::pitchStep(pitch);
    if (original == nullptr || !canResample_ || step == PitchResampler::pitchStep(1.0f)) {
        return original;
    }
    auto key = std::make_pair(file, step);
    auto found = pitched_.find(key);
    if (found != pitched_.end()) {
        return found->second;
    }
    // Once the limit is reached, new pitch steps play unshifted until unloadEffect makes room;
    // copies already held are still used.
    if (pitched_.size() >= kMaxPitchedCopies) {
        return original;
    }
    // A frame is one sample per output channel: in stereo 4 bytes, so a 4000-byte chunk has 1000
    // frames.
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channelsOut_);
    const std::size_t frames = original->alen / frameBytes;
    // Resampled at the step's own pitch, not the requested one, so the shared copy does not depend
    // on which nearby pitch came first.
    auto samples =
        PitchResampler::resample(reinterpret_cast<const std::int16_t*>(original->abuf), frames,
                                 channelsOut_, PitchResampler::pitchOfStep(step));
    Mix_Chunk* copy = chunkFromSamples(samples);
    if (copy == nullptr) {
        return original;
    }
    pitched_[key] = copy;
    return copy;
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    if (available_) {
        loadChunk(file);
    }
}

void SdlAudioEngine::forgetPitchedCopies(const std::string& file) {
    for (auto it = pitched_.begin(); it != pitched_.end();) {
        if (it->first.first == file) {
            Mix_FreeChunk(it->second);
            // erase returns the next valid iterator; advancing the erased one would be undefined.
            it = pitched_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlAudioEngine::unloadEffect(const std::string& file) {
    if (!available_) {
        return;
    }
    forgetPitchedCopies(file);
    auto found = chunks_.find(file);
    if (found != chunks_.end()) {
        Mix_FreeChunk(found->second); // halts the channels still playing it
        chunks_.erase(found);
    }
}

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    if (!available_) {
        return INVALID_EFFECT_ID;
    }
    Mix_Chunk* chunk = pitchedChunk(file, pitch);
    if (chunk == nullptr) {
        return INVALID_EFFECT_ID;
    }
    // The mixer picks a free channel. When none is free it returns -1 and the effect is dropped.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelIds_.size()) {
        return INVALID_EFFECT_ID;
    }
    // A channel keeps its volume from the previous sound, so it is set for each play.
    Mix_Volume(channel, mixerVolume(kUnitGainVolume * std::max(gain, 0.0f) * effectsVolume_));
    // Panning only lowers the far side: 0.5 gives left 128 and right 255, and -1 gives 255 and 0.
    // A pan that is not finite counts as centred.
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    if (suspended_) {
        Mix_Pause(channel);
    }
    const unsigned id = nextId_++;
    // When the counter wraps onto the invalid id it restarts at 1, so no effect is given that
    // value.
    if (nextId_ == INVALID_EFFECT_ID) {
        nextId_ = 1;
    }
    channelIds_[static_cast<std::size_t>(channel)] = id;
    return id;
}

// A finished effect's id stays in its slot until the channel is reused. Stopping it late therefore
// halts an idle channel or matches nothing, and never cuts off a newer sound.
void SdlAudioEngine::stopEffect(unsigned id) {
    if (!available_ || id == INVALID_EFFECT_ID) {
        return;
    }
    for (std::size_t c = 0; c < channelIds_.size(); ++c) {
        if (channelIds_[c] == id) {
            Mix_HaltChannel(static_cast<int>(c));
            channelIds_[c] = 0;
        }
    }
}

void SdlAudioEngine::stopAllEffects() {
    if (available_) {
        Mix_HaltChannel(-1);
        std::fill(channelIds_.begin(), channelIds_.end(), 0u);
    }
}

void SdlAudioEngine::pauseAllEffects() {
    if (available_) {
        Mix_Pause(-1);
    }
}

void SdlAudioEngine::resumeAllEffects() {
    if (available_ && !suspended_) {
        Mix_Resume(-1);
    }
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    // Applied when an effect starts; channels already playing keep their volume, unlike the music,
    // which changes at once.
    effectsVolume_ = clampedVolume(volume);
}

} // namespace desktop
