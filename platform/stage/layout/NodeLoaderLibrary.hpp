#pragma once

#include "platform/stage/layout/NodeLoader.hpp"

#include <memory>
#include <string>
#include <unordered_map>

namespace stage {

/// Layout class names and their loaders. The shared library starts with the standard classes;
/// screens register their custom classes before reading their layouts.
class NodeLoaderLibrary {
  public:
    /// The process-wide library, with the standard classes registered.
    static NodeLoaderLibrary& getInstance();

    NodeLoaderLibrary() = default;
    /// Node, Sprite, Scale9Sprite, LayerColor, Label, Widget, Layout, Button, Text, Slider,
    /// ScrollView.
    void registerDefaultNodeLoaders();
    /// Registering a name again replaces its loader.
    void registerNodeLoader(const std::string& className, std::shared_ptr<NodeLoader> loader);
    void unregisterNodeLoader(const std::string& className);
    NodeLoader* getNodeLoader(const std::string& className) const;
    void purge() { loaders_.clear(); }

  private:
    std::unordered_map<std::string, std::shared_ptr<NodeLoader>> loaders_;
};

} // namespace stage
