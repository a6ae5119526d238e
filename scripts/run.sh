#!/usr/bin/env bash
# run.sh -- installs what is missing, builds, and starts the game program on this machine.
# The program finds a simulated cabinet (base board, JVS, EEPROM) under the build's system root
# and runs in an X window; with no DISPLAY it runs on its own Xvfb. Arguments go to the program
# ("-t" starts in the test mode). Ctrl-C or SIGTERM end it through its orderly shut-down.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${WZ_PRESET:-dev}

bash "$root/scripts/install-deps.sh"
cmake --preset "$preset" -S "$root" >/dev/null
source "$root/scripts/env.sh" # also for the 32-bit tools the build runs
cmake --build "$root/build/$preset" -j "$(nproc)"
prog="$root/build/$preset/src/program/wzsatl_corv"
if [ ! -x "$prog" ]; then
  echo "the game program was not built: $prog" >&2
  exit 1
fi

# The development system root (scripts/devroot.sh) with the build's data folder: glyph banks and
# shader sources written by the build, the source tree's shipped files linked in (tools/devdata).
# The program is told where it is (WZ_SYSROOT), whatever the caller's environment says.
sysroot="$root/build/$preset/sysroot"
bash "$root/scripts/devroot.sh" "$sysroot" "$root/build/$preset/data"

start_xvfb_if_needed
cd "$sysroot/home/disk1/game/bin"
set +e
WZ_SYSROOT="$sysroot" "$prog" "$@" &
pid=$!
trap 'kill -TERM "$pid" 2>/dev/null' INT TERM HUP
wait "$pid"
status=$?
# A signal to this script interrupts the wait; the program then ends in order.
while kill -0 "$pid" 2>/dev/null; do
  wait "$pid"
  status=$?
done
exit "$status"
