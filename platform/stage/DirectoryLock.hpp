#pragma once

#include <memory>
#include <string>

namespace stage {

/// One running instance per data folder: an advisory lock (flock) on a lock file in the folder,
/// held while the object lives. The system drops it when the process ends, however it ends, so a
/// crash never leaves the folder locked. The lock file holds the holder's process id.
class DirectoryLock {
  public:
    static constexpr const char* kFileName = "instance.lock";

    struct Result {
        std::unique_ptr<DirectoryLock> lock; // null when the folder could not be locked
        bool heldElsewhere = false;          // another instance holds it
        long holderProcess = 0;              // its process id, 0 when unknown
        std::string error;                   // what went wrong, when not held elsewhere
    };

    /// Never blocks.
    static Result acquire(const std::string& folder);

    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    const std::string& getPath() const { return path_; }

  private:
    DirectoryLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    std::string path_;
};

} // namespace stage
