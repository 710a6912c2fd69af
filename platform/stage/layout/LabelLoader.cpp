/*
 * Creates labels and applies their layout properties, trying the text properties first and leaving
 * the rest to the sprite loader.
 */
#include "platform/stage/layout/LabelLoader.hpp"

#include "platform/stage/Label.hpp"
#include "platform/stage/layout/TextProperties.hpp"

namespace stage {

Node* LabelLoader::createNode(Node*, LayoutReader&) {
    return Label::create();
}

PropertyResult LabelLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                             LayoutReader& reader) {
    if (auto* label = dynamic_cast<Label*>(node)) {
        const PropertyResult result = applyTextProperty(label, property);
        // WrongType returns here as well, so a malformed text value is not offered to the sprite
        // loader.
        if (result != PropertyResult::NotHandled) {
            return result;
        }
    }
    return SpriteLoader::onHandleProperty(node, property, reader);
}

} // namespace stage
