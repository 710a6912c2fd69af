#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace stage {

/// Parsed layout documents by file path, so a layout opened again (every thrown item and notice
/// opens one) is not read and parsed again. An entry is used only while the file keeps its size
/// and modification time, so an edited file is read afresh. Main thread.
class LayoutDocumentCache {
  public:
    using Document = std::shared_ptr<const nlohmann::ordered_json>;

    static LayoutDocumentCache& getInstance();

    /// The document parsed from `path` when the file is unchanged since it was stored, else null.
    Document find(const std::string& path) const;
    void store(const std::string& path, Document document);
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        Document document;
    };

    static bool stampOf(const std::string& path, Stamp& stamp);

    std::unordered_map<std::string, Entry> entries_;
};

} // namespace stage
