/*
 * Answers the app's ads calls locally and reports their outcome through result codes. Banner calls
 * update a table of views by ad id, and a refresh then turns the stored state into a show or hide
 * on the presenter. Full-screen ads go through load, ready and show, where showing uses up the
 * load and the presenter's handlers later report the outcome. The configuration decides whether
 * simulated ads appear or only the bonus break does.
 */
#include "platform/desktop/DesktopAdsPlugin.hpp"

#include "platform/plugin-kit/AdsTypes.hpp"
#include "platform/plugin-kit/PluginRegistry.hpp"
#include "platform/stage/Log.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace desktop {

using plugin_kit::MethodArgument;
using plugin_kit::PluginResult;

namespace {

constexpr int kFullWidth = -1;
constexpr int kAutoHeight = -2;

// Reads the ad id from a plain string or from the first member of an object. Anything else gives
// an empty id, which createAd refuses, so later lookups for it find nothing.
std::string textArgument(const MethodArgument& argument) {
    if (argument.is_string()) {
        return argument.get<std::string>();
    }
    if (argument.is_object() && argument.contains("Param1") && argument["Param1"].is_string()) {
        return argument["Param1"].get<std::string>();
    }
    return {};
}

// A missing member, a fraction such as 12.5 or a number in quotes gives 0.
int intMember(const MethodArgument& argument, const char* name) {
    if (argument.is_object() && argument.contains(name) && argument[name].is_number_integer()) {
        return argument[name].get<int>();
    }
    return 0;
}

} // namespace

AdsConfig AdsConfig::fromJson(const std::string& text) {
    AdsConfig config;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches together with arrays and plain values.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        STAGE_LOG_INFO("ads: the app configuration is not a JSON object; no ads are simulated");
        return config;
    }
    auto ads = document.find("ads");
    if (ads == document.end() || !ads->is_object()) {
        return config;
    }
    // Overwrites a duration only with a number from 0 to 60, both included. A rewardedSeconds of
    // 90 or "5" is passed over, so the default of 5 seconds stays.
    auto readSeconds = [&](const char* key, float& out) {
        auto found = ads->find(key);
        if (found != ads->end() && found->is_number() && found->get<double>() >= 0.0 &&
            found->get<double>() <= 60.0) {
            out = found->get<float>();
        }
    };
    auto simulated = ads->find("simulated");
    if (simulated != ads->end() && simulated->is_boolean()) {
        config.simulated = simulated->get<bool>();
    }
    readSeconds("interstitialSeconds", config.interstitialSeconds);
    readSeconds("rewardedSeconds", config.rewardedSeconds);
    readSeconds("bonusSeconds", config.bonusSeconds);
    return config;
}

DesktopAdsPlugin::DesktopAdsPlugin(AdsConfig config, ScreenFactsSource screen,
                                   std::shared_ptr<AdsPresenter> presenter)
    : PluginProtocol(plugin_kit::kAdmobPluginName), config_(config), screen_(std::move(screen)),
      presenter_(std::move(presenter)) {
    // Accepts a call and returns an empty result, for methods that have nothing to do here.
    auto nothing = [](const MethodArgument&) { return PluginResult(); };
    defineMethod("initialize", nothing);
    defineMethod("addTestDevice", nothing);
    defineMethod("configMediationAdColony", nothing);
    defineMethod("getSizeInPixels", [this](const MethodArgument& a) {
        // An argument that is not an integer counts as 0 dp and so gives 0 pixels.
        return PluginResult(sizeInPixels(a.is_number_integer() ? a.get<int>() : 0));
    });
    defineMethod("getRealScreenWidthInPixels", [this](const MethodArgument&) {
        // The constructor's parameter has the same name as the method and hides it, so this-> is
        // needed to reach the method.
        return PluginResult(this->screen().widthPixels);
    });
    defineMethod("getRealScreenHeightInPixels", [this](const MethodArgument&) {
        return PluginResult(this->screen().heightPixels);
    });
    defineAdViewMethods();
    defineFullScreenMethods();
}

void DesktopAdsPlugin::registerWith(AdsConfig config, ScreenFactsSource screen,
                                    std::shared_ptr<AdsPresenter> presenter) {
    // The factory holds copies of the configuration and the screen source, while the plugins it
    // makes share one presenter.
    plugin_kit::PluginRegistry::getInstance().registerFactory(
        plugin_kit::kAdmobPluginName, [config, screen, presenter] {
            return std::make_unique<DesktopAdsPlugin>(config, screen, presenter);
        });
}

ScreenFacts DesktopAdsPlugin::screen() const {
    return screen_ ? screen_() : ScreenFacts{};
}

// Converts by the screen scale and rounds to the nearest pixel: 50 dp at scale 2 gives 100. The
// two special sizes are handled before the plain conversion.
int DesktopAdsPlugin::sizeInPixels(int dp) const {
    const ScreenFacts facts = screen();
    if (dp == kFullWidth) {
        return facts.widthPixels;
    }
    // A scale of zero or less counts as 1, which keeps the division for the automatic height
    // valid.
    const float scale = facts.scale > 0.0f ? facts.scale : 1.0f;
    if (dp == kAutoHeight) {
        // The automatic banner height grows with the screen: 32, 50 or 90 dp.
        const float heightDp = static_cast<float>(facts.heightPixels) / scale;
        // A screen 1600 pixels high at scale 2 is 800 dp, so the banner is 90 dp or 180 pixels. At
        // scale 1, 640 pixels give a banner of 50.
        const int banner = heightDp <= 400.0f ? 32 : (heightDp <= 720.0f ? 50 : 90);
        return static_cast<int>(std::lround(banner * scale));
    }
    return static_cast<int>(std::lround(static_cast<float>(dp) * scale));
}

void DesktopAdsPlugin::defineAdViewMethods() {
    auto create = [this](const MethodArgument& a) {
        createAd(a);
        return PluginResult();
    };
    defineMethod("createBannerAd", create);
    defineMethod("createNativeExpressAd", create);
    defineMethod("createNativeAdvancedAd", [this](const MethodArgument& a) {
        // Its width and height follow the type and layout id: members 4 and 5.
        MethodArgument sized = a;
        if (a.is_object()) {
            // Moves the size to the members createAd reads, in a copy because the argument is
            // const. Members 4 and 5 of 320 and 100 become a 320 by 100 dp view.
            sized["Param2"] = intMember(a, "Param4");
            sized["Param3"] = intMember(a, "Param5");
        }
        createAd(sized);
        return PluginResult();
    });
    defineMethod("destroyAd", [this](const MethodArgument& a) {
        const std::string id = textArgument(a);
        // The presenter hears only of ids created here; an unknown id passes through without
        // effect.
        if (presenter_ && views_.count(id) != 0) {
            presenter_->hideBanner(id);
        }
        views_.erase(id);
        return PluginResult();
    });
    defineMethod("showAd", [this](const MethodArgument& a) {
        auto found = views_.find(textArgument(a));
        if (found != views_.end()) {
            found->second.visible = true;
            refreshAd(found->first);
        }
        return PluginResult();
    });
    defineMethod("hideAd", [this](const MethodArgument& a) {
        auto found = views_.find(textArgument(a));
        if (found != views_.end()) {
            found->second.visible = false;
            refreshAd(found->first);
        }
        return PluginResult();
    });
    defineMethod("moveAd", [this](const MethodArgument& a) {
        auto found = views_.find(textArgument(a));
        if (found != views_.end()) {
            // The position is used as pixels without scaling, unlike the size, which is in dp. It
            // is stored for a hidden ad too and applies once the ad is shown.
            found->second.x = intMember(a, "Param2");
            found->second.y = intMember(a, "Param3");
            found->second.placed = true;
            refreshAd(found->first);
        }
        return PluginResult();
    });
}

// Registers a view that stays hidden until showAd. A second create with the same id changes
// nothing, so the first view keeps its size, position and visibility.
void DesktopAdsPlugin::createAd(const MethodArgument& argument) {
    const std::string id = textArgument(argument);
    if (id.empty() || views_.count(id) != 0) {
        return;
    }
    AdView view;
    view.widthDp = intMember(argument, "Param2");
    view.heightDp = intMember(argument, "Param3");
    views_[id] = view;
}

PixelRect DesktopAdsPlugin::rectOf(const AdView& view) const {
    PixelRect rect;
    rect.width = sizeInPixels(view.widthDp);
    rect.height = sizeInPixels(view.heightDp);
    if (view.placed) {
        rect.x = view.x;
        rect.y = view.y;
    } else {
        // Until moved, an ad sits at the bottom centre.
        const ScreenFacts facts = screen();
        // On a screen of 1000 by 640 pixels, a 320 by 50 ad lands at x 340 and y 590.
        rect.x = (facts.widthPixels - rect.width) / 2;
        rect.y = facts.heightPixels - rect.height;
    }
    return rect;
}

// Brings the presenter in line with the stored view. The id must be in views_, since at() throws
// otherwise; callers pass the key they have just found.
void DesktopAdsPlugin::refreshAd(const std::string& adId) {
    const AdView& view = views_.at(adId);
    if (!presenter_) {
        return;
    }
    // With simulation off a visible ad is still hidden, though its state is kept as if it were
    // showing.
    if (view.visible && config_.simulated) {
        presenter_->showBanner(adId, rectOf(view));
    } else {
        presenter_->hideBanner(adId);
    }
}

void DesktopAdsPlugin::defineFullScreenMethods() {
    defineMethod("loadInterstitialAd", [this](const MethodArgument&) {
        // Loading finishes at once. With simulation off the ad stays unready, and a later show
        // returns without reporting a result.
        interstitialLoaded_ = config_.simulated;
        return PluginResult();
    });
    defineMethod("loadRewardedAd", [this](const MethodArgument&) {
        // Without a network the rewarded video is the bonus break, always ready.
        rewardedLoaded_ = true;
        return PluginResult();
    });
    defineMethod("hasInterstitialAd",
                 [this](const MethodArgument&) { return PluginResult(interstitialLoaded_); });
    defineMethod("hasRewardedAd",
                 [this](const MethodArgument&) { return PluginResult(rewardedLoaded_); });
    defineMethod("showInterstitialAd", [this](const MethodArgument&) {
        showInterstitial();
        return PluginResult();
    });
    defineMethod("showRewardedAd", [this](const MethodArgument&) {
        showRewarded();
        return PluginResult();
    });
}

void DesktopAdsPlugin::showInterstitial() {
    if (!interstitialLoaded_) {
        return;
    }
    // Cleared before the presenter is checked, so an attempt that ends as "not shown" also uses up
    // the load.
    interstitialLoaded_ = false;
    if (!presenter_ || presenter_->isShowingBreak()) {
        // Whoever waits for the break must not wait forever.
        reportResult(plugin_kit::kAdsInterstitialFinished, "not shown");
        return;
    }
    // The handlers may run after this plugin is gone. They hold the token weakly, so lock() then
    // gives null and this is not touched.
    std::weak_ptr<int> alive = lifetime_;
    AdsPresenter::BreakHandlers handlers;
    handlers.closed = [this, alive] {
        if (alive.lock()) {
            reportResult(plugin_kit::kAdsInterstitialFinished, "closed");
        }
    };
    presenter_->showBreak(AdBreakKind::Interstitial, config_.interstitialSeconds,
                          std::move(handlers));
}

// Reports the earned reward and the closing as two separate results. When the break cannot be
// shown, only the closing is reported, so nobody waits and no reward is given.
void DesktopAdsPlugin::showRewarded() {
    if (!rewardedLoaded_) {
        return;
    }
    rewardedLoaded_ = false;
    if (!presenter_ || presenter_->isShowingBreak()) {
        reportResult(plugin_kit::kAdsRewardedVideoClosed, "not shown");
        return;
    }
    std::weak_ptr<int> alive = lifetime_;
    AdsPresenter::BreakHandlers handlers;
    // The reward is tied to the end of the countdown, not to the closing of the break.
    handlers.countdownFinished = [this, alive] {
        if (alive.lock()) {
            reportResult(plugin_kit::kAdsRewardEarned, "reward earned");
        }
    };
    handlers.closed = [this, alive] {
        if (alive.lock()) {
            reportResult(plugin_kit::kAdsRewardedVideoClosed, "closed");
        }
    };
    // Both branches hand over the same handlers, so the app gets the same result codes for a
    // simulated video and a bonus break.
    if (config_.simulated) {
        presenter_->showBreak(AdBreakKind::RewardedVideo, config_.rewardedSeconds,
                              std::move(handlers));
    } else {
        presenter_->showBreak(AdBreakKind::BonusBreak, config_.bonusSeconds, std::move(handlers));
    }
}

} // namespace desktop
