#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stage::utf8 {

/// The code points of UTF-8 text; each malformed byte becomes U+FFFD.
std::vector<char32_t> decode(std::string_view text);
std::string encode(const std::vector<char32_t>& codePoints);
/// The number of code points.
std::size_t length(std::string_view text);

} // namespace stage::utf8
