#!/usr/bin/env bash
# run.sh -- installs what is missing, builds, and starts the game program on this machine.
# The program finds a simulated cabinet (base board, JVS, EEPROM, touch panel, card reader) under
# the build's system root and runs in an X window, the store master beside it; with no DISPLAY it
# runs on its own Xvfb. Arguments go to the program ("-t" starts in the test mode). Ctrl-C or
# SIGTERM end it through its orderly shut-down. WZ_JOBS gives the build's jobs. The keys of the
# window: README.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${WZ_PRESET:-dev}

bash "$root/scripts/install-deps.sh"
cmake --preset "$preset" -S "$root" >/dev/null
source "$root/scripts/env.sh" # also for the 32-bit tools the build runs
# Only what the run needs (the target wz_run: the program, the development data, the store master
# and the card tool); WZ_JOBS: that many build jobs (default: one a core).
cmake --build "$root/build/$preset" --target wz_run -j "${WZ_JOBS:-$(nproc)}"
# The development cabinet (scripts/cabinet.sh): the system root under the build with its data, the
# store master beside the program, its own Xvfb when there is no DISPLAY.
# The stand-in store's weekly file (the development challenge's distribution and the card's final
# result, written by the build) unless the system root has one of its own.
weekly="$root/build/$preset/sysroot/var/lib/hostsim/master/weekly.txt"
if [ ! -e "$weekly" ]; then
  mkdir -p "$(dirname "$weekly")"
  cp "$root/build/$preset/data/hostsim/weekly.txt" "$weekly"
fi
exec bash "$root/scripts/cabinet.sh" "$root/build/$preset" "$root/build/$preset/sysroot" "$@"
