#pragma once

#include <optional>
#include <string>

namespace drel {

/// Whole-file access for the player's data that never leaves a half-written file behind.
class SafeFile {
  public:
    /// The file beside the target that a write fills before it replaces the target.
    static std::string temporaryPathFor(const std::string& path);

    /// Writes the temporary file, flushes it to the disk and renames it over the target. On any
    /// failure the target keeps its previous content and the temporary file is removed.
    static bool write(const std::string& path, const std::string& content);
    /// The whole content; nothing when the file does not exist or cannot be read.
    static std::optional<std::string> read(const std::string& path);
    static bool exists(const std::string& path);
    /// Copies the file to another name (replacing it) and flushes the copy.
    static bool copy(const std::string& from, const std::string& to);
};

} // namespace drel
