#!/usr/bin/env bash
# Start-up benchmark of Velmora DTP under a private Xvfb display.
#
#   bench/run-startup-bench.sh [BUILD_DIR] [RUNS]
#
# For the program (BUILD_DIR/velmora-dtp) and for a bare Qt main window with
# the same twenty menu commands (BUILD_DIR/bench/bare_window) it prints the
# median, minimum and maximum of RUNS runs (default 15) of
#   - the time from spawning the program to the mapping of its main window,
#   - the resident memory (VmRSS) after two seconds of idling.
# Every run starts with fresh, empty settings and runtime folders, so the
# user's own settings are never read or written. Target for the program:
# at most 80 ms and 50 MB.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-15}
bench=$build/bench/startup_bench
bare=$build/bench/bare_window
program=$build/velmora-dtp

for f in "$bench" "$bare" "$program"; do
    if [[ ! -x $f ]]; then
        echo "missing $f: build the project first (cmake --build $build)" >&2
        exit 1
    fi
done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display itself and reports its number once it is ready.
exec {display_fd}>"$scratch/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $scratch/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$scratch/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
exec {display_fd}>&-
display=$(tr -d '[:space:]' <"$scratch/display")
[[ -n $display ]] || { echo "Xvfb did not start" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

# Fresh per-user folders: empty settings store, private runtime folder.
export XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
export XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

echo "Xvfb on $DISPLAY (1280x1024x24), $runs runs each, $(nproc) CPUs"
echo
echo "== Velmora DTP ($program)"
"$bench" --runs "$runs" --title "Velmora DTP - Page1.vlm" -- "$program"
echo
echo "== bare Qt 6 main window with 18 menu commands ($bare)"
"$bench" --runs "$runs" --title "Bare Qt Window" -- "$bare"
