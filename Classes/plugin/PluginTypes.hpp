#pragma once

#include <map>
#include <string>

namespace vantorix::plugin {

enum class AnalyticsPluginType { Flurry = 0, Google = 1 };
enum class AdsPluginType {
    AdColony = 0,
    Admob = 1,
    Chartboost = 2,
    Facebook = 3,
    Flurry = 4,
    Vungle = 5,
    Unity = 6
};
enum class DataPluginType { GooglePlay = 0 };
enum class SocialPluginType { Facebook = 0, GameCenter = 1, GooglePlay = 2 };
enum class UserPluginType { Facebook = 0, GameCenter = 1, GooglePlay = 2, GooglePlus = 3 };
enum class BaaSPluginType { Baasbox = 0, Parse = 1 };
enum class SharePluginType { Facebook = 0, GooglePlus = 1 };

/// The plugin names of one kind, by the kind's value; filled by the plugin manager.
template <typename Kind> struct PluginTypes {
    static std::map<Kind, std::string> registeredPlugins;

    /// The registered name, or an empty text when the value has none.
    static std::string nameOf(Kind kind) {
        auto found = registeredPlugins.find(kind);
        return found == registeredPlugins.end() ? std::string() : found->second;
    }
};

template <typename Kind> std::map<Kind, std::string> PluginTypes<Kind>::registeredPlugins;

} // namespace vantorix::plugin
