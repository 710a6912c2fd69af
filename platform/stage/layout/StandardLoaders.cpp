/*
 * Fills a loader library with one loader instance for each built-in type name, from plain nodes to
 * scroll views.
 */
#include "platform/stage/layout/StandardLoaders.hpp"

#include "platform/stage/layout/ButtonLoader.hpp"
#include "platform/stage/layout/LabelLoader.hpp"
#include "platform/stage/layout/LayerColorLoader.hpp"
#include "platform/stage/layout/LayoutLoader.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"
#include "platform/stage/layout/Scale9SpriteLoader.hpp"
#include "platform/stage/layout/ScrollViewLoader.hpp"
#include "platform/stage/layout/SliderLoader.hpp"
#include "platform/stage/layout/SpriteLoader.hpp"
#include "platform/stage/layout/TextLoader.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"

#include <memory>

namespace stage {

// Each name gets a single shared instance. Loaders such as SpriteLoader, SliderLoader and
// TextLoader add no fields of their own and receive the node as an argument, so one instance can
// serve many nodes. A loader that kept data about one node between calls would break this.
void registerStandardLoaders(NodeLoaderLibrary& library) {
    library.registerNodeLoader("Node", std::make_shared<NodeLoader>());
    library.registerNodeLoader("Sprite", std::make_shared<SpriteLoader>());
    library.registerNodeLoader("Scale9Sprite", std::make_shared<Scale9SpriteLoader>());
    library.registerNodeLoader("LayerColor", std::make_shared<LayerColorLoader>());
    library.registerNodeLoader("Label", std::make_shared<LabelLoader>());
    // The names from here on belong to loaders in the ui namespace, yet they are registered in the
    // same flat set of names as the plain nodes above.
    library.registerNodeLoader("Widget", std::make_shared<ui::WidgetLoader>());
    library.registerNodeLoader("Layout", std::make_shared<ui::LayoutLoader>());
    library.registerNodeLoader("Text", std::make_shared<ui::TextLoader>());
    library.registerNodeLoader("Button", std::make_shared<ui::ButtonLoader>());
    library.registerNodeLoader("Slider", std::make_shared<ui::SliderLoader>());
    library.registerNodeLoader("ScrollView", std::make_shared<ui::ScrollViewLoader>());
}

} // namespace stage
