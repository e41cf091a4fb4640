/*
 * Threads take jobs from one shared queue under one mutex, and a lane listed in busy_ is skipped,
 * so a lane's jobs run one at a time in posting order while other lanes proceed. Finish and
 * WaitFor use the same mutex and the finished_ condition, letting a caller wait for a state that
 * jobs record.
 */
#include "engine/worker_pool.h"

#include <algorithm>
#include <utility>

namespace velunar::engine {

WorkerPool::WorkerPool(std::size_t threads) {
  threads_.reserve(threads);
  // Each thread runs Work until the destructor sets ending_ and the queue is empty.
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Post(std::intptr_t lane, std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({lane, std::move(job)});
  }
  work_.notify_one();
}

void WorkerPool::Finish(const std::function<void()>& record) {
  {
    const std::lock_guard lock(mutex_);
    record();
  }
  finished_.notify_all();
}

bool WorkerPool::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return finished_.wait_for(lock, timeout, done);
}

void WorkerPool::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // The first waiting job whose lane has none under way.
      auto next = jobs_.end();
      work_.wait(lock, [&] {
        next = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& waiting) {
          return std::find(busy_.begin(), busy_.end(), waiting.lane) == busy_.end();
        });
        return next != jobs_.end() || (ending_ && jobs_.empty());
      });
      // Only reached with no runnable job when ending_ is set and the queue is empty.
      if (next == jobs_.end()) return;
      job = std::move(*next);
      jobs_.erase(next);
      busy_.push_back(job.lane);
    }
    job.run();
    {
      const std::lock_guard lock(mutex_);
      busy_.erase(std::find(busy_.begin(), busy_.end(), job.lane));
    }
    // A lane is free again: a thread may take its next job.
    work_.notify_all();
  }
}

}  // namespace velunar::engine
