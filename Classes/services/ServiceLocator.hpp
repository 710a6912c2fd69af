#pragma once

#include "Classes/services/AdsInterface.hpp"
#include "Classes/services/AudioInterface.hpp"
#include "Classes/services/MultiAnalytics.hpp"

#include <memory>
#include <vector>

namespace drel {

/// Process-wide slots for the services the screens use. Start-up fills them; a slot asked for
/// before it is filled answers a silent stand-in rather than nothing.
class ServiceLocator {
  public:
    static AdsInterface* getAds();
    static void registerAds(std::unique_ptr<AdsInterface> ads);
    static void registerAdsAdmob(std::unique_ptr<AdsInterface> ads);
    static void registerAdsUnity(std::unique_ptr<AdsInterface> ads);
    /// The AdMob service, then the Unity one.
    static std::vector<AdsInterface*> getAllAds();
    static void deregisterAds();

    static MultiAnalytics* getAnalytics();
    static void registerAnalytics(std::unique_ptr<AnalyticsInterface> analytics);
    static void deregisterAnalytics();

    static AudioInterface* getAudio();
    static void registerAudio(std::unique_ptr<AudioInterface> audio);
    static void deregisterAudio();
};

} // namespace drel
