/*
 * Runs picture decodes on a small pool of threads fed by an urgent and a background queue. The
 * decoder's mutex guards the queues, the flags and the busy count, while each job has its own
 * mutex for its state and picture; the two are never held together. A job goes from Queued through
 * Decoding to Finished, and whichever thread moves it out of Queued, a worker or the one calling
 * take, does the decoding. A job may therefore still sit in a queue after it was decoded.
 */
#include "platform/stage/PictureDecoder.hpp"

#include <algorithm>
#include <utility>

namespace stage {

bool PictureDecoder::Job::isFinished() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Finished;
}

bool PictureDecoder::Job::isQueued() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Queued;
}

PictureDecoder::PictureDecoder(unsigned workerCount) : workerCount_(std::max(1u, workerCount)) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Workers leave as soon as they see the flag, even with jobs queued, so the joins wait only
    // for decodes in progress. After them no worker touches the queues, and drop can wake threads
    // still waiting on a job.
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
    drop(urgent_);
    drop(background_);
}

unsigned PictureDecoder::defaultWorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    // The core count may be reported as 0 when unknown: 0, 1 and 2 cores give one worker, 8 cores
    // give two.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u);
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(Decode decode) {
    auto job = std::make_shared<Job>();
    job->decode_ = std::move(decode);
    {
        std::lock_guard lock(mutex_);
        background_.push_back(job);
    }
    wake_.notify_one();
    return job;
}

void PictureDecoder::hurry(const std::shared_ptr<Job>& job) {
    {
        std::lock_guard lock(mutex_);
        auto queued = std::find(background_.begin(), background_.end(), job);
        // Not found means the job is already urgent, was popped by a worker, or was never queued
        // here.
        if (queued == background_.end()) {
            return;
        }
        background_.erase(queued);
        urgent_.push_back(job);
        startWorkersLocked();
    }
    wake_.notify_one();
}

void PictureDecoder::allowBackground() {
    {
        std::lock_guard lock(mutex_);
        if (backgroundAllowed_) {
            return;
        }
        backgroundAllowed_ = true;
        startWorkersLocked();
    }
    wake_.notify_all();
}

bool PictureDecoder::isBackgroundAllowed() const {
    std::lock_guard lock(mutex_);
    return backgroundAllowed_;
}

void PictureDecoder::startWorkersLocked() {
    while (workers_.size() < workerCount_) {
        workers_.emplace_back([this] { work(); });
    }
}

bool PictureDecoder::hasWorkLocked() const {
    return !urgent_.empty() || (backgroundAllowed_ && !background_.empty());
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::nextJobLocked() {
    // The caller must have seen hasWorkLocked return true: with no urgent job, that guarantees a
    // background job to pop.
    std::deque<std::shared_ptr<Job>>& from = urgent_.empty() ? background_ : urgent_;
    std::shared_ptr<Job> job = std::move(from.front());
    from.pop_front();
    return job;
}

void PictureDecoder::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || hasWorkLocked(); });
        if (stopping_) {
            return;
        }
        std::shared_ptr<Job> job = nextJobLocked();
        // Counted before the lock is released, so dropQueuedAndWait cannot miss a job that has
        // left its queue but is still being decoded.
        ++busy_;
        lock.unlock();
        run(*job);
        // Lets go of the job before locking again, so that if this was the last reference, its
        // picture is freed outside the lock.
        job.reset();
        lock.lock();
        --busy_;
        idle_.notify_all();
    }
}

void PictureDecoder::run(Job& job) {
    {
        std::lock_guard lock(job.mutex_);
        if (job.state_ != Job::State::Queued) {
            return; // begun by another thread, or dropped
        }
        job.state_ = Job::State::Decoding;
    }
    // Runs without a lock, since the Decoding state keeps other threads off the function. An empty
    // function counts as a failed decode.
    std::optional<Image> image = job.decode_ ? job.decode_() : std::nullopt;
    finish(job, std::move(image));
}

void PictureDecoder::finish(Job& job, std::optional<Image> image) {
    {
        std::lock_guard lock(job.mutex_);
        job.image_ = std::move(image);
        job.state_ = Job::State::Finished;
        // Frees whatever the function captured now, even if the job is kept for long.
        job.decode_ = nullptr;
    }
    job.finished_.notify_all();
}

void PictureDecoder::drop(std::deque<std::shared_ptr<Job>>& jobs) {
    for (const auto& job : jobs) {
        {
            std::lock_guard lock(job->mutex_);
            if (job->state_ != Job::State::Queued) {
                // Already claimed, so the claiming thread will finish it and wake its waiters.
                continue;
            }
            job->state_ = Job::State::Finished;
            job->decode_ = nullptr;
        }
        job->finished_.notify_all();
    }
    jobs.clear();
}

std::optional<Image> PictureDecoder::take(const std::shared_ptr<Job>& job) {
    if (!job) {
        return std::nullopt;
    }
    // A queued job is claimed here; the worker that pops it later finds it begun and skips it.
    run(*job);
    std::unique_lock lock(job->mutex_);
    job->finished_.wait(lock, [&] { return job->state_ == Job::State::Finished; });
    // Moving alone would leave the optional engaged with an emptied image; the exchange makes a
    // second take return nothing.
    return std::exchange(job->image_, std::nullopt);
}

void PictureDecoder::dropQueuedAndWait() {
    std::deque<std::shared_ptr<Job>> urgent;
    std::deque<std::shared_ptr<Job>> background;
    {
        std::unique_lock lock(mutex_);
        urgent.swap(urgent_);
        background.swap(background_);
        // The queues were emptied first, so workers find no old job to start while this waits; the
        // wait releases the mutex, which they need to lower the count.
        idle_.wait(lock, [this] { return busy_ == 0; });
    }
    drop(urgent);
    drop(background);
}

} // namespace stage
