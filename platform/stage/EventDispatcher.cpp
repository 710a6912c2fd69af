/*
 * Registers listeners and delivers each event to those that may receive it, in priority order.
 * dispatchEvent raises a depth count, hands the event to the routine for its type, and cleans up
 * afterwards. Callbacks may change the registrations while a delivery runs, so removal first
 * clears a flag, and additions wait in pending_; purgeRemoved applies both to listeners_ once the
 * outermost dispatch has ended. Each delivery works on a snapshot from orderedListeners and asks
 * canReceive again before each callback.
 */
#include "platform/stage/EventDispatcher.hpp"

#include "platform/stage/EventListenerCustom.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Node.hpp"

#include <algorithm>
#include <unordered_map>

namespace stage {
namespace {

// Keeps the dispatcher's depth counted while callbacks run.
struct DispatchScope {
    int& depth;
    explicit DispatchScope(int& d) : depth(d) { ++depth; }
    // Runs on an exception too, so a throwing callback does not leave the depth raised and block
    // later purges.
    ~DispatchScope() { --depth; }
};

} // namespace

// The listener must be unregistered and pass its own checkAvailable; otherwise the call logs an
// error and changes nothing.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->isRegistered() || !listener->checkAvailable()) {
        STAGE_LOG_ERROR();
        return;
    }
    listener->node_ = node;
    // Priority 0 is what marks a scene-graph listener in canReceive and orderedListeners.
    listener->fixedPriority_ = 0;
    // A listener added to a node that is not running yet starts paused, and
    // resumeEventListenersForTarget clears that.
    listener->paused_ = !node->isRunning() || node->isPaused();
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0 || listener->isRegistered() || !listener->checkAvailable()) {
        STAGE_LOG_ERROR();
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    add(listener);
}

// Priority 1 places the callback after scene-graph listeners for the same name. With an empty
// callback the registration is refused, yet the unregistered listener is still returned.
EventListenerCustom*
EventDispatcher::addCustomEventListener(const std::string& eventName,
                                        std::function<void(EventCustom*)> callback) {
    auto* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::add(EventListener* listener) {
    // During a dispatch the listener goes to pending_, which orderedListeners does not read, so
    // even a nested event does not reach it until the outermost one is done.
    listener->registered_ = true;
    (dispatchDepth_ > 0 ? pending_ : listeners_).emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_)
        return;
    // Clearing the flag takes effect at once through canReceive, even when the entry has to stay
    // in the list until the dispatch ends.
    listener->registered_ = false;
    // Drops the claim so that the same listener, registered again later, does not start out
    // holding an old touch.
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener))
        touch->setClaimingTouch(false);
    purgeRemoved();
}

// Calls f on each registered listener of the node, then optionally on those of its children and
// protected children. The lists are being iterated meanwhile, so f must not add or purge
// listeners.
void EventDispatcher::forEachListenerOf(Node* node, bool recursive,
                                        const std::function<void(EventListener*)>& f) {
    auto visit = [&](auto& list) {
        for (const RefPtr<EventListener>& listener : list)
            if (listener->registered_ && listener->node_ == node)
                f(listener.get());
    };
    visit(listeners_);
    visit(pending_);
    if (!recursive)
        return;
    for (Node* child : node->getChildren())
        forEachListenerOf(child, true, f);
    for (Node* child : node->getProtectedChildren())
        forEachListenerOf(child, true, f);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    std::vector<EventListener*> found;
    forEachListenerOf(node, recursive, [&](EventListener* listener) { found.push_back(listener); });
    for (EventListener* listener : found) {
        listener->registered_ = false;
        // The entry may outlive this call during a dispatch, so it must not keep a pointer to a
        // node that may be going away.
        listener->node_ = nullptr;
    }
    purgeRemoved();
}

// The type is compared as well as the name, because a custom event may carry the same string as
// the fixed id of another listener type.
void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (auto* list : {&listeners_, &pending_})
        for (const RefPtr<EventListener>& listener : *list)
            if (listener->type_ == EventListener::Type::Custom &&
                listener->listenerID_ == eventName)
                listener->registered_ = false;
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (auto* list : {&listeners_, &pending_})
        for (const RefPtr<EventListener>& listener : *list)
            if (listener->type_ == type)
                listener->registered_ = false;
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&listeners_, &pending_})
        for (const RefPtr<EventListener>& listener : *list)
            listener->registered_ = false;
    purgeRemoved();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* listener) { listener->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* listener) { listener->paused_ = false; });
}

// Counts pending, paused and disabled listeners too, so true does not mean that an event would be
// delivered now.
bool EventDispatcher::hasEventListener(const std::string& listenerID) const {
    for (auto* list : {&listeners_, &pending_})
        for (const RefPtr<EventListener>& listener : *list)
            if (listener->registered_ && listener->listenerID_ == listenerID)
                return true;
    return false;
}

void EventDispatcher::purgeRemoved() {
    if (dispatchDepth_ > 0)
        return;
    // Merging comes before erasing, so a listener both added and removed during one dispatch is
    // dropped here as well.
    for (RefPtr<EventListener>& listener : pending_)
        listeners_.push_back(std::move(listener));
    pending_.clear();
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return !l->registered_; });
}

bool EventDispatcher::canReceive(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_)
        return false;
    // Fixed-priority listeners have no node and skip the node test; the others need a running
    // node.
    return listener->fixedPriority_ != 0 || (listener->node_ && listener->node_->isRunning());
}

// Returns negative priorities, then the scene graph, then positive ones. Priorities 5, -1, 0 and 2
// come out as -1, 0, 2, 5, and stable sorting keeps equal ones in registration order. The returned
// references keep listeners alive if a callback removes them.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(const std::string& id) const {
    std::vector<RefPtr<EventListener>> before, graph, after;
    for (const RefPtr<EventListener>& listener : listeners_) {
        if (listener->listenerID_ != id || !canReceive(listener.get()))
            continue;
        if (listener->fixedPriority_ < 0)
            before.push_back(listener);
        else if (listener->fixedPriority_ > 0)
            after.push_back(listener);
        else
            graph.push_back(listener);
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        // Numbers the nodes from 1 in draw order, so a higher number lies further on top.
        std::unordered_map<const Node*, std::size_t> drawIndex;
        std::size_t counter = 0;
        if (sceneRoot_)
            sceneRoot_->walkInDrawOrder([&](Node* node) { drawIndex[node] = ++counter; });
        // Nodes outside the walked tree have no number; dropping their listeners keeps at() below
        // from throwing. Without a scene root, this drops all scene-graph listeners.
        std::erase_if(
            graph, [&](const RefPtr<EventListener>& l) { return !drawIndex.contains(l->node_); });
        // Topmost (drawn last) first.
        std::stable_sort(graph.begin(), graph.end(), [&](const auto& a, const auto& b) {
            return drawIndex.at(a->node_) > drawIndex.at(b->node_);
        });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event)
        return;
    {
        // The scope closes before purgeRemoved is called, because the purge does nothing while the
        // depth is above 0.
        DispatchScope scope(dispatchDepth_);
        switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouch(static_cast<EventTouch*>(event));
            break;
        case Event::Type::Keyboard:
            dispatchKeyboard(event);
            break;
        case Event::Type::Custom:
            dispatchCustom(static_cast<EventCustom*>(event));
            break;
        }
    }
    purgeRemoved();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack, so listeners must not keep the pointer after their callback
    // returns.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
    Touch* touch = event->getTouch();
    const TouchPhase phase = event->getPhase();
    if (phase == TouchPhase::Began) {
        for (const RefPtr<EventListener>& base :
             orderedListeners(EventListenerTouchOneByOne::LISTENER_ID)) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
            // An earlier callback in this loop may have removed, paused or disabled this listener
            // since the snapshot was taken.
            if (!canReceive(listener))
                continue;
            event->setCurrentTarget(listener->getAssociatedNode());
            // Called without an empty check, since registration requires onTouchBegan to be set.
            const bool claimed = listener->onTouchBegan(touch, event);
            // The callback may have removed its own listener, which must not be left with a claim.
            if (claimed && listener->isRegistered())
                listener->setClaimingTouch(true);
            // Swallowing counts only together with a claim: a swallowing listener that returns
            // false lets the touch go on to the next one.
            if (event->isStopped() || (claimed && listener->isSwallowTouches()))
                return;
        }
        return;
    }
    // Moves, ends and cancellations go to the listeners that claimed the touch, in order.
    std::vector<RefPtr<EventListener>> claimants;
    // Taken before any callback and without canReceive, so a claimant that is paused or disabled
    // still loses its claim when the touch finishes.
    for (const RefPtr<EventListener>& listener : listeners_)
        if (listener->type_ == EventListener::Type::TouchOneByOne &&
            static_cast<EventListenerTouchOneByOne*>(listener.get())->isClaimingTouch())
            claimants.push_back(listener);
    std::vector<RefPtr<EventListener>> ordered =
        orderedListeners(EventListenerTouchOneByOne::LISTENER_ID);
    std::erase_if(ordered, [](const RefPtr<EventListener>& l) {
        return !static_cast<EventListenerTouchOneByOne*>(l.get())->isClaimingTouch();
    });
    const bool finishing = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    bool stopped = false;
    for (const RefPtr<EventListener>& base : ordered) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
        if (stopped || !canReceive(listener) || !listener->isClaimingTouch())
            continue;
        event->setCurrentTarget(listener->getAssociatedNode());
        // Released before the callback, so a touch event sent from inside it does not find this
        // listener still holding the touch.
        if (finishing)
            listener->setClaimingTouch(false);
        // Unlike onTouchBegan these callbacks may be empty, hence the test before the call.
        const auto& callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                               : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                            : listener->onTouchCancelled;
        if (callback)
            callback(touch, event);
        stopped = event->isStopped() || listener->isSwallowTouches();
    }
    if (finishing)
        for (const RefPtr<EventListener>& listener : claimants)
            static_cast<EventListenerTouchOneByOne*>(listener.get())->setClaimingTouch(false);
}

// The cast relies on dispatchEvent having checked the event type.
void EventDispatcher::dispatchKeyboard(Event* event) {
    auto* key = static_cast<EventKeyboard*>(event);
    for (const RefPtr<EventListener>& base : orderedListeners(EventListenerKeyboard::LISTENER_ID)) {
        auto* listener = static_cast<EventListenerKeyboard*>(base.get());
        if (!canReceive(listener))
            continue;
        event->setCurrentTarget(listener->getAssociatedNode());
        const auto& callback = key->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback)
            callback(key->getKeyCode(), event);
        if (event->isStopped())
            return;
    }
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    for (const RefPtr<EventListener>& base : orderedListeners(event->getEventName())) {
        auto* listener = static_cast<EventListenerCustom*>(base.get());
        // A custom event named like a fixed listener id would also find touch or keyboard
        // listeners, so the type is tested before invoke is used.
        if (listener->getType() != EventListener::Type::Custom || !canReceive(listener))
            continue;
        event->setCurrentTarget(listener->getAssociatedNode());
        listener->invoke(event);
        if (event->isStopped())
            return;
    }
}

} // namespace stage
