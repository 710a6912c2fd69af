#pragma once

#include "platform/stage/layout/NodeLoader.hpp"

namespace stage {

/// A loader whose nodes of type `T` lay themselves out once, after the last of their properties,
/// rather than after each one: `T` has beginUpdates() and endUpdates(). `Base` is the loader of
/// the type `T` extends.
template <class T, class Base> class BatchedPropertiesLoader : public Base {
  public:
    void onBeginProperties(Node* node) override {
        if (auto* target = dynamic_cast<T*>(node)) {
            target->beginUpdates();
        }
    }
    void onEndProperties(Node* node) override {
        if (auto* target = dynamic_cast<T*>(node)) {
            target->endUpdates();
        }
    }
};

} // namespace stage
