#!/usr/bin/env bash
# run.sh -- installs what is missing, builds, and starts the game program on this machine.
# The program finds a simulated cabinet (base board, JVS, card reader, touch panel) and runs
# in an X window; with no DISPLAY it runs on its own Xvfb. Arguments go to the program
# ("-t" starts in the test mode).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${WZ_PRESET:-dev}

bash "$root/scripts/install-deps.sh"
cmake --preset "$preset" -S "$root" >/dev/null
cmake --build "$root/build/$preset" -j "$(nproc)"

source "$root/scripts/env.sh"
prog="$root/build/$preset/src/app/wzsatl_corv"
if [ ! -x "$prog" ]; then
  echo "Built the libraries and their tests; the game program is not part of the build yet."
  exit 0
fi
start_xvfb_if_needed
exec "$prog" "$@"
