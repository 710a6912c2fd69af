/*
 * Flips sound on a press and shows the state as an icon. Presses and scene entry both end in
 * updateIcon, which loads textures only when the frame changes.
 */
#include "Classes/common/SoundButton.hpp"

#include "Classes/components/DataKeys.hpp"
#include "Classes/services/ServiceLocator.hpp"

namespace drel {

bool SoundButton::init() {
    if (!ButtonEx::init()) {
        return false;
    }
    setPressedActionEnabled(true);
    setZoomScale(-0.1f);
    addClickEventListener([this](stage::Ref*) { onPressed(); });
    updateIcon();
    return true;
}

void SoundButton::onEnter() {
    ButtonEx::onEnter();
    // The stored setting may have changed while the button was off the stage.
    updateIcon();
}

void SoundButton::onPressed() {
    AudioInterface* audio = ServiceLocator::getAudio();
    audio->playSoundEffect(SoundEffect::ButtonClick);
    // The effects setting alone decides the new state, so music that differed from it falls into
    // step.
    const bool wasOn = audio->isSoundEffectEnabled();
    const bool on = !wasOn;
    audio->setBackgroundMusicEnabled(on);
    audio->setSoundEffectEnabled(on);
    updateIcon(on);
    ServiceLocator::getAnalytics()->trackEvent("Sound button", wasOn ? "Disabled" : "Enabled", "",
                                               -1);
}

void SoundButton::updateIcon() {
    updateIcon(zo::get<keys::SoundEffectEnabled>());
}

void SoundButton::updateIcon(bool enabled) {
    const std::string frame = enabled ? kOnFrame : kOffFrame;
    // iconFrame_ starts empty, so the first call does load a frame.
    if (frame == iconFrame_) {
        return;
    }
    iconFrame_ = frame;
    loadTextures(frame, frame, frame, stage::ui::TextureResType::PLIST);
}

} // namespace drel
