/*
 * A scene takes the director's window size and ignores its middle anchor when positioned.
 */
#include "platform/stage/Scene.hpp"

#include "platform/stage/Director.hpp"

namespace stage {

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace stage
