/*
 * Carries out the actions that take effect in a single execute call instead of over time. The
 * static create functions build their objects through make and then fill in the parameter fields,
 * which execute later reads together with target_.
 */
#include "platform/stage/InstantActions.hpp"

#include "platform/stage/Node.hpp"

namespace stage {
namespace {
// Marks the object autoreleased before returning it, so a caller that keeps the pointer must hold
// its own reference.
template <class T, class... Args> T* make(Args&&... args) {
    auto* action = new T(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}
} // namespace

Show* Show::create() {
    return make<Show>();
}
void Show::execute() {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>();
}
void Hide::execute() {
    target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return make<ToggleVisibility>();
}
void ToggleVisibility::execute() {
    target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* action = make<Place>();
    action->position_ = position;
    return action;
}
void Place::execute() {
    target_->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = make<CallFunc>();
    action->function_ = std::move(function);
    return action;
}
void CallFunc::execute() {
    // An empty function is skipped, because calling an empty std::function throws
    // std::bad_function_call.
    if (function_)
        function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = make<CallFuncN>();
    action->function_ = std::move(function);
    return action;
}
void CallFuncN::execute() {
    if (function_)
        function_(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = make<RemoveSelf>();
    action->cleanup_ = cleanup;
    return action;
}
void RemoveSelf::execute() {
    target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace stage
