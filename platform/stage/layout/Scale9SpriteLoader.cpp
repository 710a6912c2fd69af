/*
 * Takes the size and inset properties of a sliced sprite itself and leaves every other name to the
 * sprite loader.
 */
#include "platform/stage/layout/Scale9SpriteLoader.hpp"

#include "platform/stage/Scale9Sprite.hpp"

namespace stage {

Node* Scale9SpriteLoader::createNode(Node*, LayoutReader&) {
    return Scale9Sprite::create();
}

PropertyResult Scale9SpriteLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                                    LayoutReader& reader) {
    // When the node is of another type the cast gives null, each branch below is skipped and the
    // base loader decides.
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    if (sprite && property.name() == "capInsets") {
        return applyProperty(property.asRect(), [sprite](Rect r) { sprite->setCapInsets(r); });
    }
    if (sprite && property.name() == "preferredSize") {
        return applyProperty(property.asSize(), [sprite](Size s) { sprite->setPreferredSize(s); });
    }
    // Must be tested before the base loader is called. It shares its setter with preferredSize, so
    // whichever is applied last wins.
    if (sprite && property.name() == "contentSize") {
        // A sliced sprite keeps the size it is given, whatever its frame.
        return applyProperty(property.asSize(), [sprite](Size s) { sprite->setPreferredSize(s); });
    }
    return SpriteLoader::onHandleProperty(node, property, reader);
}

} // namespace stage
