/*
 * Clips child nodes to the shape of a stencil node by bracketing drawing commands in the render
 * frame. visit() records a begin marker, the stencil's drawing, an end marker, the children and a
 * pop marker, in that order. The stencil is held apart from the children, so the lifecycle
 * overrides pass enter and exit events on to it.
 */
#include "platform/stage/ClippingNode.hpp"

#include "platform/stage/Renderer.hpp"

namespace stage {
ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    node->autorelease();
    return node->init() ? node : nullptr;
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = create();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil)
        return;
    // The old stencil must leave before the assignment below, which may drop its last reference.
    if (stencil_ && isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    // A stencil set on a running node has missed onEnter(), so it catches up here.
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_)
        stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_)
        stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_)
        stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

// Leaving mirrors entering: the stencil goes first, then the node.
void ClippingNode::onExit() {
    if (stencil_)
        stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(RenderFrame& frame, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    if (!stencil_ || !stencil_->isVisible()) {
        // An inverted clip without a mask shows everything; a normal one shows nothing.
        if (inverted_)
            Node::visit(frame, parentToWorld);
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // Nested clips get rising levels, 1 for the outer and 2 for the inner, and the decrement at
    // the end restores the parent's level.
    const int level = ++frame.clipDepth;
    frame.addStencil(RenderCommandKind::StencilBegin, level, alphaThreshold_, inverted_);
    stencil_->visit(frame, toWorld);
    frame.addStencil(RenderCommandKind::StencilEnd, level, alphaThreshold_, inverted_);
    visitChildren(frame, toWorld);
    frame.addStencil(RenderCommandKind::StencilPop, level, alphaThreshold_, inverted_);
    --frame.clipDepth;
}

} // namespace stage
