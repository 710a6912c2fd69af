#include "platform/stage/layout/StandardLoaders.hpp"

#include "platform/stage/layout/NodeLoaderLibrary.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"

#include <memory>

namespace stage {

void registerStandardLoaders(NodeLoaderLibrary& library) {
    library.registerNodeLoader("Node", std::make_shared<NodeLoader>());
    library.registerNodeLoader("Widget", std::make_shared<ui::WidgetLoader>());
}

} // namespace stage
