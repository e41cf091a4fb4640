// Several files in flight, for a target on a network file system, where
// each operation waits for the server. The walk goes on while files are
// copied on the pool, into the next folders too, one file after another in
// each target folder and several folders at once (a system makes the new
// names of one folder one after another anyway), and reports the files in
// the walk's order: a file's step of the bar and its line come when it and
// every file before it are done, and the window keeps painting meanwhile.
#include <atomic>

#include "engine/copy_engine.h"
#include "engine/worker_pool.h"

namespace velunar::engine {
namespace {

// How often the window gets a turn while the walk waits for a file.
constexpr std::chrono::milliseconds kTurn{10};
// How many files may wait or be under way for each thread of the pool.
constexpr std::size_t kFilesWaitingPerThread = 64;

// Adds up the bytes that arrived, from any thread, for the walk to pass on.
class ByteTally final : public ProgressTarget {
 public:
  void Begin(std::int32_t) override {}
  void AdvanceFiles(std::int32_t) override {}
  void AdvanceBytes(std::uint64_t bytes) override { bytes_ += bytes; }
  std::uint64_t Take() { return bytes_.exchange(0); }

 private:
  std::atomic<std::uint64_t> bytes_ = 0;
};

}  // namespace

CopyEngine::~CopyEngine() = default;

void CopyEngine::StartPool(const RunOptions& options, std::size_t threads) {
  pool_ = std::make_unique<WorkerPool>(threads);
  tally_ = std::make_unique<ByteTally>();
  pool_options_ = options;
  if (options.progress) pool_options_.progress = tally_.get();
}

void CopyEngine::StopPool() {
  WaitForAllInFlight();
  in_flight_.clear();
  pool_.reset();
  tally_.reset();
}

void CopyEngine::Enqueue(const WalkRules& rules, const std::shared_ptr<FolderPair>& pair,
                         std::string name) {
  // The files of several folders wait, so that each thread has a folder of
  // its own; how many is bounded, not by the tree.
  while (in_flight_.size() >= kFilesWaitingPerThread * pool_->size()) ReportFirstInFlight(rules);
  InFlight& file = in_flight_.emplace_back(InFlight{pair, std::move(name)});
  // One lane per target folder: its files are copied one after another, in
  // the walk's order, so that of two names that a target without case
  // takes for one the first wins, as in a copy of one file after another.
  pool_->Post(pair->target.handle, [this, &file] {
    FileResult result;
    std::exception_ptr error;
    try {
      result =
          CopyFileStep(file.folders->source, file.folders->target, file.name, pool_options_, true);
    } catch (...) {
      error = std::current_exception();
    }
    pool_->Finish([&] {
      file.result = result;
      file.error = error;
      file.done = true;
    });
  });
}

void CopyEngine::ReportFirstInFlight(const WalkRules& rules) {
  const InFlight& first = in_flight_.front();
  ProgressTarget* progress = rules.options.progress;
  const auto pass_bytes = [&] {
    const std::uint64_t bytes = static_cast<ByteTally&>(*tally_).Take();
    if (bytes > 0 && progress) progress->AdvanceBytes(bytes);
  };
  while (!pool_->WaitFor([&] { return first.done; }, kTurn)) {
    pass_bytes();
    Yield();
  }
  pass_bytes();
  if (first.error) {
    WaitForAllInFlight();
    const std::exception_ptr error = first.error;
    in_flight_.clear();
    std::rethrow_exception(error);
  }
  FileDone(rules, first.folders->source, first.folders->target, first.name, first.result);
  in_flight_.pop_front();
}

void CopyEngine::Settle(const WalkRules& rules) {
  while (pool_ && !in_flight_.empty()) ReportFirstInFlight(rules);
}

void CopyEngine::WaitForAllInFlight() {
  if (!pool_) return;
  for (const InFlight& file : in_flight_) {
    while (!pool_->WaitFor([&] { return file.done; }, kTurn)) {
    }
  }
}

}  // namespace velunar::engine
