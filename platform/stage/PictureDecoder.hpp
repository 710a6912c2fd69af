#pragma once

#include "platform/stage/Image.hpp"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace stage {

/// Decodes pictures on worker threads for the texture cache. Jobs wait in the background queue
/// until background decoding is allowed (the texture cache allows it once the first frame is
/// drawn, so that the first frame has the machine to itself); a job someone is about to wait
/// for can be hurried ahead of them and is decoded at once. A job that is taken before any
/// worker has begun it is decoded by the taking thread itself. Workers start when first needed
/// and stop when the decoder is destroyed.
class PictureDecoder {
  public:
    /// Runs on a worker (or on the thread that takes the job); must not touch the engine.
    using Decode = std::function<std::optional<Image>()>;

    class Job {
      public:
        /// Whether the picture (or the failure) is there to be taken without waiting.
        bool isFinished() const;
        /// Whether no thread has begun it: taking it now decodes it on the taking thread.
        bool isQueued() const;

      private:
        friend class PictureDecoder;
        enum class State { Queued, Decoding, Finished };

        mutable std::mutex mutex_;
        std::condition_variable finished_;
        State state_ = State::Queued;
        Decode decode_;
        std::optional<Image> image_;
    };

    explicit PictureDecoder(unsigned workerCount);
    /// Drops the jobs not begun and waits for the ones being decoded.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// A job in the background queue.
    std::shared_ptr<Job> submit(Decode decode);
    /// Moves a job not yet begun ahead of the background queue, to be decoded now.
    void hurry(const std::shared_ptr<Job>& job);
    /// Lets the workers take background jobs, in the order they were given.
    void allowBackground();
    bool isBackgroundAllowed() const;
    /// The picture of the job, decoded on this thread when no worker has begun it, else waited
    /// for; nothing when it could not be decoded or the job was dropped. A job gives its picture
    /// once.
    static std::optional<Image> take(const std::shared_ptr<Job>& job);
    /// Jobs not begun end without a picture; jobs being decoded are waited for.
    void dropQueuedAndWait();
    std::size_t getWorkerCount() const { return workerCount_; }

    /// Workers for this machine: one core is left to the main thread, and two decodes at a time
    /// (three with the main thread's own) keep the pictures in flight, and their memory, small.
    static unsigned defaultWorkerCount();

  private:
    void startWorkersLocked();
    void work();
    std::shared_ptr<Job> nextJobLocked();
    bool hasWorkLocked() const;
    /// Decodes a job this thread has claimed and wakes whoever waits for it.
    static void run(Job& job);
    static void finish(Job& job, std::optional<Image> image);
    static void drop(std::deque<std::shared_ptr<Job>>& jobs);

    unsigned workerCount_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Job>> urgent_;
    std::deque<std::shared_ptr<Job>> background_;
    std::vector<std::thread> workers_;
    unsigned busy_ = 0;
    bool backgroundAllowed_ = false;
    bool stopping_ = false;
};

} // namespace stage
