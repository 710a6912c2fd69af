#include "Classes/components/SafeFile.hpp"

#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace drel {

namespace {

constexpr unsigned kPlayerOnly = 0600;

enum class CopyResult { Made, NameTaken, Failed };

// A copy under a name that must not exist yet: an existing file there is another kept copy.
// A copy rather than a second link, so a tool that writes the original in place cannot change it.
CopyResult copyToNewFile(const std::string& from, const std::string& to) {
    const auto content = SafeFile::read(from);
    if (!content || !stage::FileUtils::fitsFileSizeLimit(content->size())) {
        return CopyResult::Failed;
    }
    // O_EXCL makes the check for an existing file and the creation one step, so an earlier copy is
    // never opened or overwritten.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPlayerOnly);
    if (fd < 0) {
        return errno == EEXIST ? CopyResult::NameTaken : CopyResult::Failed;
    }
    std::size_t done = 0;
    bool written = true;
    while (written && done < content->size()) {
        // A write may take only part of the data, so the loop goes on from the bytes done; an
        // interrupted call is repeated.
        const ssize_t n = ::write(fd, content->data() + done, content->size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        written = n >= 0;
        done += written ? static_cast<std::size_t>(n) : 0;
    }
    // The copy counts as made only after its data has been synced.
    written = written && ::fsync(fd) == 0;
    // close() stands first in the condition so that it runs even after a failed write. An
    // incomplete copy is then removed, since it would hold the name and look like a kept one.
    if (::close(fd) != 0 || !written) {
        ::unlink(to.c_str());
        return CopyResult::Failed;
    }
    return CopyResult::Made;
}

} // namespace

bool SafeFile::write(const std::string& path, const std::string& content) {
    return stage::FileUtils::replaceFileContent(path, content, kPlayerOnly);
}

std::optional<std::string> SafeFile::read(const std::string& path) {
    stage::FileUtils::ReadResult read = stage::FileUtils::readRegularFile(path, kReadLimit);
    if (!read.content && !read.missing) {
        STAGE_LOG_INFO("player data: %s", read.problem.c_str());
    }
    return std::move(read.content);
}

bool SafeFile::exists(const std::string& path) {
    // A FIFO or a device in the file's place holds nothing of the player's to keep.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> SafeFile::keepAside(const std::string& path, const std::string& suffix) {
    for (int number = 0; number < kMaxKeptCopies; ++number) {
        const std::string name =
            number == 0 ? path + suffix : path + suffix + "." + std::to_string(number);
        switch (copyToNewFile(path, name)) {
        case CopyResult::Made:
            return name;
        case CopyResult::NameTaken:
            // Goes on with the for loop: only a taken name leads to the next number, while any
            // other failure ends the search.
            continue;
        case CopyResult::Failed:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace drel
