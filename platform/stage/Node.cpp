/*
 * Implements the scene tree: each node retains its children in two lists, public and protected,
 * and passes life cycle calls, colour, opacity and drawing down through both. Adding and removing
 * go through addChildHelper and detachChild, which keep the parent pointer, the reference count
 * and the displayed colours in step. Transforms and draw order are computed lazily: changes set
 * dirty flags, and the next query or drawing pass does the work. Scheduling, actions and events
 * are handed to the director's shared services with the node as target, held paused until onEnter
 * resumes them.
 */
#include "platform/stage/Node.hpp"

#include "platform/stage/Action.hpp"
#include "platform/stage/ActionManager.hpp"
#include "platform/stage/Component.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/GLProgramState.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/Scheduler.hpp"

#include <algorithm>

namespace stage {
namespace {

// Lower z-order comes first; among equals the node that arrived earlier does, and so lies
// underneath.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

void sortByDrawOrder(std::vector<Node*>& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), drawsBefore);
}

// Runs `f` on a retained copy of the list, so callbacks may change the original.
template <class F> void forEachRetained(const std::vector<Node*>& nodes, F&& f) {
    // The copy holds a reference to each node, so a callback can remove or release nodes without
    // ending the loop early or leaving it with a dead pointer. Nodes added meanwhile are not
    // visited.
    std::vector<RefPtr<Node>> copy(nodes.begin(), nodes.end());
    for (const RefPtr<Node>& node : copy)
        f(node.get());
}

} // namespace

// The services are taken from the director once, at construction, and later calls use these stored
// pointers.
Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()),
      eventDispatcher_(Director::getInstance()->getEventDispatcher()) {}

Node::~Node() {
    // The services are keyed by this node's address, so its entries must go before the memory
    // does.
    eventDispatcher_->removeEventListenersForTarget(this);
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    for (const RefPtr<Component>& component : components_) {
        // onRemove runs while the component can still reach its owner.
        component->onRemove();
        component->setOwner(nullptr);
    }
    for (Node* child : children_) {
        // Someone else may still hold a reference to the child, so its parent pointer is cleared
        // before the release.
        child->parent_ = nullptr;
        child->release();
    }
    for (Node* child : protectedChildren_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node->init() ? node : nullptr;
}

std::uint64_t Node::nextOrderOfArrival() {
    // One counter serves all parents, so no two arrivals share a number and ties in z-order always
    // resolve.
    static std::uint64_t counter = 0;
    return ++counter;
}

// Children ---------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child is passed on with order 0, so that the helper logs and rejects it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChildHelper(child, localZOrder, nullptr, nullptr, false);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChildHelper(child, localZOrder, &tag, nullptr, false);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChildHelper(child, localZOrder, nullptr, &name, false);
}

void Node::addProtectedChild(Node* child, int localZOrder, int tag) {
    addChildHelper(child, localZOrder, &tag, nullptr, true);
}

// Shared by every way of adding a child. A null tag or name leaves the child's own value as it is,
// and a rejected child is logged and left unchanged.
void Node::addChildHelper(Node* child, int localZOrder, const int* tag, const std::string* name,
                          bool asProtected) {
    // A child must be detached from its old parent first; it is never moved over silently.
    if (!child || child == this || child->parent_) {
        STAGE_LOG_ERROR();
        return;
    }
    // Adding an ancestor would close a loop, and walks up the parents, such as getScene, would not
    // end.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_)
        if (ancestor == child) {
            STAGE_LOG_ERROR();
            return;
        }
    // This reference belongs to the list; detachChild or the destructor gives it back.
    child->retain();
    (asProtected ? protectedChildren_ : children_).push_back(child);
    (asProtected ? protectedOrderDirty_ : childrenOrderDirty_) = true;
    // Written directly because setLocalZOrder would go through a parent, which the child does not
    // have yet.
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    if (tag)
        child->tag_ = *tag;
    if (name)
        child->name_ = *name;
    child->parent_ = this;
    child->transformDirty_ = true;
    // Colours are settled before the child enters, so its onEnter already sees the displayed
    // values.
    updateCascadeFromParent(child);
    enterChild(child);
}

void Node::enterChild(Node* child) {
    // Under a parent that is not running, the child waits and enters along with it. Under a
    // running one it catches up at once, including the end of the transition if that has passed.
    if (!running_)
        return;
    child->onEnter();
    if (transitionFinished_)
        child->onEnterTransitionDidFinish();
}

void Node::updateCascadeFromParent(Node* child) const {
    // White and 255 are neutral: a value times 255 / 255 is itself, so without cascading the child
    // shows its own colour and opacity.
    child->updateDisplayedColor(cascadeColorEnabled_ ? displayedColor_ : Color3B::WHITE);
    child->updateDisplayedOpacity(cascadeOpacityEnabled_ ? displayedOpacity_ : 255);
}

Node* Node::getChildByTag(int tag) const {
    // The invalid tag never matches, so untagged children are not found by accident.
    if (tag == INVALID_TAG)
        return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // An empty name never matches, so unnamed children are not returned.
    if (name.empty())
        return nullptr;
    for (Node* child : children_)
        if (child->name_ == name)
            return child;
    return nullptr;
}

Node* Node::getProtectedChildByTag(int tag) const {
    for (Node* child : protectedChildren_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (!parent_)
        return;
    Node* parent = parent_;
    // The child does not record which list it is in, so the protected list is searched to choose
    // the right removal.
    auto& protectedList = parent->protectedChildren_;
    if (std::find(protectedList.begin(), protectedList.end(), this) != protectedList.end())
        parent->removeProtectedChild(this, cleanup);
    else
        parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || std::find(children_.begin(), children_.end(), child) == children_.end())
        return;
    detachChild(children_, child, cleanup);
}

void Node::removeProtectedChild(Node* child, bool cleanup) {
    if (!child || std::find(protectedChildren_.begin(), protectedChildren_.end(), child) ==
                      protectedChildren_.end())
        return;
    detachChild(protectedChildren_, child, cleanup);
}

// With cleanup off, the actions and callbacks of a running child are paused by onExit but kept,
// and resume when it enters again. With cleanup on they are dropped.
void Node::detachChild(std::vector<Node*>& list, Node* child, bool cleanup) {
    // Keeps the child alive to the end of this method, even if a callback drops the other
    // references.
    RefPtr<Node> keep(child);
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // Callbacks above may already have removed it.
    const auto found = std::find(list.begin(), list.end(), child);
    if (found == list.end())
        return;
    list.erase(found);
    child->parent_ = nullptr;
    child->transformDirty_ = true;
    // Without a parent the child shows its own colour and opacity again.
    child->updateDisplayedColor(Color3B::WHITE);
    child->updateDisplayedOpacity(255);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        STAGE_LOG_ERROR();
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
    else
        STAGE_LOG_ERROR();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on a copy because removeChild erases from the list being walked.
    forEachRetained(children_, [&](Node* child) { removeChild(child, cleanup); });
}

void Node::removeAllProtectedChildren() {
    forEachRetained(protectedChildren_, [&](Node* child) { removeProtectedChild(child, true); });
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        STAGE_LOG_ERROR();
        return;
    }
    child->localZOrder_ = localZOrder;
    // A new arrival number moves the child behind its equals: with A, B and C all at 0, reordering
    // A to 0 gives B, C, A.
    child->orderOfArrival_ = nextOrderOfArrival();
    // Both lists are marked because the child may be in either one.
    childrenOrderDirty_ = true;
    protectedOrderDirty_ = true;
}

void Node::setLocalZOrder(int localZOrder) {
    // Setting the same order again keeps the node's place among its equals.
    if (localZOrder == localZOrder_)
        return;
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
        return;
    }
    localZOrder_ = localZOrder;
}

// Sorting waits until the draw order is needed, so adding many children costs one sort and not one
// for each.
void Node::sortAllChildren() {
    if (childrenOrderDirty_) {
        sortByDrawOrder(children_);
        childrenOrderDirty_ = false;
    }
    if (protectedOrderDirty_) {
        sortByDrawOrder(protectedChildren_);
        protectedOrderDirty_ = false;
    }
}

Scene* Node::getScene() const {
    // Walks to the topmost node; the result is null when that node is not a Scene, as in a
    // detached subtree.
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// Geometry ---------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    // An explicit position replaces a normalized one until setPositionNormalized is called again.
    usesNormalizedPosition_ = false;
    transformDirty_ = true;
}

const Vec2& Node::getPosition() const {
    // Worked out on each call from the parent's current size: (0.5, 0.5) in an 800 by 600 parent
    // gives (400, 300). Without a parent the last known position is returned.
    if (usesNormalizedPosition_ && parent_) {
        const Size& size = parent_->getContentSize();
        position_ = {normalizedPosition_.x * size.width, normalizedPosition_.y * size.height};
    }
    return position_;
}

void Node::setPositionNormalized(const Vec2& normalized) {
    normalizedPosition_ = normalized;
    usesNormalizedPosition_ = true;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
    onContentSizeChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_)
        return;
    contentSize_ = size;
    transformDirty_ = true;
    // The positions of these children are fractions of this size, so their cached transforms are
    // out of date too.
    for (Node* child : children_)
        if (child->usesNormalizedPosition_)
            child->transformDirty_ = true;
    for (Node* child : protectedChildren_)
        if (child->usesNormalizedPosition_)
            child->transformDirty_ = true;
    onContentSizeChanged();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

// Colour -----------------------------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    // The parent's colour counts only if it cascades; otherwise the neutral white is used.
    const bool parentCascades = parent_ && parent_->cascadeColorEnabled_;
    updateDisplayedColor(parentCascades ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    const bool parentCascades = parent_ && parent_->cascadeOpacityEnabled_;
    updateDisplayedOpacity(parentCascades ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // Multiplies per channel and rounds down: 200 under a parent value of 128 gives 200 * 128 /
    // 255 = 100. The own colour in realColor_ stays intact, so a later parent change loses
    // nothing.
    displayedColor_ = {static_cast<std::uint8_t>(realColor_.r * parent.r / 255),
                       static_cast<std::uint8_t>(realColor_.g * parent.g / 255),
                       static_cast<std::uint8_t>(realColor_.b * parent.b / 255)};
    // Children of a node that does not cascade do not depend on its colour, so the walk stops
    // here.
    if (!cascadeColorEnabled_)
        return;
    for (Node* child : children_)
        child->updateDisplayedColor(displayedColor_);
    for (Node* child : protectedChildren_)
        child->updateDisplayedColor(displayedColor_);
}

void Node::updateDisplayedOpacity(std::uint8_t parent) {
    // Half of half: 128 under a parent at 128 gives 64.
    displayedOpacity_ = static_cast<std::uint8_t>(realOpacity_ * parent / 255);
    if (!cascadeOpacityEnabled_)
        return;
    for (Node* child : children_)
        child->updateDisplayedOpacity(displayedOpacity_);
    for (Node* child : protectedChildren_)
        child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ == enabled)
        return;
    cascadeColorEnabled_ = enabled;
    // Children get the new factor at once, and turning the cascade off passes white so that they
    // return to their own colours.
    const Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_)
        child->updateDisplayedColor(passed);
    for (Node* child : protectedChildren_)
        child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ == enabled)
        return;
    cascadeOpacityEnabled_ = enabled;
    const std::uint8_t passed = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_)
        child->updateDisplayedOpacity(passed);
    for (Node* child : protectedChildren_)
        child->updateDisplayedOpacity(passed);
}

// Transforms -------------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // A normalized position skips the cache, since it depends on the parent's size and not just on
    // this node.
    if (!transformDirty_ && !usesNormalizedPosition_)
        return transform_;
    const Vec2 position = getPosition();
    const Vec2 anchor = getAnchorPointInPoints();
    AffineTransform t =
        AffineTransform::rotationDegrees(rotation_) * AffineTransform::scale(scaleX_, scaleY_);
    Vec2 origin = position;
    if (ignoreAnchorPointForPosition_)
        origin += anchor;
    // Chooses the translation that puts the anchor on the position. With size 100 by 50, a centred
    // anchor, scale 2 and position (200, 100), the shift is (100, 50) and the node's corner lands
    // at (100, 50). When the anchor is ignored, the position is first moved by (50, 25), and the
    // corner lands at (150, 75).
    const Vec2 shift = t.applyToVector(anchor);
    t.tx = origin.x - shift.x;
    t.ty = origin.y - shift.y;
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    return getNodeToAncestorTransform(nullptr);
}

AffineTransform Node::getNodeToAncestorTransform(const Node* ancestor) const {
    // Each parent's transform is multiplied on the left, so the node's own applies first. The
    // ancestor's own transform is left out, giving coordinates inside it; a null ancestor means
    // going up to the root.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p && p != ancestor; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the corner: in a 100 by 50 node with a centred anchor,
    // node point (50, 25) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers this node's content size, not its children.
    return getNodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// Components -------------------------------------------------------------------------------------

bool Node::addComponent(Component* component) {
    // A component has one owner at a time, and its name must be unique within the node because
    // lookups go by name.
    if (!component || component->getOwner() || getComponent(component->getName())) {
        STAGE_LOG_ERROR();
        return false;
    }
    components_.emplace_back(component);
    // The owner is set before onAdd so that the callback can use it. A node already running then
    // sends the onEnter that the component would otherwise miss.
    component->setOwner(this);
    component->onAdd();
    if (running_)
        component->onEnter();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (const RefPtr<Component>& component : components_)
        if (component->getName() == name)
            return component.get();
    return nullptr;
}

bool Node::removeComponent(const std::string& name) {
    return removeComponent(getComponent(name));
}

bool Node::removeComponent(Component* component) {
    const auto found =
        std::find_if(components_.begin(), components_.end(),
                     [&](const RefPtr<Component>& c) { return c.get() == component; });
    // Null arrives here when removeComponent by name finds nothing, and the answer is then false
    // without a log line.
    if (!component || found == components_.end())
        return false;
    // Taken out of the list before the callbacks, so they no longer find the component by name,
    // while this reference keeps it alive until they are done.
    RefPtr<Component> keep = *found;
    components_.erase(found);
    if (running_)
        keep->onExit();
    keep->onRemove();
    keep->setOwner(nullptr);
    return true;
}

void Node::removeAllComponents() {
    // Continues until the list is empty, so components added by a callback on the way are removed
    // too.
    while (!components_.empty())
        removeComponent(components_.back().get());
}

// Scheduling -------------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // Registered as paused while the node is off stage or paused; resume, which onEnter calls,
    // starts it.
    scheduler_->scheduleUpdate(this, priority, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    scheduler_->schedule(std::move(callback), this, interval, repeat, delay, !running_ || paused_,
                         key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 means that the callback runs once, after the delay.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
}

// Actions ----------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    // The same rule as for callbacks: an action given to a node that is not running waits until it
    // enters.
    actionManager_->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
    // Remembered so that whatever is scheduled during the pause starts paused as well. Only this
    // node is affected; its children keep running.
    paused_ = true;
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    eventDispatcher_->pauseEventListenersForTarget(this);
}

void Node::resume() {
    paused_ = false;
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
    eventDispatcher_->resumeEventListenersForTarget(this);
}

// Life cycle -------------------------------------------------------------------------------------

void Node::onEnter() {
    if (onEnterCallback_)
        onEnterCallback_();
    // Cleared on each entry, so a child added before the transition ends is not told too early
    // that it has finished.
    transitionFinished_ = false;
    forEachRetained(protectedChildren_, [](Node* child) { child->onEnter(); });
    forEachRetained(children_, [](Node* child) { child->onEnter(); });
    // Iterates over a copy, so a component may remove itself or others from its onEnter.
    for (const RefPtr<Component>& component : std::vector(components_))
        component->onEnter();
    // The node becomes active only after its children and components have entered. Entering always
    // resumes, so an earlier pause() does not last through it.
    resume();
    running_ = true;
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachRetained(protectedChildren_, [](Node* child) { child->onEnterTransitionDidFinish(); });
    forEachRetained(children_, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachRetained(children_, [](Node* child) { child->onExitTransitionDidStart(); });
    forEachRetained(protectedChildren_, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    if (onExitCallback_)
        onExitCallback_();
    // Mirrors onEnter: the node stops first, and its components and children leave afterwards.
    pause();
    running_ = false;
    for (const RefPtr<Component>& component : std::vector(components_))
        component->onExit();
    forEachRetained(children_, [](Node* child) { child->onExit(); });
    forEachRetained(protectedChildren_, [](Node* child) { child->onExit(); });
}

// Drops the actions and callbacks of the whole subtree, while the children themselves stay
// attached.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachRetained(children_, [](Node* child) { child->cleanup(); });
    forEachRetained(protectedChildren_, [](Node* child) { child->cleanup(); });
}

// Drawing ----------------------------------------------------------------------------------------

void Node::visit(RenderFrame& frame, const AffineTransform& parentToWorld) {
    // Hiding a node hides its whole subtree, since the children are reached only from here.
    if (!visible_)
        return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    visitChildren(frame, toWorld);
}

// Calls protected children below 0, then public children below 0, the node itself, and the
// remaining protected and public ones. The lists are not merged: a protected child at -1 comes
// before a public one at -5.
template <class Child, class Self> void Node::inDrawOrder(const Child& child, const Self& self) {
    sortAllChildren();
    std::size_t p = 0, c = 0;
    // Both lists were just sorted, so the negative orders are at the front and the first loops can
    // stop at the first order of 0 or more.
    while (p < protectedChildren_.size() && protectedChildren_[p]->localZOrder_ < 0)
        child(protectedChildren_[p++]);
    while (c < children_.size() && children_[c]->localZOrder_ < 0)
        child(children_[c++]);
    self();
    for (; p < protectedChildren_.size(); ++p)
        child(protectedChildren_[p]);
    for (; c < children_.size(); ++c)
        child(children_[c]);
}

void Node::visitChildren(RenderFrame& frame, const AffineTransform& toWorld) {
    inDrawOrder([&](Node* child) { child->visit(frame, toWorld); }, [&] { draw(frame, toWorld); });
}

void Node::draw(RenderFrame&, const AffineTransform&) {}

// Visits nodes in the order they would be drawn but does not check visibility, so hidden nodes are
// visited too.
void Node::walkInDrawOrder(const std::function<void(Node*)>& visitor) {
    inDrawOrder([&](Node* child) { child->walkInDrawOrder(visitor); }, [&] { visitor(this); });
}

void Node::setGLProgramState(GLProgramState* state) {
    programState_ = state;
}

void Node::setGLProgram(GLProgram* program) {
    // A null program clears the state instead of creating one without a program.
    programState_ = program ? GLProgramState::create(program) : nullptr;
}

} // namespace stage
