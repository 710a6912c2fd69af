#pragma once

#include "platform/stage/Value.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

/// Conversion between property-list documents (XML or binary) and values. Data items read as
/// strings of their bytes and dates as seconds since 2001-01-01.
///
/// Documents come from files that may be damaged, so their shape is checked before the parser
/// sees them: nesting deeper than MaxDepth, a binary list whose shared objects would expand to
/// more than MaxObjects copies, references that loop or point nowhere, and strings holding a NUL
/// character (which the parser cannot hand over) make the document unreadable.
class PropertyList {
  public:
    enum class Format { XML, BINARY };

    static constexpr std::size_t MaxDepth = 256;
    static constexpr std::size_t MaxObjects = std::size_t{1} << 16;

    /// The root value of the document, or nothing when it is not a readable property list.
    static std::optional<Value> parse(std::string_view bytes);
    /// The same; when nothing comes back, `problem` says why.
    static std::optional<Value> parse(std::string_view bytes, std::string& problem);
    /// The document holding the value; containers and scalars are written as their plist types.
    static std::string serialize(const Value& root, Format format);
};

} // namespace stage
