/*
 * Keeps parsed layouts by path and hands one out only while the file's size and modification time
 * match the stamp taken by store.
 */
#include "platform/stage/layout/LayoutDocumentCache.hpp"

#include <filesystem>
#include <system_error>

namespace stage {

LayoutDocumentCache& LayoutDocumentCache::getInstance() {
    static LayoutDocumentCache cache;
    return cache;
}

bool LayoutDocumentCache::stampOf(const std::string& path, Stamp& stamp) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return false;
    }
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) {
        return false;
    }
    stamp.size = size;
    stamp.modified = modified.time_since_epoch().count();
    return true;
}

LayoutDocumentCache::Document LayoutDocumentCache::find(const std::string& path) const {
    const auto entry = entries_.find(path);
    Stamp now;
    // The order matters: the entry is dereferenced only after the end check, and stampOf fills
    // `now` before it is compared.
    if (entry == entries_.end() || !stampOf(path, now) || !(now == entry->second.stamp)) {
        return nullptr;
    }
    return entry->second.document;
}

void LayoutDocumentCache::store(const std::string& path, Document document) {
    Stamp stamp;
    // A null document or a file that cannot be stamped is not stored, and an earlier entry stays.
    if (!document || !stampOf(path, stamp)) {
        return;
    }
    entries_[path] = Entry{stamp, std::move(document)};
}

} // namespace stage
