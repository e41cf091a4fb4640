#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; build/fuzz) and runs one target or every
# target in turn, each for SECONDS, starting from its seed corpus.
#   scripts/fuzz.sh [TARGET|all] [SECONDS]     (default: all, 30 seconds)
# TARGET is a name from tests/fuzz (registry, split, ... with or without
# "_fuzz"). Exits non-zero when a target finds a fault (a crash, a sanitizer
# report, a broken property or an input slower than 10 seconds); the input
# is kept in build/fuzz/findings/. Inputs that a run found interesting are
# kept in build/fuzz/corpus/, so a later run goes on from them.
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-all}
seconds=${2:-30}
case "$seconds" in '' | *[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2 ;; esac

scripts/install-deps.sh
all=()
for source in tests/fuzz/*_fuzz.cpp; do all+=("$(basename "$source" .cpp)"); done
if [ "$which" = all ]; then
  targets=("${all[@]}")
else
  name=${which%_fuzz}_fuzz
  [ -f "tests/fuzz/$name.cpp" ] || { echo "fuzz.sh: no target $which (${all[*]})" >&2; exit 2; }
  targets=("$name")
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  findings=build/fuzz/findings
  seeds=tests/fuzz/corpus/${target%_fuzz}
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$findings/$target-")
  dictionary=tests/fuzz/${target%_fuzz}.dict
  [ -f "$dictionary" ] && options+=(-dict="$dictionary")
  log=build/fuzz/$target.log
  status=0
  build/fuzz/tests/fuzz/$target "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    grep -a -E -A12 'property broken|ERROR: |runtime error|SUMMARY' "$log" | head -60 >&2 || true
    echo "$target: FAULT after ${runs:-?} runs; input in $findings/, log in $log" >&2
  else
    echo "$target: ${runs:-?} runs in $seconds s, no fault"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: faults in ${failed[*]}" >&2
  exit 1
fi
