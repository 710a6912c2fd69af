#pragma once

#include "platform/stage/PropertyList.hpp"
#include "platform/stage/Value.hpp"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace stage {

// Access to the files of the app: resources found through ordered search paths and resolution
// subfolders, and a writable directory for the player's data.
//
// A relative name is looked up as <search path>/<resolution folder>/<name> for every search path
// in order and, under each, every resolution folder in order and then the search path itself;
// the first existing file wins. Relative search paths are taken from the resource root.
class FileUtils {
  public:
    static FileUtils& getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder relative search paths are taken from (the shell sets it to the resources).
    void setDefaultResourceRootPath(const std::string& root);
    const std::string& getDefaultResourceRootPath() const { return root_; }

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // The search paths as given, each ending in '/'.
    std::vector<std::string> getSearchPaths() const;

    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    void addSearchResolutionsOrder(const std::string& folder, bool front = false);
    std::vector<std::string> getSearchResolutionsOrder() const;

    // The path of the first match on the search paths, the name itself for an existing absolute
    // path, or an empty string (with the error line) when nothing is found. Names that climb out
    // of their folder ("..") are refused.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;
    // The size in bytes, or -1 when the file cannot be found.
    long long getFileSize(const std::string& filename) const;
    void purgeCachedEntries();

    // The writable directory, ending in '/'. The shell sets it; tests point it at a temp folder.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    // Whole-file reads of a file found on the search paths (or an absolute path).
    std::optional<std::string> readFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& filename) const;

    // Whole-file writes to a full path. The old content is replaced only once the new one is
    // completely on disk, so a failed write never leaves a truncated file behind.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const;

    // Property lists (XML or binary). A missing or unreadable file, or a root of another type,
    // gives an empty container and the error line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const std::string& bytes) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath,
                             PropertyList::Format format = PropertyList::Format::XML) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath,
                                PropertyList::Format format = PropertyList::Format::XML) const;

  private:
    FileUtils();

    std::string searchFullPath(const std::string& filename) const;
    std::string resolveSearchPath(const std::string& path) const;
    std::optional<Value> readPropertyList(const std::string& filename) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutionsOrder_;
    std::string writablePath_;
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
};

} // namespace stage
