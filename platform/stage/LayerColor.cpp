/*
 * Draws a node as one untextured-looking quad in its displayed colour and opacity. The create()
 * overloads fill in a colour and the window size and end in initWithColor(), which stores the
 * colour as ordinary node colour and opacity. Cascading from a parent therefore reaches draw().
 */
#include "platform/stage/LayerColor.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/Renderer.hpp"

namespace stage {

LayerColor* LayerColor::create() {
    // Fully transparent, so nothing is drawn until an opacity is set.
    return create(Color4B::TRANSPARENT_BLACK);
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    layer->autorelease();
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The position then places the corner at the origin, while rotation and scale still turn about
    // the middle.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(RenderFrame& frame, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    // An invisible or empty rectangle adds no quad to the frame.
    if (getDisplayedOpacity() == 0 || size.width <= 0 || size.height <= 0)
        return;
    const Color4B color{getDisplayedColor(), getDisplayedOpacity()};
    // Corners go along x first, then y, already in world space.
    const RenderVertex quad[4] = {
        {nodeToWorld.apply(Vec2{0, 0}), color, {}},
        {nodeToWorld.apply(Vec2{size.width, 0}), color, {}},
        {nodeToWorld.apply(Vec2{0, size.height}), color, {}},
        {nodeToWorld.apply(Vec2{size.width, size.height}), color, {}},
    };
    frame.addQuad(quad, 0, blend_, getGLProgramState());
}

} // namespace stage
