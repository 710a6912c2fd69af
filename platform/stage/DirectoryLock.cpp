/*
 * Takes a per-folder lock through flock and reports the outcome in a Result. acquire() opens or
 * creates the lock file, tries the lock without waiting, and writes its process id only after
 * winning, so a losing instance can read who holds it.
 */
#include "platform/stage/DirectoryLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace stage {

namespace {

// An empty folder gives a bare file name, which resolves against the current directory.
std::string lockPathIn(const std::string& folder) {
    if (folder.empty()) {
        return DirectoryLock::kFileName;
    }
    return folder.back() == '/' ? folder + DirectoryLock::kFileName
                                : folder + "/" + DirectoryLock::kFileName;
}

long readHolder(int fd) {
    // One byte stays unread so the text always ends in a null for strtol.
    char text[32] = {};
    const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
    return read > 0 ? std::strtol(text, nullptr, 10) : 0;
}

void writeHolder(int fd) {
    const std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Emptied first, or a shorter id would leave digits of a longer old one behind.
    if (::ftruncate(fd, 0) == 0) {
        // Only for the message of a second instance: a failure changes nothing else.
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

} // namespace

DirectoryLock::Result DirectoryLock::acquire(const std::string& folder) {
    Result result;
    const std::string path = lockPathIn(folder);
    // O_CLOEXEC keeps the descriptor out of programs this process starts; an inherited copy would
    // hold the lock after this one is closed.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        result.error = "cannot open " + path + ": " + std::strerror(errno);
        return result;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A signal interrupted the call, which says nothing about the lock, so it is tried again.
        if (errno == EINTR) {
            continue;
        }
        if (errno == EWOULDBLOCK) {
            result.heldElsewhere = true;
            result.holderProcess = readHolder(fd);
        } else {
            result.error = "cannot lock " + path + ": " + std::strerror(errno);
        }
        ::close(fd);
        return result;
    }
    writeHolder(fd);
    result.lock.reset(new DirectoryLock(fd, path));
    return result;
}

DirectoryLock::~DirectoryLock() {
    // Closing the descriptor releases the lock; the file stays for the next instance.
    ::close(fd_);
}

} // namespace stage
