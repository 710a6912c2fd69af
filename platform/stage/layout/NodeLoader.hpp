#pragma once

#include "platform/stage/layout/LayoutProperty.hpp"

#include <functional>
#include <string>

namespace stage {

class LayoutReader;
class Node;

/// The result of offering a property to a loader.
enum class PropertyResult {
    Handled,
    NotHandled, // not a property of this class: the reader logs it and goes on
    WrongType,  // a property of this class with a value of another form: the read fails
};

/// Applies a typed property value when it has the right form.
template <class T, class Apply>
PropertyResult applyProperty(const std::optional<T>& value, Apply&& applyValue) {
    if (!value) {
        return PropertyResult::WrongType;
    }
    applyValue(*value);
    return PropertyResult::Handled;
}

/// Creates the nodes of one layout class and applies their properties. A loader handles the
/// properties of its class and passes the others on to the loader of its base class, so a custom
/// class derives its loader from its base class's loader.
class NodeLoader {
  public:
    virtual ~NodeLoader() = default;

    /// A new node of the class (autoreleased), or null when it cannot be made.
    virtual Node* createNode(Node* parent, LayoutReader& reader);
    /// Node properties: position, percentPosition, anchorPoint, contentSize, scale, scaleX,
    /// scaleY, rotation, visible, tag, zOrder, color, opacity and the cascade flags.
    virtual PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                            LayoutReader& reader);
    /// Around the properties of one node, so that a loader can apply them as one change.
    virtual void onBeginProperties(Node* node) { (void)node; }
    virtual void onEndProperties(Node* node) { (void)node; }
};

/// The loader of a custom class: creates T through a factory (T::create() by default) and handles
/// properties as the base class's loader does.
template <class T, class BaseLoader = NodeLoader> class CustomNodeLoader : public BaseLoader {
  public:
    using Factory = std::function<T*()>;

    CustomNodeLoader() : factory_([] { return T::create(); }) {}
    explicit CustomNodeLoader(Factory factory) : factory_(std::move(factory)) {}

    Node* createNode(Node*, LayoutReader&) override { return factory_(); }

  private:
    Factory factory_;
};

} // namespace stage
