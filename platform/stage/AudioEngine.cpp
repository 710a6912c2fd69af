/*
 * Holds the process-wide engine in a function-local static, created on first use, with a
 * NullAudioEngine standing in when none is installed.
 */
#include "platform/stage/AudioEngine.hpp"

#include "platform/stage/NullAudioEngine.hpp"

namespace stage {

namespace {

std::unique_ptr<AudioEngine>& installedEngine() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<NullAudioEngine>();
    return engine;
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    return *installedEngine();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // This destroys the previous engine, so references from getInstance() must not be kept across
    // the call.
    installedEngine() = engine ? std::move(engine) : std::make_unique<NullAudioEngine>();
}

} // namespace stage
