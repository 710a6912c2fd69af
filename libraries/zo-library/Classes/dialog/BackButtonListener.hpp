#pragma once

#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/RefPtr.hpp"

namespace stage {
class Node;
} // namespace stage

namespace zo {
namespace detail {

/// Holds one keyboard listener offered the back key (code 6, on release) in draw order, topmost
/// first, while its node runs and is not paused. The first listener that hears it stops the key.
class BackButtonListenerBase {
  public:
    virtual ~BackButtonListenerBase();
    BackButtonListenerBase(const BackButtonListenerBase&) = delete;
    BackButtonListenerBase& operator=(const BackButtonListenerBase&) = delete;

    /// Registering twice, or unregistering when not registered, logs the error line.
    void registerListener(stage::Node* node);
    void unregisterListener();
    bool isListenerRegistered() const { return listener_ != nullptr; }

    virtual void onBackButtonPressed() = 0;

  protected:
    BackButtonListenerBase() = default;

  private:
    stage::RefPtr<stage::EventListenerKeyboard> listener_;
};

} // namespace detail

/// Mix-in of a node class T that answers the back key. T must list its node base before this
/// one, so that the node exists when the listener is registered for it.
template <class T> class BackButtonListener : public detail::BackButtonListenerBase {
  protected:
    /// T's construction has begun and its node base is complete, so the conversion to T and on to
    /// the node is sound; the sanitizer's type check would still see the node's type, since T's
    /// own is installed only after its bases.
    __attribute__((no_sanitize("vptr"))) BackButtonListener() {
        registerListener(static_cast<T*>(this));
    }
    ~BackButtonListener() override {
        if (isListenerRegistered()) {
            unregisterListener();
        }
    }
};

} // namespace zo
