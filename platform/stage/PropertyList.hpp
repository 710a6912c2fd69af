#pragma once

#include "platform/stage/Value.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace stage {

// Conversion between property-list documents (XML or binary) and values. Data items read as
// strings of their bytes and dates as seconds since 2001-01-01.
class PropertyList {
  public:
    enum class Format { XML, BINARY };

    // The root value of the document, or nothing when it is not a readable property list.
    static std::optional<Value> parse(std::string_view bytes);
    // The document holding the value; containers and scalars are written as their plist types.
    static std::string serialize(const Value& root, Format format);
};

} // namespace stage
