// A few threads that run jobs handed to them, for file copies that wait on
// a server: while one waits, the others' requests are under way.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velunar::engine {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  // Runs the jobs still waiting, then ends the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  std::size_t size() const { return threads_.size(); }
  // Hands a job to the next free thread.
  void Post(std::function<void()> job);
  // For a job: records its end (`record` runs under the pool's lock) and
  // wakes the waiter.
  void Finish(const std::function<void()>& record);
  // Waits until `done` holds (asked under the pool's lock), at most
  // `timeout`; whether it holds.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable work_;      // a job is waiting, or the pool ends
  std::condition_variable finished_;  // a job ended
  std::deque<std::function<void()>> jobs_;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace velunar::engine
