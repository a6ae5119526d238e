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
cmake --build "$root/build/$preset" -j "$(nproc)"

source "$root/scripts/env.sh"
prog="$root/build/$preset/src/app/program/wzsatl_corv"
if [ ! -x "$prog" ]; then
  echo "the game program was not built: $prog" >&2
  exit 1
fi

# The development system root: the stand-in role scripts, the boot marker's folder, and the
# program's folder two levels below the shipped (data) and delivered (share) data. The program is
# told so (WZ_SYSROOT), whatever the caller's environment says.
sysroot="$root/build/$preset/sysroot"
mkdir -p "$sysroot/home/disk1/etc/arcade" "$sysroot/home/disk1/share/book" "$sysroot/home/disk1/game/bin" \
         "$sysroot/tmp/toviboot" "$sysroot/tmp/zgzg" "$sysroot/var/tmp"
install -m 755 "$root/scripts/sysroot/home/disk1/etc/arcade/"* "$sysroot/home/disk1/etc/arcade/"
if [ -d "$root/data" ]; then
  ln -sfn "$root/data" "$sysroot/home/disk1/data"
else
  mkdir -p "$sysroot/home/disk1/data"
fi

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
