// A few threads that run jobs handed to them, for file copies that wait on
// a server: while one waits, the others' requests are under way. Each job
// runs in a lane (a target folder): the jobs of one lane run one after
// another, in the order given, and jobs of different lanes at once. A
// system makes the new names of one folder one after another anyway (the
// folder is locked meanwhile), so several files in one folder gain little;
// several folders at once gain what the server can give.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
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
  // Hands a job to the next free thread whose lane is free.
  void Post(std::intptr_t lane, std::function<void()> job);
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
  struct Job {
    std::intptr_t lane;
    std::function<void()> run;
  };
  std::deque<Job> jobs_;             // waiting, in the order given
  std::vector<std::intptr_t> busy_;  // the lanes of the jobs under way
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace velunar::engine
