/*
 * Turns audio calls into Request entries passed to record(), and updates the state that the
 * getters report. No sound runs, so a track never ends by itself: even with loop false it counts
 * as playing until stopBackgroundMusic().
 */
#include "platform/stage/NullAudioEngine.hpp"

#include <algorithm>

namespace stage {

void NullAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Request request{Call::PlayMusic, file};
    request.loop = loop;
    record(request);
    music_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void NullAudioEngine::stopBackgroundMusic() {
    // music_ is kept after the stop, so the entry names the last file played, or an empty name if
    // none was.
    record({Call::StopMusic, music_});
    musicPlaying_ = false;
    musicPaused_ = false;
}

void NullAudioEngine::pauseBackgroundMusic() {
    record({Call::PauseMusic, music_});
    // Pausing with nothing playing is recorded but leaves the paused flag false.
    musicPaused_ = musicPlaying_;
}

void NullAudioEngine::resumeBackgroundMusic() {
    record({Call::ResumeMusic, music_});
    musicPaused_ = false;
}

void NullAudioEngine::setBackgroundMusicVolume(float volume) {
    Request request{Call::SetMusicVolume};
    // Clamped before recording, so the entry and the getter hold the same value.
    request.volume = clampedVolume(volume);
    record(request);
    musicVolume_ = request.volume;
}

void NullAudioEngine::record(Request request) {
    // At 4096 entries the oldest 2048 go, and the push below leaves 2049.
    if (requests_.size() >= kKeptRequests) {
        // The older half goes at once, so the cost of forgetting is shared over many requests.
        requests_.erase(requests_.begin(), requests_.begin() + kKeptRequests / 2);
    }
    requests_.push_back(std::move(request));
}

unsigned NullAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    // Positional initialisation: the values must follow the field order of Request.
    Request request{Call::PlayEffect, file, loop, pitch, pan, gain};
    request.id = nextEffectId_++;
    record(request);
    return request.id;
}

void NullAudioEngine::stopEffect(unsigned id) {
    Request request{Call::StopEffect};
    request.id = id;
    record(request);
}

void NullAudioEngine::setEffectsVolume(float volume) {
    Request request{Call::SetEffectsVolume};
    request.volume = clampedVolume(volume);
    record(request);
    effectsVolume_ = request.volume;
}

std::vector<NullAudioEngine::Request> NullAudioEngine::requestsOf(Call call) const {
    std::vector<Request> result;
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(result),
                 [call](const Request& request) { return request.call == call; });
    return result;
}

} // namespace stage
