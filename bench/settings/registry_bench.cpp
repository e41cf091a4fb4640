// Reading a registry file of about 1 MB (parsing its lines and building the
// key tree) whose keys lie 8 levels deep, against the same size of keys 512
// levels deep, the deepest the registry allows, and against 1 MB of blank
// lines, the most lines that a file of the largest size read can hold. The peer is the shallow file,
// measured in the same run: the bytes per second stay about the same while a
// key line costs its own length, whatever its depth.
//
//   registry_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <string>

#include "settings/registry_document.h"

namespace {

namespace regfile = velunar::settings::regfile;

constexpr std::size_t kFileBytes = 1024 * 1024;

// Sections of `depth` levels, each with one value, up to kFileBytes.
std::string File(std::int64_t depth) {
  std::string text = "Windows Registry Editor Version 5.00\r\n";
  for (int section = 0; text.size() < kFileBytes; ++section) {
    std::string key = "HKEY_CURRENT_USER\\K" + std::to_string(section % 100);
    for (std::int64_t level = 2; level < depth; ++level) key += "\\a";  // K.. and S.. are two
    text += "\r\n[" + key + "\\S" + std::to_string(section) + "]\r\n\"v\"=dword:00000001\r\n";
  }
  return text;
}

void BM_ReadFile(benchmark::State& state) {
  const std::string text = File(state.range(0));
  for (auto _ : state) {
    auto parsed = regfile::ParseDocument(text);
    if (!parsed) {
      state.SkipWithError("the file did not parse");
      break;
    }
    const regfile::RegistryDocument document(std::move(*parsed));
    benchmark::DoNotOptimize(document.KeyExists("HKEY_CURRENT_USER\\K0"));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_ReadFile)->ArgName("depth")->Arg(8)->Arg(512)->Unit(benchmark::kMillisecond);

// The same size of blank lines, the cheapest lines to write: each is a line
// of the document, so its cost per byte is the highest of any file; the peer
// is the file of 8-level keys above.
void BM_ReadBlankLines(benchmark::State& state) {
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n" + std::string(kFileBytes, '\n');
  for (auto _ : state) {
    auto parsed = regfile::ParseDocument(text);
    if (!parsed) {
      state.SkipWithError("the file did not parse");
      break;
    }
    const regfile::RegistryDocument document(std::move(*parsed));
    benchmark::DoNotOptimize(document.KeyExists("HKEY_CURRENT_USER\\K0"));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_ReadBlankLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
