/*
 * Converts rotation and scale between a node's space and the world by walking up its parents, and
 * uses the results to place or fly a node to a world placement. Going to the world adds rotations
 * and multiplies scales; coming back subtracts and divides. Both directions include the given node
 * itself, so transformNode passes the parent when it needs values to set on a child.
 */
#include "Classes/interfaces/game-scene/nodes/CardTransformation.hpp"

#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Node.hpp"

namespace drel {

stage::Vec2 extractWorldPosition(Transformation const& transformation) {
    return {transformation.x, transformation.y};
}

float extractWorldRotation(Transformation const& transformation) {
    return transformation.rotation;
}

float extractWorldScale(Transformation const& transformation) {
    return transformation.scale;
}

// The ancestor's own rotation is left out. With a null ancestor, or one that is not above the
// node, the walk runs to the root. A value of 5 on a node turned by 10 under a parent turned by 20
// gives 35.
float convertToAncestorRotation(stage::Node const* node, stage::Node const* ancestor,
                                float rotation) {
    for (; node != nullptr && node != ancestor; node = node->getParent()) {
        rotation += node->getRotation();
    }
    return rotation;
}

float convertToWorldRotation(stage::Node const* node, float rotation) {
    return convertToAncestorRotation(node, nullptr, rotation);
}

float convertToAncestorScale(stage::Node const* node, stage::Node const* ancestor, float scale) {
    for (; node != nullptr && node != ancestor; node = node->getParent()) {
        // The horizontal scale stands for both axes, so the result is exact only for evenly scaled
        // nodes.
        scale *= node->getScaleX();
    }
    return scale;
}

float convertToWorldScale(stage::Node const* node, float scale) {
    return convertToAncestorScale(node, nullptr, scale);
}

float convertToNodeRotation(stage::Node const* node, float rotation) {
    for (; node != nullptr; node = node->getParent()) {
        rotation -= node->getRotation();
    }
    return rotation;
}

float convertToNodeScale(stage::Node const* node, float scale) {
    for (; node != nullptr; node = node->getParent()) {
        const float factor = node->getScaleX();
        // A node scaled to zero cannot be undone by division, so its factor is skipped. World
        // scale 1 under factors 0.5 and 0.5 becomes 4.
        if (factor != 0.0f) {
            scale /= factor;
        }
    }
    return scale;
}

void transformNode(stage::Node* node, Transformation const& transformation, float duration) {
    if (node == nullptr || node->getParent() == nullptr) {
        STAGE_LOG_ERROR();
        STAGE_LOG_INFO("transformNode");
        return;
    }
    // A node's position, scale and rotation are relative to its parent, so the world values are
    // converted into the parent's space.
    stage::Node* parent = node->getParent();
    const stage::Vec2 position = parent->convertToNodeSpace(extractWorldPosition(transformation));
    const float scale = convertToNodeScale(parent, extractWorldScale(transformation));
    const float rotation = convertToNodeRotation(parent, extractWorldRotation(transformation));
    // Without a positive duration the node is placed at once and no action is started.
    if (duration <= 0.0f) {
        node->setPosition(position);
        node->setScale(scale);
        node->setRotation(rotation);
        return;
    }
    auto* flight = stage::Spawn::create(stage::MoveTo::create(duration, position),
                                        stage::ScaleTo::create(duration, scale),
                                        stage::RotateTo::create(duration, rotation));
    // The tag lets other code stop this flight alone, as the fan layout does before it starts a
    // new slide on a wrapper.
    flight->setTag(kFlightActionTag);
    node->runAction(flight);
}

} // namespace drel
