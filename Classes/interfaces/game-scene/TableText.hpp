#pragma once

#include <string>

namespace drel {

/// The table's own texts by text key, in the stored language, from
/// "configs/table-strings.json". An unknown key reads as the key itself. Main thread only.
class TableText {
  public:
    static constexpr const char* kFileName = "configs/table-strings.json";

    static std::string get(const std::string& key);
    /// Forgets the loaded file (a test changed the search paths).
    static void reload();
};

} // namespace drel
