/*
 * Draws a container with an optional solid layer behind its children and can mask those children
 * to its rectangle. The layer is created by the first colour or opacity setter and follows the
 * content size from then on. With clipping on, visit writes a mask between stencil commands, draws
 * the children against it, then pops it. Nested clips share the depth counter in the frame.
 */
#include "platform/stage/ui/Layout.hpp"

#include "platform/stage/Renderer.hpp"

namespace stage::ui {

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

// The layer starts as opaque black, so setting just an opacity gives a black background.
LayerColor* Layout::background() {
    if (!background_) {
        background_ = LayerColor::create(Color4B(0, 0, 0, 255));
        background_->setContentSize(getContentSize());
        addProtectedChild(background_.get(), -100);
    }
    return background_.get();
}

void Layout::setBackGroundColor(const Color3B& color) {
    background()->setColor(color);
}

void Layout::setBackGroundColorOpacity(std::uint8_t opacity) {
    background()->setOpacity(opacity);
}

void Layout::onContentSizeChanged() {
    Widget::onContentSizeChanged();
    if (background_) {
        background_->setContentSize(getContentSize());
    }
}

void Layout::visit(RenderFrame& frame, const AffineTransform& parentToWorld) {
    if (!clippingEnabled_ || !isVisible()) {
        Widget::visit(frame, parentToWorld);
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // The outermost clip gets level 1 and one nested inside it level 2. The decrement at the end
    // lets a sibling reuse the level.
    const int level = ++frame.clipDepth;
    const Size& size = getContentSize();
    RenderVertex mask[4];
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    for (int i = 0; i < 4; ++i) {
        // Each corner is transformed on its own, so the mask turns and scales with the node.
        mask[i].position = toWorld.apply(corners[i]);
        mask[i].color = Color4B::WHITE;
    }
    frame.addStencil(RenderCommandKind::StencilBegin, level, 1, false);
    frame.addQuad(mask, 0, BlendFunc(), nullptr);
    frame.addStencil(RenderCommandKind::StencilEnd, level, 1, false);
    visitChildren(frame, toWorld);
    frame.addStencil(RenderCommandKind::StencilPop, level, 1, false);
    --frame.clipDepth;
}

void Layout::copySpecialProperties(const Widget* model) {
    const auto* layout = dynamic_cast<const Layout*>(model);
    if (!layout) {
        return;
    }
    clippingEnabled_ = layout->clippingEnabled_;
    if (layout->background_) {
        // Going through the setters gives the copy its own layer instead of sharing the model's.
        setBackGroundColor(layout->background_->getColor());
        setBackGroundColorOpacity(layout->background_->getOpacity());
    }
}

} // namespace stage::ui
