#pragma once

#include <cstdint>
#include <string>

namespace drel {

/// The salted SHA-1 that guards the values a player would like to edit: 40 lowercase hex digits
/// of SHA-1(saltA + text + saltB). The salts are the two source strings, shuffled in turn by one
/// Mersenne Twister seeded with the fixed seed.
class SaveDigest {
  public:
    SaveDigest(const std::string& saltSourceA, const std::string& saltSourceB,
               std::uint32_t shuffleSeed);

    std::string operator()(const std::string& text) const;

  private:
    std::string saltA_;
    std::string saltB_;
};

} // namespace drel
