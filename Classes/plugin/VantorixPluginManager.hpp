#pragma once

#include "Classes/plugin/PluginTypes.hpp"
#include "platform/plugin-kit/PluginManager.hpp"

#include <memory>
#include <optional>
#include <string>

namespace vantorix::plugin {

using Plugin = plugin_kit::PluginProtocol;

/// Knows which plugin name serves each kind and variant of plugin and loads it through the
/// plugin kit. Loaders answer null for a value without a name or a name the kit cannot load.
class VantorixPluginManager {
  public:
    static VantorixPluginManager& getInstance();
    /// Destroys the instance (ending the kit's manager); a later getInstance() builds a new one.
    static void end();

    virtual ~VantorixPluginManager();

    Plugin* loadAnalyticsPlugin(AnalyticsPluginType type);
    Plugin* loadAdsPlugin(AdsPluginType type);
    Plugin* loadDataPlugin(DataPluginType type);
    Plugin* loadSocialPlugin(SocialPluginType type);
    Plugin* loadUserPlugin(UserPluginType type);
    Plugin* loadBaaSPlugin(BaaSPluginType type);
    Plugin* loadSharePlugin(SharePluginType type);

    void unloadAnalyticsPlugin(AnalyticsPluginType type);
    void unloadAdsPlugin(AdsPluginType type);
    void unloadDataPlugin(DataPluginType type);
    void unloadSocialPlugin(SocialPluginType type);
    void unloadUserPlugin(UserPluginType type);
    void unloadBaaSPlugin(BaaSPluginType type);
    void unloadSharePlugin(SharePluginType type);

    std::optional<std::string> getPluginName(AnalyticsPluginType type) const;
    std::optional<std::string> getPluginName(AdsPluginType type) const;
    std::optional<std::string> getPluginName(DataPluginType type) const;
    std::optional<std::string> getPluginName(SocialPluginType type) const;
    std::optional<std::string> getPluginName(UserPluginType type) const;
    std::optional<std::string> getPluginName(BaaSPluginType type) const;
    std::optional<std::string> getPluginName(SharePluginType type) const;

  protected:
    VantorixPluginManager();

  private:
    static VantorixPluginManager*& instanceSlot();

    template <typename Kind> Plugin* load(Kind type);
    template <typename Kind> void unload(Kind type);
    template <typename Kind> std::optional<std::string> nameOf(Kind type) const;

    plugin_kit::PluginManager* kit_;
};

} // namespace vantorix::plugin
