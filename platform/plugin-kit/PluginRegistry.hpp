#pragma once

#include "platform/plugin-kit/PluginProtocol.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plugin_kit {

/// The factories of the plugins a host offers, by plugin name. Lives for the process.
class PluginRegistry {
  public:
    using Factory = std::function<std::unique_ptr<PluginProtocol>()>;

    static PluginRegistry& getInstance();

    /// Registers (or replaces) the factory for a name; an empty name or factory is refused.
    bool registerFactory(const std::string& name, Factory factory);
    void unregisterFactory(const std::string& name);
    bool hasFactory(const std::string& name) const;
    std::vector<std::string> getNames() const;

    /// A new plugin from the named factory, or null when none is registered.
    std::unique_ptr<PluginProtocol> create(const std::string& name) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Factory> factories_;
};

} // namespace plugin_kit
