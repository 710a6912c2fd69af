#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace zo {

/// The deepest nesting stored JSON may have. The save file and a saved game are flat objects of
/// strings; anything deeper did not come from this program, and a deep enough document would
/// overflow the stack of whatever walks it.
inline constexpr int kMaxStoredNesting = 8;

/// Parses stored JSON without ever building more than `maxDepth` levels of arrays and objects.
/// Nothing when the text nests deeper; the parser's error when it is not JSON.
std::optional<nlohmann::json> parseStoredJson(const std::string& text,
                                              int maxDepth = kMaxStoredNesting);

} // namespace zo
