/*
 * Decides from stored values whether the rating dialog may open, and records what the player
 * answers. initialize() has to run once per app start before canShow(), as it resets the answer,
 * the reference time and the count for a new version. setRate() later changes the same stored
 * answer and time that canShow() reads.
 */
#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"

#include "Classes/Config.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateDialog.hpp"
#include "Classes/services/PlatformAgent.hpp"
#include "platform/stage/Application.hpp"
#include "platform/stage/Log.hpp"

namespace drel {

AppRateManager& AppRateManager::getInstance() {
    static AppRateManager instance;
    return instance;
}

void AppRateManager::initialize() {
    // A repeated call would count one start twice and let the dialog come too early.
    if (initialized_) {
        STAGE_LOG_ERROR();
        return;
    }
    initialized_ = true;
    unsigned starts = zo::get<keys::VersionStartCount>();
    const std::string version = PlatformAgent::getInstance().getVersionCode();
    // The very first start counts as a new version too, so the wait has a stored beginning
    // even where the platform reports no version.
    if (zo::get<keys::LastVersionCode>() != version || starts == 0) {
        zo::set<keys::RateAnswer>(AppRate::NotAnswered);
        zo::set<keys::RateReferenceTime>(WallClock::nowSeconds());
        starts = 0;
    }
    // After a version change starts is 0, so 1 is stored; the second start stores 2 and the third
    // 3, the first count canShow() lets through.
    zo::set<keys::LastVersionCode>(version);
    zo::set<keys::VersionStartCount>(starts + 1);
}

bool AppRateManager::canShow() const {
    if (Config::getInstance().getString("links", "store").empty()) {
        return false;
    }
    const AppRate answer = zo::get<keys::RateAnswer>();
    if (answer == AppRate::Rated || answer == AppRate::Declined) {
        return false;
    }
    if (zo::get<keys::VersionStartCount>() <= 2) {
        return false;
    }
    // A stored time at either end of the range must not wrap the difference round.
    long long waited = 0;
    if (__builtin_sub_overflow(WallClock::nowSeconds(), zo::get<keys::RateReferenceTime>(),
                               &waited)) {
        return false;
    }
    // With the reference at 1000, a player who has not answered can be asked from 87400, one who
    // chose to be reminded from 173800.
    return waited >= (answer == AppRate::RemindLater ? kRemindWait : kFirstWait);
}

bool AppRateManager::tryShow() {
    if (!canShow()) {
        return false;
    }
    AppRateDialog::openTopLevel();
    return true;
}

void AppRateManager::setRate(AppRate answer) {
    zo::set<keys::RateAnswer>(answer);
    if (answer == AppRate::Rated) {
        openUrl();
    } else if (answer == AppRate::RemindLater) {
        zo::set<keys::RateReferenceTime>(WallClock::nowSeconds());
    }
}

bool AppRateManager::openUrl() const {
    const std::string link = Config::getInstance().getString("links", "store");
    return !link.empty() && stage::Application::getInstance().openURL(link);
}

} // namespace drel
