#pragma once

namespace drel {

/// The game's sound effects.
enum class SoundEffect : int {
    ButtonClick = 0,
    Deal = 1,
    CardPlayed = 2,
    CardDrawn = 3,
    CardCaptured = 4,
    CardMoved = 5,
    Win = 6,
    Lose = 7,
};

enum class BackgroundMusic : int { Main = 0 };

/// The game's audio: effects and the looping background music, each switchable by the player.
class AudioInterface {
  public:
    virtual ~AudioInterface() = default;

    virtual bool isSoundEffectEnabled() = 0;
    virtual void setSoundEffectEnabled(bool enabled) = 0;
    virtual void playSoundEffect(SoundEffect effect) = 0;
    virtual void stopAllSoundEffects() = 0;
    virtual bool isBackgroundMusicEnabled() = 0;
    virtual void setBackgroundMusicEnabled(bool enabled) = 0;
    virtual void playBackgroundMusic(BackgroundMusic music) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    /// The app enters the background / the foreground.
    virtual void pause() = 0;
    virtual void resume() = 0;
};

} // namespace drel
