#pragma once

#include "platform/stage/Value.hpp"

#include <string>

namespace stage {

/// A node that takes the custom properties of its layout entry ("custom": {...}).
class CustomPropertyAssigner {
  public:
    virtual ~CustomPropertyAssigner() = default;
    /// True when the property was taken.
    virtual bool onAssignCustomProperty(const std::string& name, const Value& value) = 0;
};

} // namespace stage
