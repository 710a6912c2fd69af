/*
 * Adds and removes a gold frame as a named child of a node; the name is the only record that the
 * ring is there.
 */
#include "Classes/common/FocusRing.hpp"

#include "platform/stage/DrawNode.hpp"

namespace drel {

void FocusRing::attach(stage::Node* node, float width) {
    if (node == nullptr || has(node)) {
        return;
    }
    stage::Size size = node->getContentSize();
    // On a node 100 wide, a width of 40 rings the left 40; 0 or 150 rings the whole node.
    if (width > 0.0f && width < size.width) {
        size.width = width;
    }
    auto* ring = stage::DrawNode::create();
    ring->setName(kName);
    constexpr float kOut = 3.0f;
    const stage::Color4F gold(1.0f, 0.84f, 0.25f, 1.0f);
    // Starts 3 units outside the content on each side.
    ring->drawRect(stage::Vec2(-kOut, -kOut), stage::Vec2(size.width + kOut, size.height + kOut),
                   gold, 3.0f);
    node->addChild(ring, kZOrder);
}

void FocusRing::detach(stage::Node* node) {
    if (node != nullptr && has(node)) {
        node->removeChildByName(kName);
    }
}

bool FocusRing::has(const stage::Node* node) {
    return node != nullptr && node->getChildByName(kName) != nullptr;
}

} // namespace drel
