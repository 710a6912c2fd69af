/*
 * Queues whole-file writes and carries them out one at a time on a single worker thread. submit
 * fills waiting_ and wakes run, which takes the oldest entry, writes it and records the outcome
 * for drain. The mutex guards the queue, the flags and the counter, but is released during the
 * disk write.
 */
#include "platform/stage/FileWriter.hpp"

#include "platform/stage/FileUtils.hpp"

#include <algorithm>

namespace stage {

FileWriter::~FileWriter() {
    {
        // Set under the lock, so the worker cannot miss the wake between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

// An entry already being written has left waiting_, so newer content for that file queues up and
// lands after it.
void FileWriter::submit(const std::string& fullPath, std::string content, unsigned mode) {
    {
        std::lock_guard lock(mutex_);
        auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const Waiting& w) { return w.fullPath == fullPath; });
        if (same != waiting_.end()) {
            same->content = std::move(content);
            same->mode = mode;
        } else {
            waiting_.push_back({fullPath, std::move(content), mode});
        }
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

bool FileWriter::drain() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the entry taken last may still be on its way to disk.
    idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
    const bool succeeded = !failed_;
    failed_ = false;
    return succeeded;
}

std::size_t FileWriter::getWriteCount() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return; // stopping, and nothing is left to write
        }
        Waiting next = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        writing_ = true;
        lock.unlock();
        const bool written = FileUtils::replaceFileContent(next.fullPath, next.content, next.mode);
        lock.lock();
        writing_ = false;
        ++writes_;
        failed_ = failed_ || !written;
        if (waiting_.empty()) {
            idle_.notify_all();
        }
    }
}

} // namespace stage
