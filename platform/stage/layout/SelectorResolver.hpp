#pragma once

#include "platform/stage/ui/Widget.hpp"

#include <string>

namespace stage {

/// A class whose handlers are named in layout files ("onPlayButtonPressed"). Each call returns
/// the handler, or an empty function when this class does not know the name.
class SelectorResolver {
  public:
    virtual ~SelectorResolver() = default;
    virtual ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                                     Node* node) {
        (void)selector;
        (void)node;
        return {};
    }
    virtual ui::Widget::ccWidgetTouchCallback onResolveTouchSelector(const std::string& selector,
                                                                     Node* node) {
        (void)selector;
        (void)node;
        return {};
    }
    virtual ui::Widget::ccWidgetEventCallback onResolveEventSelector(const std::string& selector,
                                                                     Node* node) {
        (void)selector;
        (void)node;
        return {};
    }
};

} // namespace stage
