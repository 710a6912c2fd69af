/*
 * Keeps a process-wide table of plugin factories by name and builds plugins from it. Each access
 * to the table takes the mutex, while the created plugin belongs to the caller and is not
 * remembered here.
 */
#include "platform/plugin-kit/PluginRegistry.hpp"

namespace plugin_kit {

PluginRegistry& PluginRegistry::getInstance() {
    static PluginRegistry registry;
    return registry;
}

bool PluginRegistry::registerFactory(const std::string& name, Factory factory) {
    // An empty factory is refused here because calling it in create() would throw.
    if (name.empty() || !factory) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Registering a name again replaces its factory.
    factories_[name] = std::move(factory);
    return true;
}

void PluginRegistry::unregisterFactory(const std::string& name) {
    std::lock_guard lock(mutex_);
    factories_.erase(name);
}

bool PluginRegistry::hasFactory(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return factories_.count(name) != 0;
}

std::vector<std::string> PluginRegistry::getNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& entry : factories_) {
        names.push_back(entry.first);
    }
    return names;
}

std::unique_ptr<PluginProtocol> PluginRegistry::create(const std::string& name) const {
    // The copy stays callable even if another thread unregisters the name before the call below.
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        auto found = factories_.find(name);
        if (found == factories_.end()) {
            return nullptr;
        }
        factory = found->second;
    }
    // The factory runs unlocked: it may itself consult the registry.
    return factory();
}

} // namespace plugin_kit
