/*
 * Creates solid colour layers and leaves their properties to NodeLoader, since a layer adds none
 * of its own.
 */
#include "platform/stage/layout/LayerColorLoader.hpp"

#include "platform/stage/LayerColor.hpp"

namespace stage {

Node* LayerColorLoader::createNode(Node*, LayoutReader&) {
    return LayerColor::create();
}

PropertyResult LayerColorLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                                  LayoutReader& reader) {
    return NodeLoader::onHandleProperty(node, property, reader);
}

} // namespace stage
