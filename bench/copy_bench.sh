#!/usr/bin/env bash
# Times velunar-sync against `cp -ru` and `rsync -r --update` in the same run,
# interleaved, with the page cache warm, and prints medians and ratios.
#
#   bench/copy_bench.sh [RUNS]     (default 7 runs per tool and scenario)
#
# Scenarios, each on the small tree (~20,000 files) and the large tree
# (3 x 64 MiB): a first copy into an empty target, an immediate re-run with
# nothing to copy, and a re-run after 10% of the files became older in the
# target (as if touched in the source). Every run's target is compared with
# the source afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
work=${VELUNAR_BENCH_DIR:-/tmp/velunar-bench}
sync=build/release/cli/velunar-sync

cmake --preset release >/dev/null
cmake --build --preset release --target velunar-sync >/dev/null
mkdir -p "$work"
[ -d "$work/small" ] || python3 bench/make_tree.py small "$work/small"
[ -d "$work/large" ] || python3 bench/make_tree.py large "$work/large"

tools=(velunar cp rsync)
run_tool() {  # tool source target
  case $1 in
    velunar) "$sync" "$2" "$3" >/dev/null 2>&1 ;;
    cp) cp -ru "$2/." "$3/" 2>/dev/null || { mkdir -p "$3" && cp -ru "$2/." "$3/"; } ;;
    rsync) rsync -r --update "$2/" "$3/" ;;
  esac
}
now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# Makes every tenth file (the first, the eleventh, ...) of a target older than its source.
age_tenth() {
  find "$1" -type f | sort | awk 'NR % 10 == 1' | xargs -d '\n' touch -d @1000000000
}

declare -A times
scenario() {  # tree scenario
  local tree=$1 scenario=$2 tool target start
  for ((i = 0; i < runs; i++)); do
    for tool in "${tools[@]}"; do
      target="$work/out-$tool-$tree"
      case $scenario in
        first) rm -rf "$target"; [ "$tool" = cp ] && mkdir -p "$target" ;;
        touched) age_tenth "$target" ;;
      esac
      sync
      start=$(now)
      run_tool "$tool" "$work/$tree" "$target"
      times[$tree-$scenario-$tool]+="$(( ($(now) - start) / 1000 )) "
      diff -rq "$work/$tree" "$target" >/dev/null || { echo "$tool: $target differs" >&2; exit 1; }
    done
  done
}

# Warm the page cache and the tools.
cat "$work"/small/*/*/* "$work"/large/* >/dev/null
for tree in small large; do
  for tool in "${tools[@]}"; do rm -rf "$work/out-$tool-$tree"; mkdir -p "$work/out-$tool-$tree"; run_tool "$tool" "$work/$tree" "$work/out-$tool-$tree"; done
done

printf '%-8s %-9s %12s %12s %12s %10s %10s\n' tree scenario "velunar ms" "cp -ru ms" "rsync ms" "v/cp" "v/rsync"
for tree in small large; do
  for sc in first nochange touched; do
    scenario "$tree" "$sc"
    declare -A med=()
    for tool in "${tools[@]}"; do
      med[$tool]=$(tr ' ' '\n' <<<"${times[$tree-$sc-$tool]}" | grep . | median)
    done
    awk -v t="$tree" -v s="$sc" -v v="${med[velunar]}" -v c="${med[cp]}" -v r="${med[rsync]}" \
      'BEGIN {printf "%-8s %-9s %12.1f %12.1f %12.1f %10.2f %10.2f\n", t, s, v/1000, c/1000, r/1000, v/c, v/r}'
  done
done
