// CopyInFlight: the files of one folder copied several at a time, for a
// target on a network file system, where each operation waits for the
// server. What the user sees stays as a copy of one file after another
// gives it: a file's line and step of the bar come when it and every file
// before it are done, and the window keeps painting meanwhile.
#include <atomic>
#include <deque>
#include <exception>

#include "engine/copy_engine.h"
#include "engine/worker_pool.h"
#include "portable/utf8.h"

namespace velunar::engine {
namespace {

// How often the window gets a turn while the walk waits for a file.
constexpr std::chrono::milliseconds kTurn{10};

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

// Whether a target that compares names without case might take two names
// for one: of the same length in characters, and alike at every place
// where both are ASCII (letters without case). A file whose name might is
// not started while the other is under way, so that the earlier one in the
// walk's order wins as it does one file at a time.
bool MayShareAName(const std::string& a, const std::string& b) {
  const std::vector<portable::Utf8Char> chars_a = portable::DecodeUtf8(a);
  const std::vector<portable::Utf8Char> chars_b = portable::DecodeUtf8(b);
  if (chars_a.size() != chars_b.size()) return false;
  const auto fold = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  for (std::size_t i = 0; i < chars_a.size(); ++i) {
    const char32_t x = chars_a[i].code;
    const char32_t y = chars_b[i].code;
    if (x < 0x80 && y < 0x80 && fold(x) != fold(y)) return false;
  }
  return true;
}

}  // namespace

std::int32_t CopyEngine::CopyInFlight(const WalkRules& rules, const WalkFolder& source,
                                      const WalkFolder& target,
                                      const std::vector<std::string>& names) {
  struct Slot {
    const std::string& name;
    FileResult result{};
    std::exception_ptr error{};
    bool done = false;
  };
  std::deque<Slot> window;  // in the walk's order; references stay valid at both ends
  ByteTally tally;
  RunOptions options = rules.options;
  if (options.progress) options.progress = &tally;
  ProgressTarget* progress = rules.options.progress;
  const auto pass_bytes = [&] {
    if (const std::uint64_t bytes = tally.Take(); bytes > 0 && progress)
      progress->AdvanceBytes(bytes);
  };
  const auto wait = [&](const Slot& slot, bool yield) {
    while (!pool_->WaitFor([&] { return slot.done; }, kTurn)) {
      if (!yield) continue;
      pass_bytes();
      Yield();
    }
  };
  // However the walk leaves (a failure of the target as a whole, say), no
  // job may outlive the slots it writes to.
  struct Drain {
    std::function<void()> all_done;
    ~Drain() { all_done(); }
  } drain{[&] {
    for (const Slot& slot : window) wait(slot, false);
  }};

  // Twice as many files as threads may be waiting, so that a slow file at
  // the head leaves no thread idle.
  const std::size_t window_size = 2 * pool_->size();
  std::size_t next = 0;
  std::int32_t files = 0;
  while (next < names.size() || !window.empty()) {
    while (next < names.size() && window.size() < window_size) {
      const std::string& name = names[next];
      bool clash = false;
      for (const Slot& slot : window) clash = clash || MayShareAName(slot.name, name);
      if (clash && !window.empty()) break;
      Slot& slot = window.emplace_back(Slot{name});
      pool_->Post([this, &slot, &source, &target, &options] {
        FileResult result;
        std::exception_ptr error;
        try {
          result = CopyFileStep(source, target, slot.name, options, true);
        } catch (...) {
          error = std::current_exception();
        }
        pool_->Finish([&] {
          slot.result = result;
          slot.error = error;
          slot.done = true;
        });
      });
      ++next;
    }
    const Slot& head = window.front();
    wait(head, true);
    pass_bytes();
    if (head.error) {
      for (const Slot& slot : window) wait(slot, false);
      std::rethrow_exception(head.error);
    }
    FileDone(rules, source, target, head.name, head.result);
    window.pop_front();
    ++files;
  }
  return files;
}

}  // namespace velunar::engine
