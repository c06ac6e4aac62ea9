#!/usr/bin/env bash
# Runs every test in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), then fuzzes the project-record reader for about a minute
# (clang's libFuzzer, build-fuzz/). Any sanitizer report fails the run.
#
#   scripts/test-sanitized.sh [ASAN_BUILD_DIR [FUZZ_BUILD_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
asan=${1:-build-asan}
fuzz=${2:-build-fuzz}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# Leaks that Qt's own libraries keep on purpose are listed, each with its
# reason, in the suppression file; nothing of the program's is. Full stacks
# for every allocation (slower), so that a suppression sees which library
# made it even through libraries built without frame pointers.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-qt.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The same compiler as the ordinary build, so that this run tests the same code.
cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DVELMORA_SANITIZE=ON \
  "${launcher[@]}" >/dev/null
cmake --build "$asan" -j"$(nproc)"
tests=0
(cd "$asan" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)") || tests=$?

CC=clang CXX=clang++ cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
  -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build "$fuzz" -j"$(nproc)" --target fuzz_projectrecord
scripts/fuzz-smoke.sh "$fuzz" 60
if ((tests != 0)); then
  echo "test-sanitized: the tests failed in the sanitizer build (see above)" >&2
  exit "$tests"
fi
