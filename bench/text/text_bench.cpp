// Splitting, replacing and Turkish letter case on "ab," repeated to 100 KB and
// to 1 MB, and with a text to find or separator of 1/16 of the text. Each
// routine's peer is the same routine on the smaller text; the report ends
// with the ratio of the two times, which stays near 10 while the work grows
// with the length of the text (near 100 where it grew with the square).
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

// A text to find of 1/16 of the text (64 KB in 1 MB) that almost matches
// everywhere: "a" repeated, then "b", in a text of "a" with one occurrence at
// its end. A search that compares it anew at every place takes time with the
// product of the two lengths, so 100 times as long for ten times the text.
template <typename Routine>
void MeasureLongFind(benchmark::State& state, Routine routine) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const std::string find = std::string(bytes / 16 - 1, 'a') + "b";
  const std::string text = std::string(bytes - find.size(), 'a') + find;
  for (auto _ : state) benchmark::DoNotOptimize(routine(text, find));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_SplitTextLongSeparator(benchmark::State& state) {
  MeasureLongFind(state, [](const std::string& t, const std::string& f) {
    return velunar::text::SplitText(t, Value(f), -1, 0);
  });
}
void BM_SplitTextLongSeparatorIgnoringCase(benchmark::State& state) {
  MeasureLongFind(state, [](const std::string& t, const std::string& f) {
    return velunar::text::SplitText(t, Value(f), -1, 1);
  });
}
void BM_SplitBetweenLongSeparator(benchmark::State& state) {
  MeasureLongFind(state, [](const std::string& t, const std::string& f) {
    std::vector<std::string> pieces;
    return velunar::text::SplitBetween(t, pieces, f, true, true);
  });
}
void BM_ReplaceTextLongFind(benchmark::State& state) {
  MeasureLongFind(state, [](const std::string& t, const std::string& f) {
    return velunar::text::ReplaceText(t, f, "x", false);
  });
}

BENCHMARK(BM_SplitTextExact)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitTextIgnoringCase)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitBetween)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceText)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurkishLowerCase)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitTextLongSeparator)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitTextLongSeparatorIgnoringCase)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitBetweenLongSeparator)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceTextLongFind)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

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
      std::printf("%-40s 1 MB / 100 KB = %.1f\n", name.c_str(), large / small->second);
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
