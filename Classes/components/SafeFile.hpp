#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace drel {

/// Whole-file access for the player's data that never leaves a half-written file behind and
/// never loses a file it keeps aside.
class SafeFile {
  public:
    /// The file's name plus this and, when it is taken, a number: ".bad", ".bad.1", ".bad.2"...
    static constexpr int kMaxKeptCopies = 1000;

    /// Writes a temporary file of its own beside the target, flushes it to the disk and renames
    /// it over the target (readable by the player only). On any failure the target keeps its
    /// previous content and the temporary file is removed.
    static bool write(const std::string& path, const std::string& content);
    /// Far above any save the game writes; a larger file is not read (and so not replaced).
    static constexpr std::size_t kReadLimit = 16u << 20;

    /// The whole content; nothing when the file does not exist, cannot be read, is not a
    /// regular file (a FIFO, a link to a device) or is larger than kReadLimit (reported).
    static std::optional<std::string> read(const std::string& path);
    /// Whether a regular file of that name is there.
    static bool exists(const std::string& path);
    /// Keeps the file's present content under the first free name of path + suffix, then
    /// path + suffix + ".1", ".2" and so on: a copy kept earlier is never replaced. The name
    /// used, or nothing when no copy could be made.
    static std::optional<std::string> keepAside(const std::string& path, const std::string& suffix);
};

} // namespace drel
