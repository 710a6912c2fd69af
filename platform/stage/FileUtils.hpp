#pragma once

#include "platform/stage/FileWriter.hpp"
#include "platform/stage/PropertyList.hpp"
#include "platform/stage/Value.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace stage {

/// The folder of the system's DejaVu fonts (Debian's fonts-dejavu-core), a search path of the
/// game's labels: the game ships no fonts of its own.
inline constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

/// Access to the files of the app: resources found through ordered search paths and resolution
/// subfolders, and a writable directory for the player's data.
///
/// A relative name is looked up as <search path>/<resolution folder>/<name> for every search path
/// in order and, under each, every resolution folder in order and then the search path itself;
/// the first existing file wins. Relative search paths are taken from the resource root.
class FileUtils {
  public:
    static FileUtils& getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// The folder relative search paths are taken from (the shell sets it to the resources).
    void setDefaultResourceRootPath(const std::string& root);
    const std::string& getDefaultResourceRootPath() const { return root_; }

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    /// The search paths as given, each ending in '/'.
    std::vector<std::string> getSearchPaths() const;

    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    void addSearchResolutionsOrder(const std::string& folder, bool front = false);
    std::vector<std::string> getSearchResolutionsOrder() const;

    /// The path of the first match on the search paths, the name itself for an existing absolute
    /// path, or an empty string (with the error line) when nothing is found. Names that climb out
    /// of their folder ("..") are refused.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;
    /// The size in bytes, or -1 when the file cannot be found.
    long long getFileSize(const std::string& filename) const;
    void purgeCachedEntries();

    /// The writable directory, ending in '/'. The shell sets it; tests point it at a temp folder.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    /// What a whole-file read of a full path gives: the bytes, or why there are none.
    struct ReadResult {
        std::optional<std::string> content;
        bool missing = false; // nothing of that name (no problem to report)
        std::string problem;
    };
    /// The largest file read whole for the app's own resources.
    static constexpr std::size_t kResourceReadLimit = 64u << 20;
    /// Reads a regular file of at most `limit` bytes. Anything else (a FIFO, a device, a link to
    /// /dev/zero, a file that grows past the limit while it is read) gives no content and says
    /// why, without waiting for a writer or reading without end. Any thread.
    static ReadResult readRegularFile(const std::string& fullPath, std::size_t limit);

    /// Whole-file reads of a file found on the search paths (or an absolute path).
    std::optional<std::string> readFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& filename) const;

    /// Whole-file writes to a full path. The old content is replaced only once the new one is
    /// completely on disk, so a failed write never leaves a truncated file behind.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const;
    /// Writing past the file-size limit (ulimit -f) stops the whole process with a signal: a
    /// writer asks first, and content that cannot fit fails the write before its first byte.
    static bool fitsFileSizeLimit(std::size_t size);
    /// The crash-safe replacement behind every write: a temporary file beside the target, named
    /// for this write alone and created exclusively, takes the bytes and is flushed to the disk,
    /// then renamed over the target, and the folder is flushed. `mode` is for a new file. Any
    /// thread; the error line on failure.
    static bool replaceFileContent(const std::string& fullPath, std::string_view data,
                                   unsigned mode = 0644);

    /// Removes what writes of an earlier run left when it stopped between creating its temporary
    /// file and renaming it (a crash, a power cut): files of `folder` named as those temporaries
    /// are. Only for a folder this process alone writes (it holds the folder's instance lock).
    /// Answers how many were removed.
    static std::size_t removeLeftTemporaries(const std::string& folder);

    /// The same write on the writer thread, so the caller never waits for the disk; content
    /// handed over for a file that is still waiting replaces the waiting one.
    void writeStringToFileInBackground(std::string data, const std::string& fullPath,
                                       unsigned mode = 0644);
    /// Whoever holds changes back to write them once a frame hands them over when a flush asks
    /// (an empty function withdraws the owner). Main thread.
    void setPendingWriteSource(const void* owner, std::function<void()> handOver);
    /// Hands over what the sources hold and waits until every background write is on disk: the
    /// shell calls it on quitting and on entering the background. False when one of the writes
    /// since the last flush failed. Main thread.
    bool flushPendingWrites();
    /// Only waits for what was handed over already. Same answer as flushPendingWrites.
    bool waitForBackgroundWrites();
    /// Background writes completed so far (coalesced content counts once).
    std::size_t getBackgroundWriteCount() const;

    /// Property lists (XML or binary). A missing or unreadable file, or a root of another type,
    /// gives an empty container and the error line.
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
    std::vector<std::pair<const void*, std::function<void()>>> pendingSources_;
    mutable std::mutex writerMutex_;
    /// Last member: destroyed first, it writes what is still waiting before the rest goes.
    std::unique_ptr<FileWriter> writer_;
};

} // namespace stage
