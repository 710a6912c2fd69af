#include "platform/plugin-kit/PluginManager.hpp"

#include "platform/plugin-kit/PluginLog.hpp"
#include "platform/plugin-kit/PluginRegistry.hpp"

namespace plugin_kit {

PluginManager& PluginManager::getInstance() {
    // Never destroyed: plugins may still be asked for while other singletons shut down.
    static PluginManager* instance = new PluginManager();
    return *instance;
}

void PluginManager::end() {
    // Plugins are moved out first, so a plugin whose destructor asks the manager finds it sane.
    std::map<std::string, std::unique_ptr<PluginProtocol>> unloading;
    unloading.swap(getInstance().plugins_);
}

PluginProtocol* PluginManager::loadPlugin(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    auto found = plugins_.find(name);
    if (found != plugins_.end()) {
        return found->second.get();
    }
    std::unique_ptr<PluginProtocol> plugin = PluginRegistry::getInstance().create(name);
    if (!plugin) {
        logError("no plugin named " + name);
        return nullptr;
    }
    PluginProtocol* raw = plugin.get();
    plugins_.emplace(name, std::move(plugin));
    return raw;
}

void PluginManager::unloadPlugin(const std::string& name) {
    auto found = plugins_.find(name);
    if (found == plugins_.end()) {
        return;
    }
    // Taken out before it is destroyed, so its destructor sees a consistent manager.
    std::unique_ptr<PluginProtocol> unloading = std::move(found->second);
    plugins_.erase(found);
}

bool PluginManager::isLoaded(const std::string& name) const {
    return plugins_.count(name) != 0;
}

} // namespace plugin_kit
