/*
 * Maps class names to shared loaders and lends them out as bare pointers.
 */
#include "platform/stage/layout/NodeLoaderLibrary.hpp"

#include "platform/stage/layout/StandardLoaders.hpp"

namespace stage {

NodeLoaderLibrary& NodeLoaderLibrary::getInstance() {
    // Initialised once, on the first call; the lambda registers the standard loaders before any
    // caller can see the library.
    static NodeLoaderLibrary library = [] {
        NodeLoaderLibrary standard;
        standard.registerDefaultNodeLoaders();
        return standard;
    }();
    return library;
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
    registerStandardLoaders(*this);
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className,
                                           std::shared_ptr<NodeLoader> loader) {
    // A null loader removes the name, so the map never holds a null entry.
    if (loader) {
        loaders_[className] = std::move(loader);
    } else {
        loaders_.erase(className);
    }
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    loaders_.erase(className);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto found = loaders_.find(className);
    // The map keeps ownership: replacing or erasing the entry can leave this pointer dangling.
    return found == loaders_.end() ? nullptr : found->second.get();
}

} // namespace stage
