/*
 * Plays effects and music through the stage audio engine, subject to two on/off settings that are
 * read again at each request. An effect is looked up in a table by its enum value and varied at
 * random within its ranges. For music, lastMusic_ keeps the latest request even while music is
 * off, and started_ decides whether switching it on starts that music or resumes it.
 */
#include "Classes/services/CommonAudio.hpp"

#include "Classes/components/DataKeys.hpp"
#include "platform/stage/AudioEngine.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/RandomHelper.hpp"

#include <array>

namespace drel {

namespace {

// Of the two equal names the card-played sound was picked from, one is kept.
const std::array<CommonAudio::EffectSound, 8> kEffects = {{
    {"button_click.mp3", 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
    {"chia_bai.mp3", 0.7f, 1.5f, -0.2f, 0.2f, 1.2f, 1.5f},
    {"card_played_1.mp3", 0.7f, 1.5f, 0.0f, 0.0f, 0.9f, 1.2f},
    {"rut_bai_1.mp3", 0.7f, 1.5f, 0.0f, 0.0f, 0.9f, 1.2f},
    {"card_captured.mp3", 0.9f, 1.2f, 0.0f, 0.0f, 1.0f, 1.0f},
    {"rut_bai_1.mp3", 0.9f, 1.2f, 0.0f, 0.0f, 0.9f, 1.2f},
    {"win.mp3", 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
    {"lose.mp3", 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
}};

const char* const kBackgroundMusicFile = "background.mp3";

stage::AudioEngine& engine() {
    return stage::AudioEngine::getInstance();
}

} // namespace

CommonAudio::CommonAudio() {
    engine().setBackgroundMusicVolume(kMusicVolume);
}

// The enum value is the index, so kEffects must keep the order of SoundEffect: CardMoved is 5 and
// takes the sixth row. A negative value becomes a huge index and also answers null.
const CommonAudio::EffectSound* CommonAudio::findEffect(SoundEffect effect) {
    const auto index = static_cast<std::size_t>(effect);
    return index < kEffects.size() ? &kEffects[index] : nullptr;
}

bool CommonAudio::isSoundEffectEnabled() {
    return zo::get<keys::SoundEffectEnabled>();
}

void CommonAudio::setSoundEffectEnabled(bool enabled) {
    zo::set<keys::SoundEffectEnabled>(enabled);
    // The setting only blocks new effects, so those already sounding are stopped here.
    if (!enabled) {
        stopAllSoundEffects();
    }
}

void CommonAudio::playSoundEffect(SoundEffect effect) {
    if (!isSoundEffectEnabled()) {
        return;
    }
    const EffectSound* sound = findEffect(effect);
    if (sound == nullptr) {
        STAGE_LOG_ERROR();
        return;
    }
    // Drawn anew for each play, so that repeated effects do not sound identical; equal bounds give
    // a fixed value.
    const float pitch = stage::random(sound->minPitch, sound->maxPitch);
    const float pan = stage::random(sound->minPan, sound->maxPan);
    const float gain = stage::random(sound->minGain, sound->maxGain);
    engine().playEffect(sound->file, false, pitch, pan, gain);
}

void CommonAudio::stopAllSoundEffects() {
    engine().stopAllEffects();
}

bool CommonAudio::isBackgroundMusicEnabled() {
    return zo::get<keys::BackgroundMusicEnabled>();
}

void CommonAudio::setBackgroundMusicEnabled(bool enabled) {
    zo::set<keys::BackgroundMusicEnabled>(enabled);
    if (!enabled) {
        pauseBackgroundMusic();
    } else if (!started_) {
        // Works only because the setting was stored above: playBackgroundMusic checks it and would
        // return at once.
        playBackgroundMusic(lastMusic_);
    } else {
        resumeBackgroundMusic();
    }
}

void CommonAudio::playBackgroundMusic(BackgroundMusic music) {
    // Remembered before the check, so a request made while music is off is honoured when it is
    // switched on.
    lastMusic_ = music;
    if (!isBackgroundMusicEnabled()) {
        return;
    }
    started_ = true;
    // Music that is already playing runs on instead of starting over.
    if (engine().isBackgroundMusicPlaying()) {
        return;
    }
    if (music != BackgroundMusic::Main) {
        STAGE_LOG_ERROR();
        return;
    }
    engine().playBackgroundMusic(kBackgroundMusicFile, true);
}

void CommonAudio::stopBackgroundMusic() {
    engine().stopBackgroundMusic();
}

void CommonAudio::pauseBackgroundMusic() {
    engine().pauseBackgroundMusic();
}

void CommonAudio::resumeBackgroundMusic() {
    engine().resumeBackgroundMusic();
}

// Leaves both settings untouched, so resume() can tell whether the player wants music.
void CommonAudio::pause() {
    pauseBackgroundMusic();
    stopAllSoundEffects();
}

// Music the player switched off stays silent, and effects cut by pause() are not replayed.
void CommonAudio::resume() {
    if (isBackgroundMusicEnabled()) {
        resumeBackgroundMusic();
    }
}

// Only type 1 has an implementation; callers must expect null for other numbers.
std::unique_ptr<AudioInterface> AudioFactory::create(int type) {
    if (type == 1) {
        return std::make_unique<CommonAudio>();
    }
    return nullptr;
}

} // namespace drel
