/*
 * Finds, reads and replaces files for the app. Lookups go through searchFullPath, which combines
 * root, search paths and resolution folders and remembers hits in a mutex-guarded cache; changing
 * any of these three empties that cache. Reads end in readRegularFile, and the property-list
 * getters parse what it returns. Direct writes end in replaceFileContent, while background writes
 * go to a FileWriter created on first use. A flush must first let the registered sources hand over
 * their content and only then wait for that writer.
 */
#include "platform/stage/FileUtils.hpp"

#include "platform/stage/ErrorDetail.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace stage {

namespace fs = std::filesystem;

namespace {

// An empty path stays empty. It stands for the resource root among search paths and for the bare
// search path among resolution folders; turned into "/" it would become absolute.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// Compares whole path components, so "a..b/c" passes while "a/../b" is refused even though it
// would end up inside the folder.
bool climbsOut(const std::string& name) {
    for (const auto& part : fs::path(name)) {
        if (part == "..") {
            return true;
        }
    }
    return false;
}

// The error code overload keeps a missing or unreadable path from throwing; it simply counts as no
// regular file. Links are followed.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// write may accept fewer bytes than asked, so the loop moves on by what was taken: of 10 bytes
// with 6 written, the next call gets the last 4. An interrupted call is repeated, any other error
// ends the write. Zero bytes succeed without a call, which leaves an empty file.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A name no other writer uses: this process's id, a count of its writes and a random part (two
// processes of different containers may share a process id and a folder).
std::string temporaryNameFor(const std::string& fullPath) {
    // Drawn once per process; the atomic count is what separates two writes of the same process,
    // also across threads.
    static const unsigned salt = std::random_device{}();
    static std::atomic<unsigned> sequence{0};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u-%08x", static_cast<long>(::getpid()),
                  sequence.fetch_add(1), salt);
    return fullPath + suffix;
}

// The suffix temporaryNameFor gives: ".tmp-" process id "-" count "-" eight hex digits.
bool isTemporaryName(const std::string& name) {
    // The whole name must match, with at least one character before the suffix:
    // "save.plist.tmp-812-0-00c0ffee" does, a bare ".tmp-812-0-00c0ffee" does not. Keep this in
    // step with the format in temporaryNameFor, or removeLeftTemporaries stops recognising the
    // files.
    static const std::regex temporary(R"(.+\.tmp-[0-9]+-[0-9]+-[0-9a-f]{8})");
    return std::regex_match(name, temporary);
}

// Creates the temporary file exclusively: a file of that name that already exists belongs to
// someone else and is never written through.
int openTemporary(const std::string& fullPath, unsigned mode, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryNameFor(fullPath);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              static_cast<mode_t>(mode));
        // Only a name clash is worth another try, since the next name has a new count. Any other
        // failure, such as a missing folder, would repeat and is returned at once. The caller
        // finds the last name tried in `temporary`.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Makes a finished rename survive a power loss as well.
void syncFolderOf(const std::string& fullPath) {
    std::string folder = fs::path(fullPath).parent_path().string();
    // A bare file name such as "save.plist" has an empty parent path, which open would reject; its
    // folder is the current one.
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool FileUtils::replaceFileContent(const std::string& fullPath, std::string_view data,
                                   unsigned mode) {
    if (fullPath.empty()) {
        STAGE_LOG_ERROR_DETAIL("cannot write a file without a path");
        return false;
    }
    if (!fitsFileSizeLimit(data.size())) {
        STAGE_LOG_ERROR_DETAIL("cannot write " + fullPath + ": larger than the file-size limit");
        return false;
    }
    std::string temporary;
    const int fd = openTemporary(fullPath, mode, temporary);
    if (fd < 0) {
        STAGE_LOG_ERROR_DETAIL("cannot open " + temporary + " for writing");
        return false;
    }
    // The bytes must reach the disk before the rename below. Otherwise a power cut could leave the
    // final name pointing at content that was never stored.
    const bool written = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    // Runs whether or not the write succeeded, so the descriptor is released, and its result
    // counts because some file systems report a write error only here.
    const bool closed = ::close(fd) == 0;
    std::error_code error;
    if (!written || !closed) {
        fs::remove(temporary, error);
        STAGE_LOG_ERROR_DETAIL("cannot write " + fullPath);
        return false;
    }
    // The temporary lies in the target's own folder, hence normally on the same file system, where
    // a rename swaps the name in one step: readers see the old content or the new, never a
    // mixture.
    fs::rename(temporary, fullPath, error);
    if (error) {
        fs::remove(temporary, error);
        STAGE_LOG_ERROR_DETAIL("cannot replace " + fullPath);
        return false;
    }
    syncFolderOf(fullPath);
    return true;
}

// A folder that cannot be opened gives 0, as the loop condition tests the error before the first
// entry.
std::size_t FileUtils::removeLeftTemporaries(const std::string& folder) {
    std::error_code error;
    std::size_t removed = 0;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!isTemporaryName(name) || !entry->is_regular_file(error)) {
            continue;
        }
        // Kept apart from `error`, so one file that cannot be removed does not end the walk over
        // the others.
        std::error_code removeError;
        if (fs::remove(entry->path(), removeError)) {
            ++removed;
            STAGE_LOG_INFO("removed %s, left by a write that never finished", name.c_str());
        }
    }
    return removed;
}

// A limit that cannot be queried counts as no limit; the write then shows by itself whether it
// works. A size equal to the limit still fits.
bool FileUtils::fitsFileSizeLimit(std::size_t size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           size <= limit.rlim_cur;
}

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// Until the shell sets other folders, resources and writable data both resolve to the current
// directory, or to "./" if that cannot be determined. The single empty resolution folder makes
// lookups try the search path itself.
FileUtils::FileUtils() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    root_ = withTrailingSlash(error ? std::string(".") : current.string());
    writablePath_ = root_;
    resolutionsOrder_ = {""};
}

void FileUtils::setDefaultResourceRootPath(const std::string& root) {
    root_ = withTrailingSlash(root);
    // Cached results are full paths built from the old root, so they would keep pointing there.
    // The setters for search paths and resolution folders purge for the same reason.
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& path : paths) {
        searchPaths_.push_back(withTrailingSlash(path));
    }
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string normalized = withTrailingSlash(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), normalized);
    } else {
        searchPaths_.push_back(normalized);
    }
    purgeCachedEntries();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    return searchPaths_;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    resolutionsOrder_.clear();
    for (const auto& folder : order) {
        resolutionsOrder_.push_back(withTrailingSlash(folder));
    }
    // The search path itself is always tried last.
    if (std::find(resolutionsOrder_.begin(), resolutionsOrder_.end(), "") ==
        resolutionsOrder_.end()) {
        resolutionsOrder_.push_back("");
    }
    purgeCachedEntries();
}

void FileUtils::addSearchResolutionsOrder(const std::string& folder, bool front) {
    const std::string normalized = withTrailingSlash(folder);
    if (front) {
        resolutionsOrder_.insert(resolutionsOrder_.begin(), normalized);
    } else {
        // Keep the bare search path at the end.
        auto bare = std::find(resolutionsOrder_.begin(), resolutionsOrder_.end(), "");
        // If no bare entry is found, `bare` is the end iterator and this appends. With {"hd/",
        // ""}, adding "sd" gives {"hd/", "sd/", ""}.
        resolutionsOrder_.insert(bare, normalized);
    }
    purgeCachedEntries();
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const {
    return resolutionsOrder_;
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path.front() == '/';
}

// An empty search path yields the root itself, and "img/" under the root "/app/" yields
// "/app/img/".
std::string FileUtils::resolveSearchPath(const std::string& path) const {
    return isAbsolutePath(path) ? path : root_ + path;
}

// Returns an empty string on a miss without logging it, so isFileExist and getFileSize can probe
// quietly; fullPathForFilename adds the error line. Absolute names bypass both the search paths
// and the cache.
std::string FileUtils::searchFullPath(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    if (isAbsolutePath(filename)) {
        return isRegularFile(filename) ? filename : std::string();
    }
    if (climbsOut(filename)) {
        STAGE_LOG_ERROR_DETAIL("refusing a file name that leaves its folder: " + filename);
        return {};
    }
    {
        // Held only for the cache access, not during the disk search below. Two threads may
        // therefore search for the same name at once, and each stores what it found.
        std::lock_guard lock(cacheMutex_);
        auto cached = fullPathCache_.find(filename);
        if (cached != fullPathCache_.end()) {
            // A hit is returned without looking at the disk again; purgeCachedEntries forces a new
            // search.
            return cached->second;
        }
    }
    // With no search paths set, one empty path makes the root the only place searched.
    const std::vector<std::string> roots =
        searchPaths_.empty() ? std::vector<std::string>{""} : searchPaths_;
    for (const auto& searchPath : roots) {
        const std::string base = resolveSearchPath(searchPath);
        for (const auto& folder : resolutionsOrder_) {
            // With root "/app/", search path "img/", folders {"hd/", ""} and the name "a.png",
            // this tries "/app/img/hd/a.png" and then "/app/img/a.png".
            std::string candidate = base + folder + filename;
            if (isRegularFile(candidate)) {
                std::lock_guard lock(cacheMutex_);
                fullPathCache_[filename] = candidate;
                return candidate;
            }
        }
    }
    // Misses are not cached, so a file created later is found by the next call.
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::string path = searchFullPath(filename);
    if (path.empty() && !filename.empty()) {
        STAGE_LOG_ERROR_DETAIL("file not found: " + filename);
    }
    return path;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !searchFullPath(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code error;
    // A relative path is taken from the resource root alone; search paths and resolution folders
    // play no part.
    return fs::is_directory(resolveSearchPath(path), error);
}

long long FileUtils::getFileSize(const std::string& filename) const {
    const std::string path = searchFullPath(filename);
    if (path.empty()) {
        return -1;
    }
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard lock(cacheMutex_);
    fullPathCache_.clear();
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withTrailingSlash(path);
    // An empty path is stored as it is, and no directory is created for it.
    if (!writablePath_.empty() && !createDirectory(writablePath_)) {
        STAGE_LOG_ERROR_DETAIL("cannot create the writable directory " + writablePath_);
    }
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code error;
    fs::create_directories(path, error);
    // Asks for the end state, because create_directories also answers false when the directory was
    // already there.
    return fs::is_directory(path, error);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code error;
    // Removing a file that does not exist answers false too, without an error line.
    return fs::remove(path, error) && !error;
}

FileUtils::ReadResult FileUtils::readRegularFile(const std::string& fullPath, std::size_t limit) {
    ReadResult result;
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Either the last component or a folder on the way does not exist. Other reasons, such as
        // denied permission, leave `missing` false although `problem` is filled in both cases.
        result.missing = errno == ENOENT || errno == ENOTDIR;
        result.problem = fullPath + ": " + std::strerror(errno);
        return result;
    }
    struct stat facts {};
    // Checks the open descriptor rather than the path, so the file examined is the one read even
    // if the name is replaced in between.
    if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        ::close(fd);
        result.problem = fullPath + " is not a regular file";
        return result;
    }
    const std::string tooLarge = fullPath + " is larger than " + std::to_string(limit) + " bytes";
    if (static_cast<unsigned long long>(facts.st_size) > limit) {
        ::close(fd);
        result.problem = tooLarge;
        return result;
    }
    // One byte more than the limit tells a file that grew meanwhile.
    std::string content(static_cast<std::size_t>(facts.st_size) + 1, '\0');
    std::size_t done = 0;
    // For a limit of 10 and a 4-byte file, the buffer starts at 5 bytes; the first read normally
    // gives 4 and the next gives 0, which ends the loop. If the file keeps growing, the buffer
    // goes from 5 to 10 to 11 bytes, and reaching 11 means it is too large.
    while (done <= limit) {
        if (done == content.size()) {
            content.resize(std::min(limit + 1, content.size() * 2));
        }
        const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.problem = fullPath + ": " + std::strerror(errno);
            ::close(fd);
            return result;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > limit) {
        result.problem = tooLarge;
        return result;
    }
    // Cuts off the unused tail, including the spare byte, and also covers a file that shrank after
    // its size was taken.
    content.resize(done);
    result.content = std::move(content);
    return result;
}

// Logs once for each failure: fullPathForFilename reports a name that was not found, and the line
// below reports a file that was found but could not be read.
std::optional<std::string> FileUtils::readFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return std::nullopt;
    }
    ReadResult read = readRegularFile(path, kResourceReadLimit);
    if (!read.content) {
        STAGE_LOG_ERROR_DETAIL(read.problem);
    }
    return std::move(read.content);
}

// A failed read and an empty file both give an empty string; call readFile where the difference
// matters.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return readFile(filename).value_or(std::string());
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    const auto content = readFile(filename);
    if (!content) {
        return {};
    }
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return replaceFileContent(fullPath, data);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data,
                                const std::string& fullPath) const {
    // Views the bytes in place, and the explicit length keeps zero bytes from ending the data
    // early.
    return replaceFileContent(
        fullPath, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void FileUtils::writeStringToFileInBackground(std::string data, const std::string& fullPath,
                                              unsigned mode) {
    // The lock covers creation and hand-over, so two threads submitting first cannot create two
    // writers.
    std::lock_guard lock(writerMutex_);
    if (!writer_) {
        writer_ = std::make_unique<FileWriter>();
    }
    writer_->submit(fullPath, std::move(data), mode);
}

void FileUtils::setPendingWriteSource(const void* owner, std::function<void()> handOver) {
    // Dropping the owner's old entry first keeps at most one source per owner, and makes an empty
    // function a plain withdrawal.
    std::erase_if(pendingSources_, [owner](const auto& source) { return source.first == owner; });
    if (handOver) {
        pendingSources_.emplace_back(owner, std::move(handOver));
    }
}

bool FileUtils::flushPendingWrites() {
    // Iterates over a copy because a source may register or withdraw itself while it is called,
    // which would invalidate iterators into the member.
    const auto sources = pendingSources_;
    for (const auto& source : sources) {
        source.second();
    }
    return waitForBackgroundWrites();
}

bool FileUtils::waitForBackgroundWrites() {
    FileWriter* writer = nullptr;
    {
        std::lock_guard lock(writerMutex_);
        // Only the pointer is read under the lock. Draining while holding it would block threads
        // that submit or ask for the count. The pointer stays valid because the writer, once
        // created, is kept as long as this object lives.
        writer = writer_.get();
    }
    // No writer means nothing was ever handed over, which counts as success.
    return writer == nullptr || writer->drain();
}

std::size_t FileUtils::getBackgroundWriteCount() const {
    std::lock_guard lock(writerMutex_);
    return writer_ ? writer_->getWriteCount() : 0;
}

// Whatever fails, reading or parsing, has been logged by the time this returns nothing, so callers
// just return an empty container.
std::optional<Value> FileUtils::readPropertyList(const std::string& filename) const {
    const auto content = readFile(filename);
    if (!content) {
        return std::nullopt;
    }
    std::string problem;
    auto root = PropertyList::parse(*content, problem);
    if (!root) {
        STAGE_LOG_ERROR_DETAIL("not a property list: " + filename + " (" + problem + ")");
    }
    return root;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    auto root = readPropertyList(filename);
    if (!root) {
        return {};
    }
    if (root->getType() != Value::Type::MAP) {
        STAGE_LOG_ERROR_DETAIL("the property list " + filename + " does not hold a dictionary");
        return {};
    }
    // The parsed tree is local and about to be destroyed, so its map is moved out rather than
    // copied.
    return std::move(root->asValueMap());
}

ValueMap FileUtils::getValueMapFromData(const std::string& bytes) const {
    std::string problem;
    auto root = PropertyList::parse(bytes, problem);
    if (!root || root->getType() != Value::Type::MAP) {
        // Covers both unparsable data and a root of another type; the bracketed reason appears
        // only if the parser gave one.
        STAGE_LOG_ERROR_DETAIL("the data is not a property-list dictionary" +
                               (problem.empty() ? std::string() : " (" + problem + ")"));
        return {};
    }
    return std::move(root->asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    auto root = readPropertyList(filename);
    if (!root) {
        return {};
    }
    if (root->getType() != Value::Type::VECTOR) {
        STAGE_LOG_ERROR_DETAIL("the property list " + filename + " does not hold an array");
        return {};
    }
    return std::move(root->asValueVector());
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath,
                                    PropertyList::Format format) const {
    // The whole list is serialized in memory before the file is touched, and the write then
    // replaces the old content in the same way as any other.
    return writeStringToFile(PropertyList::serialize(Value(map), format), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath,
                                       PropertyList::Format format) const {
    return writeStringToFile(PropertyList::serialize(Value(vector), format), fullPath);
}

} // namespace stage
