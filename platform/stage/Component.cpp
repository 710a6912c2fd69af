/*
 * Creates a plain component, already autoreleased, without calling init().
 */
#include "platform/stage/Component.hpp"

namespace stage {

Component* Component::create() {
    auto* component = new Component();
    component->autorelease();
    return component;
}

} // namespace stage
