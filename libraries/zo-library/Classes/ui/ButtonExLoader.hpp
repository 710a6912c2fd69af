#pragma once

#include "platform/stage/layout/ButtonLoader.hpp"

#include <memory>

namespace stage {
class NodeLoaderLibrary;
} // namespace stage

namespace zo {

/// The layout class "ButtonEx": creates a ButtonEx, handles "pressedSpriteFrameBrightness" and
/// leaves every other property to the standard button loader.
class ButtonExLoader : public stage::ui::ButtonLoader {
  public:
    static constexpr const char* ClassName = "ButtonEx";

    stage::Node* createNode(stage::Node* parent, stage::LayoutReader& reader) override;
    stage::PropertyResult onHandleProperty(stage::Node* node, const stage::LayoutProperty& property,
                                           stage::LayoutReader& reader) override;

    /// Registers the class with a loader library (the shared one when none is given).
    static void registerWith(stage::NodeLoaderLibrary& library);
    static void registerWithSharedLibrary();
};

} // namespace zo
