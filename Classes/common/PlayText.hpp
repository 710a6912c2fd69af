#pragma once

#include <string>

namespace drel {

/// The texts of the desktop additions (statistics, hints, keys, pace, deck styles) in both
/// languages, read once from "configs/play-strings.json". An unknown key reads as the key
/// itself. Main thread only.
class PlayText {
  public:
    static constexpr const char* kFileName = "configs/play-strings.json";

    /// The text in the stored language.
    static std::string get(const std::string& key);
    /// The text with each "%" replaced by the next argument.
    static std::string format(const std::string& key, const std::string& argument);
    static bool has(const std::string& key);
    /// Forgets the file, so the next read loads it again.
    static void reload();
};

} // namespace drel
