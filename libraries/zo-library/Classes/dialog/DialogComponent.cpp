/*
 * Holds two optional callbacks that replace pausing and resuming for the node that carries them.
 */
#include "libraries/zo-library/Classes/dialog/DialogComponent.hpp"

namespace zo::dialog {

DialogComponent* DialogComponent::create(Callback pauseCallback, Callback resumeCallback) {
    auto* component = new DialogComponent();
    component->autorelease();
    // The dialog tree finds the component by this name; under another name the owner would be
    // paused like a plain node.
    component->setName(DefaultName);
    component->pauseCallback_ = std::move(pauseCallback);
    component->resumeCallback_ = std::move(resumeCallback);
    return component;
}

void DialogComponent::pause(Dialog* dialog) {
    if (pauseCallback_) {
        pauseCallback_(dialog);
    }
}

void DialogComponent::resume(Dialog* dialog) {
    if (resumeCallback_) {
        resumeCallback_(dialog);
    }
}

} // namespace zo::dialog
