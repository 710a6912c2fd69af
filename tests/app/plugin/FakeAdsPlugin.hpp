#pragma once

#include "platform/plugin-kit/AdsTypes.hpp"
#include "platform/plugin-kit/PluginManager.hpp"
#include "platform/plugin-kit/PluginRegistry.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace drel::testing {

/// Stands in for the ads plugin: records every call with the argument it received, answers
/// sizes as twice the dp (the full width and automatic height with fixed pixels) and a screen
/// of 1081 x 600 pixels, and holds an interstitial or a video ready when told to.
class FakeAdsPlugin : public plugin_kit::PluginProtocol {
  public:
    static constexpr int kScreenWidth = 1081;
    static constexpr int kScreenHeight = 600;
    static constexpr int kFullWidthPixels = 1081;
    static constexpr int kAutoHeightPixels = 100;

    FakeAdsPlugin() : PluginProtocol(plugin_kit::kAdmobPluginName) {
        for (const char* method :
             {"initialize", "addTestDevice", "configMediationAdColony", "createBannerAd",
              "createNativeExpressAd", "createNativeAdvancedAd", "destroyAd", "showAd", "hideAd",
              "moveAd", "loadInterstitialAd", "loadRewardedAd", "showInterstitialAd",
              "showRewardedAd"}) {
            defineMethod(method, [this, method](const plugin_kit::MethodArgument& argument) {
                calls.emplace_back(method, argument);
                return plugin_kit::PluginResult();
            });
        }
        defineMethod("getSizeInPixels", [](const plugin_kit::MethodArgument& argument) {
            const int dp = argument.get<int>();
            if (dp == -1) {
                return plugin_kit::PluginResult(kFullWidthPixels);
            }
            return plugin_kit::PluginResult(dp == -2 ? kAutoHeightPixels : dp * 2);
        });
        defineMethod("getRealScreenWidthInPixels", [](const plugin_kit::MethodArgument&) {
            return plugin_kit::PluginResult(kScreenWidth);
        });
        defineMethod("getRealScreenHeightInPixels", [](const plugin_kit::MethodArgument&) {
            return plugin_kit::PluginResult(kScreenHeight);
        });
        defineMethod("hasInterstitialAd", [this](const plugin_kit::MethodArgument&) {
            return plugin_kit::PluginResult(interstitialReady);
        });
        defineMethod("hasRewardedAd", [this](const plugin_kit::MethodArgument&) {
            return plugin_kit::PluginResult(rewardedReady);
        });
    }

    /// Registers the factory; the latest plugin built is reachable through current().
    static void install() {
        plugin_kit::PluginRegistry::getInstance().registerFactory(plugin_kit::kAdmobPluginName, [] {
            auto plugin = std::make_unique<FakeAdsPlugin>();
            latest() = plugin.get();
            return plugin;
        });
    }
    static void uninstall() {
        plugin_kit::PluginManager::end();
        plugin_kit::PluginRegistry::getInstance().unregisterFactory(plugin_kit::kAdmobPluginName);
        latest() = nullptr;
    }
    static FakeAdsPlugin*& latest() {
        static FakeAdsPlugin* plugin = nullptr;
        return plugin;
    }

    /// The arguments of the calls of one method, in order.
    std::vector<nlohmann::json> argumentsOf(const std::string& method) const {
        std::vector<nlohmann::json> found;
        for (const auto& [name, argument] : calls) {
            if (name == method) {
                found.push_back(argument);
            }
        }
        return found;
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const auto& call : calls) {
            names.push_back(call.first);
        }
        return names;
    }

    std::vector<std::pair<std::string, nlohmann::json>> calls;
    bool interstitialReady = false;
    bool rewardedReady = false;
};

} // namespace drel::testing
