/*
 * Ties a back-key listener to the time a component spends on its owner node, and forwards the key
 * to a stored callback.
 */
#include "libraries/zo-library/Classes/dialog/BackButtonComponent.hpp"

namespace zo {

BackButtonComponent* BackButtonComponent::create(std::function<void()> callback) {
    auto* component = new BackButtonComponent();
    component->autorelease();
    component->setName(DefaultName);
    component->callback_ = std::move(callback);
    return component;
}

void BackButtonComponent::onAdd() {
    registerListener(getOwner());
}

void BackButtonComponent::onRemove() {
    // Guards against the error that unregisterListener logs when nothing is registered.
    if (isListenerRegistered()) {
        unregisterListener();
    }
}

void BackButtonComponent::onBackButtonPressed() {
    if (callback_) {
        callback_();
    }
}

} // namespace zo
