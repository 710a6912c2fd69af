/*
 * Matches a property's name against a chain of comparisons, converts the value with the typed
 * accessor for that name and passes the result to a setter of the node. A conversion that yields
 * nothing becomes WrongType before the setter runs, so a malformed value leaves the node as it
 * was. A name that matches no branch ends as NotHandled, which is also the answer derived loaders
 * get when they pass on a name unknown here.
 */
#include "platform/stage/layout/NodeLoader.hpp"

#include "platform/stage/Node.hpp"

namespace stage {

Node* NodeLoader::createNode(Node*, LayoutReader&) {
    return Node::create();
}

PropertyResult NodeLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                            LayoutReader&) {
    const std::string& name = property.name();
    if (name == "position") {
        return applyProperty(property.asVec2(), [node](Vec2 v) { node->setPosition(v); });
    }
    if (name == "percentPosition") {
        return applyProperty(property.asVec2(), [node](Vec2 v) { node->setPositionNormalized(v); });
    }
    if (name == "anchorPoint") {
        return applyProperty(property.asVec2(), [node](Vec2 v) { node->setAnchorPoint(v); });
    }
    if (name == "contentSize") {
        return applyProperty(property.asSize(), [node](Size s) { node->setContentSize(s); });
    }
    if (name == "scale") {
        return applyProperty(property.asScale(), [node](Vec2 s) { node->setScale(s.x, s.y); });
    }
    if (name == "scaleX") {
        return applyProperty(property.asFloat(), [node](float s) { node->setScaleX(s); });
    }
    if (name == "scaleY") {
        return applyProperty(property.asFloat(), [node](float s) { node->setScaleY(s); });
    }
    if (name == "rotation") {
        return applyProperty(property.asFloat(), [node](float r) { node->setRotation(r); });
    }
    if (name == "visible") {
        return applyProperty(property.asBool(), [node](bool v) { node->setVisible(v); });
    }
    if (name == "tag") {
        return applyProperty(property.asInt(), [node](int t) { node->setTag(t); });
    }
    if (name == "zOrder") {
        return applyProperty(property.asInt(), [node](int z) { node->setLocalZOrder(z); });
    }
    if (name == "color") {
        return applyProperty(property.asColor(), [node](Color4B c) {
            node->setColor(Color3B(c.r, c.g, c.b));
            // An alpha of 255 does not touch the opacity, so the order of properties matters:
            // after an opacity of 100, a color with alpha 255 makes no opacity call, while one
            // with alpha 128 sets 128.
            if (c.a != 255) {
                node->setOpacity(c.a);
            }
        });
    }
    if (name == "opacity") {
        auto opacity = property.asInt();
        // The empty test must come first, since the comparisons dereference the value. The range
        // test guards the narrowing below: without it 256 would wrap to 0 and -1 to 255.
        if (!opacity || *opacity < 0 || *opacity > 255) {
            return PropertyResult::WrongType;
        }
        node->setOpacity(static_cast<std::uint8_t>(*opacity));
        return PropertyResult::Handled;
    }
    if (name == "cascadeColorEnabled") {
        return applyProperty(property.asBool(),
                             [node](bool v) { node->setCascadeColorEnabled(v); });
    }
    if (name == "cascadeOpacityEnabled") {
        return applyProperty(property.asBool(),
                             [node](bool v) { node->setCascadeOpacityEnabled(v); });
    }
    return PropertyResult::NotHandled;
}

} // namespace stage
