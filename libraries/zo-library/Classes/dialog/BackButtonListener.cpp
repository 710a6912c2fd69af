/*
 * Connects an object to the keyboard events of a node, from registerListener until
 * unregisterListener or destruction. A released back key is consumed and handed to the virtual
 * onBackButtonPressed; other keys pass through untouched.
 */
#include "libraries/zo-library/Classes/dialog/BackButtonListener.hpp"

#include "platform/stage/Event.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Node.hpp"

namespace zo::detail {

BackButtonListenerBase::~BackButtonListenerBase() {
    if (listener_) {
        // The key handler captures this object as a plain pointer, so it must not fire once the
        // object is gone.
        listener_->setEnabled(false);
        if (listener_->isRegistered()) {
            if (stage::Node* node = listener_->getAssociatedNode()) {
                node->getEventDispatcher().removeEventListener(listener_.get());
            }
        }
    }
}

void BackButtonListenerBase::registerListener(stage::Node* node) {
    if (listener_ || !node) {
        STAGE_LOG_ERROR();
        return;
    }
    listener_ = stage::EventListenerKeyboard::create();
    listener_->onKeyReleased = [this, node](stage::EventKeyboard::KeyCode code,
                                            stage::Event* event) {
        if (code != stage::EventKeyboard::KeyCode::KEY_BACK || !node->isRunning()) {
            return;
        }
        // Stopped before the callback runs, so the handler touches neither the event nor this
        // object afterwards.
        event->stopPropagation();
        onBackButtonPressed();
    };
    node->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), node);
}

void BackButtonListenerBase::unregisterListener() {
    if (!listener_) {
        STAGE_LOG_ERROR();
        return;
    }
    // The local reference keeps the listener alive through its removal, while this object already
    // counts as unregistered.
    const stage::RefPtr<stage::EventListenerKeyboard> listener = std::move(listener_);
    listener_ = nullptr;
    if (stage::Node* node = listener->getAssociatedNode()) {
        node->getEventDispatcher().removeEventListener(listener.get());
    }
}

} // namespace zo::detail
