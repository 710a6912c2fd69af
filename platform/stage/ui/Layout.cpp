#include "platform/stage/ui/Layout.hpp"

#include "platform/stage/ClippingNode.hpp"
#include "platform/stage/Renderer.hpp"

namespace stage::ui {

namespace {

// The nesting level of a clip drawn by this node: one more than the clipping nodes around it.
int clippingLevel(const Node* node) {
    int level = 1;
    for (const Node* around = node->getParent(); around; around = around->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(around);
        if ((widget && widget->isClippingEnabled()) || dynamic_cast<const ClippingNode*>(around)) {
            ++level;
        }
    }
    return level;
}

} // namespace

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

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
    const int level = clippingLevel(this);
    const Size& size = getContentSize();
    RenderVertex mask[4];
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    for (int i = 0; i < 4; ++i) {
        mask[i].position = toWorld.apply(corners[i]);
        mask[i].color = Color4B::WHITE;
    }
    frame.addStencil(RenderCommandKind::StencilBegin, level, 1, false);
    frame.addQuad(mask, 0, BlendFunc(), nullptr);
    frame.addStencil(RenderCommandKind::StencilEnd, level, 1, false);
    visitChildren(frame, toWorld);
    frame.addStencil(RenderCommandKind::StencilPop, level, 1, false);
}

void Layout::copySpecialProperties(const Widget* model) {
    const auto* layout = dynamic_cast<const Layout*>(model);
    if (!layout) {
        return;
    }
    clippingEnabled_ = layout->clippingEnabled_;
    if (layout->background_) {
        setBackGroundColor(layout->background_->getColor());
        setBackGroundColorOpacity(layout->background_->getOpacity());
    }
}

} // namespace stage::ui
