// Splitting, replacing and Turkish letter case on "ab," repeated to 100 KB and
// to 1 MB. Each routine's peer is the same routine on the smaller text; the
// report ends with the ratio of the two times, which stays near 10 while the
// work grows with the length of the text.
//
//   text_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "lib/text/split.h"
#include "lib/text/turkish_letters.h"

namespace {

using velunar::text::Value;

constexpr std::int64_t kSmall = 100 * 1024;
constexpr std::int64_t kLarge = 1024 * 1024;

std::string Repeated(const std::string& unit, std::int64_t bytes) {
  std::string text;
  text.reserve(static_cast<std::size_t>(bytes) + unit.size());
  while (text.size() < static_cast<std::size_t>(bytes)) text += unit;
  return text;
}

template <typename Routine>
void Measure(benchmark::State& state, const std::string& unit, Routine routine) {
  const std::string text = Repeated(unit, state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(routine(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_SplitTextExact(benchmark::State& state) {
  Measure(state, "ab,",
          [](const std::string& t) { return velunar::text::SplitText(t, ",", -1, 0); });
}
void BM_SplitTextIgnoringCase(benchmark::State& state) {
  Measure(state, "ab,",
          [](const std::string& t) { return velunar::text::SplitText(t, ",", -1, 1); });
}
void BM_SplitBetween(benchmark::State& state) {
  Measure(state, "ab,", [](const std::string& t) {
    std::vector<std::string> pieces;
    return velunar::text::SplitBetween(t, pieces, ",", true, true);
  });
}
void BM_ReplaceText(benchmark::State& state) {
  Measure(state, "a..",
          [](const std::string& t) { return velunar::text::ReplaceText(t, "..", ".", false); });
}
void BM_TurkishLowerCase(benchmark::State& state) {
  Measure(state, "IşIk ", [](const std::string& t) { return velunar::text::TurkishLowerCase(t); });
}

BENCHMARK(BM_SplitTextExact)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitTextIgnoringCase)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitBetween)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceText)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurkishLowerCase)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// Prints the usual table, then for every routine the time at 1 MB divided by
// its time at 100 KB.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const std::size_t slash = name.find('/');
      const bool large = name.substr(slash + 1) == std::to_string(kLarge);
      (large ? large_ : small_)[name.substr(0, slash)] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, large] : large_) {
      const auto small = small_.find(name);
      if (small == small_.end() || small->second <= 0) continue;
      std::printf("%-28s 1 MB / 100 KB = %.1f\n", name.c_str(), large / small->second);
    }
  }

 private:
  std::map<std::string, double> small_;
  std::map<std::string, double> large_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
