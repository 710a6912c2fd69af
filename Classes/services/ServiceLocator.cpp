#include "Classes/services/ServiceLocator.hpp"

#include "Classes/services/AdsBuilder.hpp"
#include "Classes/services/CommonAudio.hpp"
#include "Classes/services/NullAds.hpp"
#include "platform/stage/Log.hpp"

namespace drel {

namespace {

/// Plays nothing; answers for an audio slot that was used before start-up filled it.
class SilentAudio : public AudioInterface {
  public:
    bool isSoundEffectEnabled() override { return false; }
    void setSoundEffectEnabled(bool) override {}
    void playSoundEffect(SoundEffect) override {}
    void stopAllSoundEffects() override {}
    bool isBackgroundMusicEnabled() override { return false; }
    void setBackgroundMusicEnabled(bool) override {}
    void playBackgroundMusic(BackgroundMusic) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void pause() override {}
    void resume() override {}
};

// The three ads slots are independent: filling admob or unity does not change what getAds answers.
struct Slots {
    std::unique_ptr<AdsInterface> ads;
    std::unique_ptr<AdsInterface> admob;
    std::unique_ptr<AdsInterface> unity;
    MultiAnalytics analytics;
    std::unique_ptr<AudioInterface> audio;
};

Slots& slots() {
    // A function-local static is built on first use, so services can be registered during other
    // static initialization without depending on file order.
    static Slots instance;
    return instance;
}

AdsInterface* filled(std::unique_ptr<AdsInterface>& slot) {
    if (!slot) {
        slot = AdsBuilder(AdsBuilder::Type::None).build();
    }
    return slot.get();
}

} // namespace

AdsInterface* ServiceLocator::getAds() {
    return filled(slots().ads);
}

void ServiceLocator::registerAds(std::unique_ptr<AdsInterface> ads) {
    slots().ads = std::move(ads);
}

void ServiceLocator::registerAdsAdmob(std::unique_ptr<AdsInterface> ads) {
    slots().admob = std::move(ads);
}

void ServiceLocator::registerAdsUnity(std::unique_ptr<AdsInterface> ads) {
    slots().unity = std::move(ads);
}

std::vector<AdsInterface*> ServiceLocator::getAllAds() {
    // Callers use both entries without a check, so an empty slot answers a NullAds.
    return {filled(slots().admob), filled(slots().unity)};
}

void ServiceLocator::deregisterAds() {
    slots().ads.reset();
    slots().admob.reset();
    slots().unity.reset();
}

MultiAnalytics* ServiceLocator::getAnalytics() {
    return &slots().analytics;
}

void ServiceLocator::registerAnalytics(std::unique_ptr<AnalyticsInterface> analytics) {
    slots().analytics.add(std::move(analytics));
}

void ServiceLocator::deregisterAnalytics() {
    // Only the back ends go; the MultiAnalytics object stays, so pointers from getAnalytics remain
    // valid.
    slots().analytics.clear();
}

AudioInterface* ServiceLocator::getAudio() {
    auto& audio = slots().audio;
    if (!audio) {
        // Kind 0 is not a kind the factory knows, so it gives null and the silent fallback below
        // takes the slot.
        audio = AudioFactory::create(0);
    }
    if (!audio) {
        // Audio is registered at start-up; a use before that is a programming error that
        // should cost silence, not a crash.
        STAGE_LOG_ERROR();
        audio = std::make_unique<SilentAudio>();
    }
    return audio.get();
}

void ServiceLocator::registerAudio(std::unique_ptr<AudioInterface> audio) {
    slots().audio = std::move(audio);
}

void ServiceLocator::deregisterAudio() {
    slots().audio.reset();
}

} // namespace drel
