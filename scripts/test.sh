#!/usr/bin/env bash
# test.sh -- installs what is missing, configures, builds and runs every test.
#   scripts/test.sh              debug build (preset dev)
#   scripts/test.sh --preset ci  sanitizers on, warnings as errors (what .ci/run uses)
#   scripts/test.sh -R Heap      extra arguments go to ctest
# Starts its own Xvfb when no DISPLAY is set (the display test programs start one each).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=dev
if [ "${1:-}" = "--preset" ]; then preset=$2; shift 2; fi

t0=$SECONDS
bash "$root/scripts/install-deps.sh"
t1=$SECONDS
cmake --preset "$preset" -S "$root" >/dev/null
t2=$SECONDS
# The build runs its own 32-bit tools (the development data's writers): they need the same
# emulator settings as the tests.
source "$root/scripts/env.sh"
cmake --build "$root/build/$preset" -j "$(nproc)"
t3=$SECONDS

start_xvfb_if_needed

cd "$root/build/$preset"
# CTest runs a test suite's cases in one process; the case count and any failing case by name
# come from this run's own case log, which every test program appends to (src/testing/caselog.cpp).
mkdir -p Testing/Temporary
WZ_CASE_LOG=$(mktemp "$PWD/Testing/Temporary/cases.XXXXXX")
export WZ_CASE_LOG
# An entry that fails runs once more: a road that fails once in a while on a busy machine is still
# named (the case count lists it) without failing the run; one that fails twice fails it.
# A road keeps about one core busy (the program and the test take turns at the frame barrier), so
# on a small machine up to three run side by side: at least six slots (a road takes two), fewer
# where the memory holds fewer roads (about 1.6 GB each).
jobs=$(nproc)
roads=$(awk '/^MemAvailable:/ { print int($2 / (1600 * 1024)) }' /proc/meminfo)
floor=$((roads < 3 ? 2 * roads : 6))
if [ "$jobs" -lt "$floor" ]; then jobs=$floor; fi
# No entry has a time limit (a loaded machine makes a test slower, never wrong): every test program
# carries the stall net, which ends one that stopped or loops (src/testing/stallnet.h).
# The build's system root, data and share are what the run command and the roads start from: a run
# leaves them as it found them, every entry, path, size and time (every test writes only into a
# folder it made; src/testing/noroot.h).
shared() { find -L sysroot data share storeshare -printf '%y %p %s %T@ %l\n' 2>/dev/null | sort; }
before=$(mktemp)
shared >"$before"
rc=0
# CTest, and through it every test program, ends with this script however it ends (env.sh).
"${WZ_TIED[@]}" ctest --output-on-failure -j "$jobs" --repeat until-pass:2 "$@" || rc=$?
if ! changed=$(shared | diff "$before" -); then
  echo "the run changed the build's system root, data or share (< before, > after):"
  echo "$changed"
  rc=1
fi
rm -f "$before"
echo "Seconds: install $((t1 - t0)), configure $((t2 - t1)), build $((t3 - t2)), tests $((SECONDS - t3))"
bash "$root/scripts/casecount.sh" "$WZ_CASE_LOG"
rm -f "$WZ_CASE_LOG"
exit $rc
