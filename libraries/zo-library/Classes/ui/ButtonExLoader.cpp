/*
 * Connects layout reading to ButtonEx: once a loader is registered under the class name, it
 * creates the node and gets the first look at each property, so registration has to come before a
 * layout that uses the class is read.
 */
#include "libraries/zo-library/Classes/ui/ButtonExLoader.hpp"

#include "libraries/zo-library/Classes/ui/ButtonEx.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"

namespace zo {

stage::Node* ButtonExLoader::createNode(stage::Node*, stage::LayoutReader&) {
    return ButtonEx::create();
}

stage::PropertyResult ButtonExLoader::onHandleProperty(stage::Node* node,
                                                       const stage::LayoutProperty& property,
                                                       stage::LayoutReader& reader) {
    // The cast gives null for a node of another type, which then takes the standard path even for
    // the brightness property.
    auto* button = dynamic_cast<ButtonEx*>(node);
    if (button && property.name() == "pressedSpriteFrameBrightness") {
        return stage::applyProperty(property.asFloat(),
                                    [button](float b) { button->pressedStateBrightness(b); });
    }
    return ButtonLoader::onHandleProperty(node, property, reader);
}

void ButtonExLoader::registerWith(stage::NodeLoaderLibrary& library) {
    library.registerNodeLoader(ClassName, std::make_shared<ButtonExLoader>());
}

void ButtonExLoader::registerWithSharedLibrary() {
    registerWith(stage::NodeLoaderLibrary::getInstance());
}

} // namespace zo
