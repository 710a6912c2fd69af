#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace stage {

/// Writes whole files on a thread of its own, each through FileUtils::replaceFileContent, so the
/// frame never waits for the disk. Only a file's latest content matters: content handed over
/// while an earlier one for the same file still waits takes its place. The thread starts with the
/// first write; destruction writes what waits, then stops it.
class FileWriter {
  public:
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    /// Any thread.
    void submit(const std::string& fullPath, std::string content, unsigned mode);
    /// Waits until everything handed over so far is written. False when a write since the last
    /// drain failed.
    bool drain();
    std::size_t getWriteCount() const;

  private:
    struct Waiting {
        std::string fullPath;
        std::string content;
        unsigned mode = 0;
    };

    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Waiting> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::size_t writes_ = 0;
    std::thread thread_;
};

} // namespace stage
