#!/usr/bin/env bash
# Times SearchFiles (through tests/files' search_files_driver) against
# `find DIR -name PATTERN -type f` on the ~20,000-file tree of make_tree.py,
# interleaved, page cache warm, and prints medians and the ratio.
#
#   bench/search_files.sh [RUNS]     (default 9 runs per tool and pattern)
#
# Both tools print every find as a full path; the two lists are compared once
# per pattern before timing, so the timed work is the same.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
work=${VELUNAR_BENCH_DIR:-/tmp/velunar-bench}
build=build/files-release
driver=$build/tests/files/search_files_driver

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELUNAR_GUI=OFF >/dev/null
cmake --build "$build" --target search_files_driver >/dev/null
mkdir -p "$work"
[ -d "$work/small" ] || python3 bench/make_tree.py small "$work/small"
tree=$work/small

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
run_tool() {  # tool pattern
  case $1 in
    velunar) "$driver" "$tree" "$2" ;;
    find) find "$tree" -name "$2" -type f ;;
  esac
}

printf '%-16s %8s %12s %12s %7s\n' pattern finds "velunar ms" "find ms" ratio
for pattern in '*' '*5.dat' 'dosya_0[0-4]#.dat'; do
  # find's globs have no "#": it gets the same set written as a list.
  find_pattern=${pattern//#/[0-9]}
  velunar_list=$(run_tool velunar "$pattern" | sort)
  find_list=$(run_tool find "$find_pattern" | sort)
  if [ "$velunar_list" != "$find_list" ]; then
    echo "different finds for $pattern" >&2
    exit 1
  fi
  finds=$(printf '%s\n' "$velunar_list" | grep -c .)
  v=() f=()
  for ((i = 0; i < runs; i++)); do
    start=$(now); run_tool velunar "$pattern" >/dev/null; v+=($(( $(now) - start )))
    start=$(now); run_tool find "$find_pattern" >/dev/null; f+=($(( $(now) - start )))
  done
  vm=$(printf '%s\n' "${v[@]}" | median)
  fm=$(printf '%s\n' "${f[@]}" | median)
  awk -v p="$pattern" -v n="$finds" -v v="$vm" -v f="$fm" \
    'BEGIN {printf "%-16s %8d %12.1f %12.1f %7.2f\n", p, n, v / 1e6, f / 1e6, v / f}'
done
echo "ratio = velunar / find (below 1: faster than find); median of $runs interleaved runs"
