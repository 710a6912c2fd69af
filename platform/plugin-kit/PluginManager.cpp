#include "platform/plugin-kit/PluginManager.hpp"

#include "platform/plugin-kit/PluginLog.hpp"
#include "platform/plugin-kit/PluginRegistry.hpp"

namespace plugin_kit {

std::unique_ptr<PluginManager>& PluginManager::instanceSlot() {
    static std::unique_ptr<PluginManager> instance;
    return instance;
}

PluginManager& PluginManager::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new PluginManager());
    }
    return *slot;
}

void PluginManager::end() {
    instanceSlot().reset();
}

PluginManager::~PluginManager() = default;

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
    plugins_.erase(name);
}

bool PluginManager::isLoaded(const std::string& name) const {
    return plugins_.count(name) != 0;
}

} // namespace plugin_kit
