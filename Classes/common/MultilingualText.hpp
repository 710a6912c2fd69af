#pragma once

#include "platform/stage/Value.hpp"

#include <string>

namespace drel {

class MultilingualDelegate;

/// The layout side of the multilingual widgets: the custom property "multilingual_key".
class MultilingualText {
  public:
    static constexpr const char* PropertyName = "multilingual_key";
    /// Number of empty format arguments a key from a layout starts with.
    static constexpr int LayoutArgumentCount = 10;

    /// Takes "multilingual_key" (a string; any other form reports an error); false for other
    /// properties.
    static bool assignProperty(MultilingualDelegate& delegate, const std::string& name,
                               const stage::Value& value);
};

} // namespace drel
