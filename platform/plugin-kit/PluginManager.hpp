#pragma once

#include "platform/plugin-kit/PluginProtocol.hpp"

#include <map>
#include <memory>
#include <string>

namespace plugin_kit {

/// The names under which the desktop shell offers its plugins.
inline constexpr const char* kPlatformPluginName = "Platform";

/// Loads plugins by name from the registry, once per name; the same object is answered until the
/// name is unloaded. Main thread only.
class PluginManager {
  public:
    static PluginManager& getInstance();
    /// Unloads every plugin; later loads create them anew. The instance itself lives until the
    /// process ends, so pointers to it stay valid whatever order other singletons end in.
    static void end();

    /// The plugin of that name, created at its first load; null for an empty or unknown name.
    PluginProtocol* loadPlugin(const std::string& name);
    void unloadPlugin(const std::string& name);
    bool isLoaded(const std::string& name) const;

  private:
    PluginManager() = default;
    ~PluginManager() = default;

    std::map<std::string, std::unique_ptr<PluginProtocol>> plugins_;
};

} // namespace plugin_kit
