#!/usr/bin/env bash
# Runs the project-record fuzz target for a bounded time (a smoke check, not
# a fuzzing campaign): the seed corpus and the dictionary of fuzz/, a fresh
# working corpus, findings kept in fuzz-findings/ of the build folder.
#
#   scripts/fuzz-smoke.sh BUILD_DIR [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
seconds=${2:-60}
target=$build/fuzz/fuzz_projectrecord
[[ -x $target ]] || { echo "fuzz-smoke: $target is not built (clang build only)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=$build/fuzz-findings
mkdir -p "$findings"
status=0
# Fast stacks: the fuzzer allocates a lot, and leaks are reported in full anyway.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=1 "$target" -dict=fuzz/record.dict -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$work" fuzz/corpus >"$work/log" 2>&1 || status=$?
if ((status != 0)); then
  tail -n 60 "$work/log" >&2
  echo "fuzz-smoke: FAILED, findings in $findings" >&2
  exit "$status"
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
echo "fuzz-smoke: ${runs:-?} inputs in ${seconds}s, no crash, no refused record left a trace, every accepted record read back to the same record and page"
