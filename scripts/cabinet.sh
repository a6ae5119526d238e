#!/usr/bin/env bash
# cabinet.sh BUILDDIR SYSROOT [ARGS...] -- a development cabinet on this machine: the system root
# laid out (devroot.sh) with the build's data and a fresh IC card "dev" when it has none, the
# stand-in store master (wzfakemaster) on a free loopback port, and the game program (ARGS go to
# it) pointed at that master, in the X display of DISPLAY. SIGTERM, SIGINT or SIGHUP end the
# program through its orderly shut-down, then the master; the exit status is the program's. TEST
# (F2) outside the test modes ends the program: it is started again with "-t", in its test mode.
# The environment may give WZ_MASTER_PORT (the master's port instead of a free one), WZ_CARD
# (the card the card key inserts, by its name under the system root; default "dev"), WZ_CARD_CODE
# (the id and access code of a fresh card "dev"; default 0x57A10001), WZ_DATA_DIR (a data folder instead
# of the build's), WZ_SHARE_DIR (a share folder instead of the build's) and WZ_STORE_MASTER_PORT (the port of a
# master already running for a store of cabinets, scripts/store.sh: none is started) or WZ_MATCHD_PORT
# (a wzmatchd on that 127.0.0.1 port: the master started here sends it the party joins, as a
# store's master does, instead of leaving them unanswered). The store's closed weeks of the
# weekly pro ranking are read from SYSROOT/var/lib/hostsim/master/weekly.txt
# when there is one (hostsim/master/fakeweekly.h), the cards it knows beforehand (their ranking
# positions and quiz records) from SYSROOT/var/lib/hostsim/master/cards.txt (hostsim/master/fakecards.h). Without a
# DISPLAY it runs on an Xvfb of its own. scripts/run.sh runs it, and so does the program's
# end-to-end tests (src/program/roads).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
sysroot=$2
shift 2
prog="$build/src/program/wzsatl_corv"
master="$build/tools/fakemaster/wzfakemaster"
iccard="$build/tools/iccard/wziccard"
for p in "$prog" "$master" "$iccard"; do
  if [ ! -x "$p" ]; then
    echo "not built: $p" >&2
    exit 1
  fi
done

source "$root/scripts/env.sh"
start_xvfb_if_needed
bash "$root/scripts/devroot.sh" "$sysroot" "${WZ_DATA_DIR:-$build/data}" "${WZ_SHARE_DIR:-$build/share}"
sysroot=$(cd "$sysroot" && pwd)
# The card "dev": its id and its access code (header bytes 44-47, which the store master's account
# is keyed by) both WZ_CARD_CODE; the default is the one the development store's weekly file knows
# (tools/devdata/noticesdata.h, kDevCardAccessCode). A card of an earlier run command without an
# access code, which the user-id lookup refuses, is made again.
code=${WZ_CARD_CODE:-0x57A10001}
devcard="$sysroot/var/lib/hostsim/iccard/dev.card"
if [ -e "$devcard" ] &&
  [ "$(WZ_SYSROOT="$sysroot" "$iccard" dump dev | sed -n 2p | awk '{print $13 $14 $15 $16}')" = 00000000 ]; then
  rm -f "$devcard"
fi
if [ ! -e "$devcard" ]; then
  WZ_SYSROOT="$sysroot" "$iccard" make dev "$code" 0x36 "$code"
fi

portfile="$sysroot/tmp/wzfakemaster.port"
rm -f "$portfile"
if [ -n "${WZ_STORE_MASTER_PORT:-}" ]; then
  echo "$WZ_STORE_MASTER_PORT" > "$portfile"
  stop_master() { :; }
  trap 'exit 143' INT TERM HUP
else
  weekly=()
  if [ -f "$sysroot/var/lib/hostsim/master/weekly.txt" ]; then
    weekly=(--weekly "$sysroot/var/lib/hostsim/master/weekly.txt")
  fi
  if [ -f "$sysroot/var/lib/hostsim/master/cards.txt" ]; then
    weekly+=(--cards "$sysroot/var/lib/hostsim/master/cards.txt")
  fi
  if [ -n "${WZ_MATCHD_PORT:-}" ]; then
    weekly+=(--matchd "$WZ_MATCHD_PORT")
  fi
  "${WZ_TIED[@]}" "$master" --port "${WZ_MASTER_PORT:-0}" --port-file "$portfile" "${weekly[@]}" &
  mpid=$!
  echo "$mpid" > "$sysroot/tmp/wzfakemaster.pid" # a test stops it to see the cabinet without its server
  stop_master() { kill -TERM "$mpid" 2>/dev/null && wait "$mpid" 2>/dev/null || true; }
  # Ended before the program runs: the master goes too.
  trap 'stop_master; exit 143' INT TERM HUP
  for _ in $(seq 1 400); do
    [ -s "$portfile" ] || ! kill -0 "$mpid" 2>/dev/null && break
    sleep 0.05
  done
  if [ ! -s "$portfile" ]; then
    echo "the store master did not start" >&2
    stop_master
    exit 1
  fi
fi

cd "$sysroot/home/disk1/game/bin"
# TEST (F2) outside the test modes ends the program, which leaves a mark: as a cabinet's start-up
# does, the program then starts again in its test mode ("-t").
testmark="$sysroot/tmp/wzsatl_corv.test"
rm -f "$testmark"
args=("$@")
set +e
while :; do
  WZ_SYSROOT="$sysroot" WZ_MASTER_PORT=$(cat "$portfile") "${WZ_TIED[@]}" "$prog" "${args[@]}" &
  pid=$!
  echo "$pid" > "$sysroot/tmp/wzsatl_corv.pid"
  trap 'kill -TERM "$pid" 2>/dev/null; stopped=1' INT TERM HUP
  stopped=""
  wait "$pid"
  status=$?
  # A signal to this script interrupts the wait; the program then ends in order.
  while kill -0 "$pid" 2>/dev/null; do
    wait "$pid"
    status=$?
  done
  if [ -z "$stopped" ] && [ "$status" -eq 0 ] && [ -e "$testmark" ]; then
    rm -f "$testmark"
    echo "cabinet.sh: TEST pressed: the program starts again in its test mode (-t)" >&2
    args=("${args[@]}" -t)
    continue
  fi
  break
done
stop_master
exit "$status"
