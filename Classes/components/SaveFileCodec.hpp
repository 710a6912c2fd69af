#pragma once

#include <optional>
#include <string>

namespace drel {

/// The encoding of the save file: every byte XORed with the repeating key and written as two
/// lowercase hexadecimal digits. An empty key leaves the text as it is.
class SaveFileCodec {
  public:
    explicit SaveFileCodec(std::string key) : key_(std::move(key)) {}

    std::string encode(const std::string& text) const;
    /// Nothing for a text of odd length or shorter than two characters.
    std::optional<std::string> decode(const std::string& text) const;

  private:
    std::string key_;
};

} // namespace drel
