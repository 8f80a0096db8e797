#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz) for MINUTES minutes in a coverage-instrumented
# build, each on a corpus that outlives the run (build-fuzz/corpus/<target>, seeded from
# tests/fuzz/corpus), and prints for each target its executions, corpus size, crashes,
# leaks and time-outs. Inputs that fail are kept in build-fuzz/artifacts/.
#
#   tools/fuzz_all.sh MINUTES [TARGET...]
#
# FUZZ_BUILD_DIR  build folder (default build-fuzz)
# FUZZ_CPUS       CPUs to run on, one target per CPU at a time (default "3 4 5 6")
set -euo pipefail

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ || $1 -lt 1 ]]; then
  echo "usage: $0 MINUTES [TARGET...]" >&2
  exit 2
fi
minutes=$1
shift

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
read -r -a cpus <<<"${FUZZ_CPUS:-3 4 5 6}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUDO_FUZZ=ON >/dev/null
manifest=$build/tests/fuzz/fuzz_targets.txt
if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  mapfile -t targets < <(cut -d' ' -f1 "$manifest")
fi
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/artifacts" "$build/logs"
# Failing inputs of earlier runs stay in the artifacts folder; only newer ones count.
stamp=$build/logs/started
touch "$stamp"

# run TARGET CPU: one long run; its log holds libFuzzer's final statistics.
run() {
  local target=$1 cpu=$2 dict seeds
  read -r _ dict seeds < <(grep "^$target " "$manifest")
  mkdir -p "$build/corpus/$target"
  # The persistent corpus comes first: new inputs are written there, never to the seeds.
  taskset -c "$cpu" "$build/tests/fuzz/$target" -max_total_time=$((minutes * 60)) -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -dict="$dict" -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "$seeds" >"$build/logs/$target.log" 2>&1 || true
}

# One target per CPU; the next starts when one ends.
declare -A busy=()
for target in "${targets[@]}"; do
  while [[ ${#busy[@]} -ge ${#cpus[@]} ]]; do
    wait -n || true
    for cpu in "${!busy[@]}"; do
      kill -0 "${busy[$cpu]}" 2>/dev/null || unset "busy[$cpu]"
    done
  done
  for cpu in "${cpus[@]}"; do
    if [[ -z ${busy[$cpu]:-} ]]; then
      run "$target" "$cpu" &
      busy[$cpu]=$!
      echo "fuzzing $target on CPU $cpu for $minutes min"
      break
    fi
  done
done
wait

count() { find "$build/artifacts" -name "$1-$2-*" -newer "$stamp" | wc -l; }
failed=0
printf '%-22s %12s %8s %12s %7s %6s %9s\n' target executions exec/s corpus crashes leaks time-outs
for target in "${targets[@]}"; do
  log=$build/logs/$target.log
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  # The units libFuzzer keeps at the end (the folder also holds the ones it superseded).
  corpus=$(grep -oE 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -1 | cut -d' ' -f2)
  crashes=$(($(count "$target" crash) + $(count "$target" oom) + $(count "$target" deadly)))
  leaks=$(count "$target" leak)
  timeouts=$(count "$target" timeout)
  printf '%-22s %12s %8s %12s %7s %6s %9s\n' "$target" "${executions:-?}" "${speed:-?}" "${corpus:-?}" \
    "$crashes" "$leaks" "$timeouts"
  if [[ $crashes -gt 0 || $leaks -gt 0 || $timeouts -gt 0 || -z $executions ]]; then failed=1; fi
done
[[ $failed -eq 0 ]] || echo "failing inputs are in $build/artifacts, logs in $build/logs" >&2
exit "$failed"
