#pragma once

namespace stage {

class NodeLoaderLibrary;

/// Registers the loaders of the engine's own classes under their layout names.
void registerStandardLoaders(NodeLoaderLibrary& library);

} // namespace stage
