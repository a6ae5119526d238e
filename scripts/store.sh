#!/usr/bin/env bash
# store.sh [N] [--scripted [SEED]] [--scripted-mode MODE] [--live] -- a store on this machine: N
# player cabinets (2 to 4, default 4) side by side in one X display, each a game program with its
# own system root (backup memory, card image, logs), and the store around them: the stand-in store
# master with its road to a wzmatchd of its own and the battle relay (wzfakemaster --matchd), all
# on free 127.0.0.1 ports. The national match needs four cabinets (fewer: it warns as it starts and
# names the modes that play with them; docs/store.md).
#   --scripted [SEED]  every cabinet plays by itself (hostsim/sim_player.h): coins, decides,
#                      answers after delays drawn from SEED + the cabinet's number (default 1),
#                      each answer its own, drawn from them too (right three times in five); the
#                      programs' own generators start from the same seeds and the match daemon's
#                      members' seeds from SEED, not from the clock, so that a seed plays alike;
#                      the cabinets' clock then stands at the Japanese noon of today (unless
#                      WZ_CLOCK_OFFSET says otherwise), so that the store is open at any hour
#   --scripted-mode MODE
#                      the mode the scripted players choose at the mode select: national (the
#                      default, the count-down's choice), doubles, storefight or event (that mode's
#                      button, then the decide, which they touch together once every one of them
#                      has come to its mode select: a doubles pair's partners, two store-fight
#                      rivals or two event players search for each other at once; four of them
#                      form two pairs; the event needs --scripted-cards)
#   --scripted-cards   every scripted cabinet plays with a development card of its own
#                      (tools/devdata/storecarddata.h: its own user id at the store, its name, and a
#                      StoreFight record that knows the other cabinets' players as rivals), made
#                      afresh as the card "scripted" at each start and inserted at the attract
#   --scripted-event-floor FLOOR
#                      the scripted cards stand on that floor (0-998) of the development tower
#                      (the store master's record of the running event): from floor 20 on, two
#                      of them meeting in the event choose their risks on the versus panel
#   --scripted-league LEAGUE
#                      the scripted cards' league byte (0-15, default 0): 7, the league road's
#                      (tools/devdata/battletypeparams.h), makes their national match the round
#                      robin of one-against-one VSes, the humans and CPUs of one party in one league
#                      (the scripted players then answer the special challenge's question no: a
#                      match entered for the challenge draws no battle type)
#   --frame-step [N]   every cabinet's frame timer reports N frames a frame (1 to 4, default 1;
#                      app/frametimer.h), paced to N sixtieths, so that the game's timers count
#                      frames, not the machine's time, and the cabinets step their frames together
#                      at the store's frame barrier (the master's, hostsim/storeframes.h): each
#                      starts its next frame once every cabinet has ended the one before its own
#                      (never more than a frame apart; WZ_FRAME_AHEAD=0: once every cabinet has
#                      ended its own). The network's stopwatches (echo, request and watch
#                      limits) count the step's frames too, a frame a sixtieth of a second
#                      (app/misc/stopwatch.h), and so do wzmatchd's stages and sessions (the
#                      barrier's frames, in the store's frames file); the stand-ins' waits run on
#                      the clock
#   --frame-barrier-port PORT
#                      with --frame-step: the cabinets step at the frame barrier on 127.0.0.1:PORT
#                      instead of the master's (a test's, which holds their frames and keeps the
#                      store's frames file in WZ_STORE_DIR/frames for the daemon); their frames
#                      then go as fast as the barrier lets them, unpaced
#   --scripted-record W-L-D
#                      the scripted cards' records of each other (wins, losses, draws of the
#                      lower-numbered cabinet's player; default 2-2-0, even): 3-2-0, say, makes the
#                      pairs uneven, so that the one behind may ask the leader for a handicap
#   --scripted-handicap CHOICE,ANSWER
#                      at the store fight's handicap page (an uneven record) the scripted player
#                      behind asks for CHOICE (its button: null, 1, 2 or 3; none: it touches none,
#                      the count-down chooses null) and the one ahead answers ANSWER (yes, no; none:
#                      the count-down declines); without it neither touches the page
#   --live             the store's server cabinet (LIVE: board model 1, no card reader) runs too,
#                      in a window right of the players'
#   --relay-faults [SEED[,DROP,DELAY,MS]]
#                      the battle relay drops DROP and delays DELAY of a thousand records, each
#                      delay MS milliseconds, as drawn from SEED (default 1,10,40,300: about one
#                      record in a hundred dropped, one in 25 held back 0.3 s with those after it)
# It builds what the store starts (the target wz_store: the run command's and the match daemon, the
# cards' and parameters' writers, the content fetcher wzskiffd with its sample configuration;
# WZ_JOBS: that many jobs, default one a core; WZ_NO_BUILD=1: not).
# Without a DISPLAY it starts an Xvfb as wide as the windows. Each window is its cabinet's controls
# as with the run command (README.md).
# Ctrl-C, SIGTERM or SIGHUP end the cabinets in order (each program's orderly shut-down), then the
# master, the daemon and the X server. Everything lives under WZ_STORE_DIR (default
# build/<preset>/store): cabinetK/sysroot, cabinetK/program.log, wzfakemaster.log, wzmatchd.log,
# commits.txt (every record the cabinets committed to the master, one a line), weekly.txt (the
# master's weekly file, the build's data/hostsim/weekly.txt laid out afresh), and cabinetK/start.sh, which starts cabinet K again while the store runs (its output is the
# caller's; the store's Ctrl-C does not end it).
# On the way out it writes each cabinet's CPU time and peak memory, then, once they ended, each
# cabinet's frames (the longest; a game's frames, their CPU time a frame) and the relay's records.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${WZ_PRESET:-dev}

n=4
scripted=""
live=0
faults=""
mode=""
cards=0
eventfloor=""
step=0
outerbarrier=""
record=""
league=""
handicap=""
# number_arg OPTION VALUE MIN MAX WHAT: prints VALUE when it is a decimal number from MIN to MAX,
# else says what OPTION takes and fails.
number_arg() {
  if [[ "$2" =~ ^[0-9]{1,5}$ ]] && [ $((10#$2)) -ge "$3" ] && [ $((10#$2)) -le "$4" ]; then
    echo $((10#$2))
  else
    echo "store.sh: $1 takes $5 ($3-$4)" >&2
    return 1
  fi
}
while [ $# -gt 0 ]; do
  case "$1" in
    [2-4]) n=$1 ;;
    --scripted)
      scripted=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then
        scripted=$2
        shift
      fi
      ;;
    --live) live=1 ;;
    --scripted-cards) cards=1 ;;
    --scripted-event-floor)
      shift
      eventfloor=$(number_arg --scripted-event-floor "${1:-}" 0 998 "a floor") || exit 2 ;;
    --scripted-league)
      shift
      league=$(number_arg --scripted-league "${1:-}" 0 15 "a league") || exit 2 ;;
    --frame-step)
      step=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[1-4]$ ]]; then
        step=$2
        shift
      fi
      ;;
    --frame-barrier-port)
      shift
      outerbarrier=$(number_arg --frame-barrier-port "${1:-}" 1 65535 "a port") || exit 2 ;;
    --scripted-record)
      record=${2:-}
      if ! [[ "$record" =~ ^[0-9]{1,4}-[0-9]{1,4}-[0-9]{1,4}$ ]]; then
        echo "store.sh: --scripted-record W-L-D (each 0-9999)" >&2
        exit 2
      fi
      shift
      ;;
    --scripted-handicap)
      handicap=${2:-}
      if ! [[ "$handicap" =~ ^(null|1|2|3|none),(yes|no|none)$ ]]; then
        echo "store.sh: --scripted-handicap CHOICE,ANSWER (null|1|2|3|none, yes|no|none)" >&2
        exit 2
      fi
      shift
      ;;
    --scripted-mode)
      if [ $# -lt 2 ] || { [ "$2" != national ] && [ "$2" != doubles ] && [ "$2" != storefight ] &&
        [ "$2" != event ]; }; then
        echo "store.sh: --scripted-mode national, doubles, storefight or event" >&2
        exit 2
      fi
      mode=$2
      shift
      ;;
    --relay-faults)
      faults=1,10,40,300
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then
        faults=$2,10,40,300
        shift
      elif [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+,[0-9]+,[0-9]+,[0-9]+$ ]]; then
        faults=$2
        shift
      fi
      ;;
    *)
      echo "usage: store.sh [2|3|4] [--scripted [SEED]] [--scripted-mode national|doubles|storefight|event]" \
        "[--scripted-cards] [--scripted-event-floor FLOOR] [--scripted-league LEAGUE] [--scripted-record W-L-D] [--scripted-handicap CHOICE,ANSWER] [--frame-step [N]] [--frame-barrier-port PORT] [--live] [--relay-faults [SEED[,DROP,DELAY,MS]]]" >&2
      exit 2
      ;;
  esac
  shift
done
if [ -n "$outerbarrier" ] && [ "$step" -eq 0 ]; then
  echo "store.sh: --frame-barrier-port needs --frame-step" >&2
  exit 2
fi
# The national match forms a party once the humans its join's stage asks for wait (the other
# seats CPUs); the development parameters' four-player join tables ask four humans at every
# stage (some five minutes in all, then the join fails) in every league group but the league
# road's (league bytes 7-9), whose stages close with two. With fewer cabinets it never plays but
# there.
if [ "$n" -lt 4 ] && { [ -z "$scripted" ] || [ -z "$mode" ] || [ "$mode" = national ]; } &&
  ! { [ -n "$scripted" ] && [ "$cards" -eq 1 ] && [ -n "$league" ] && [ "$league" -ge 7 ] && [ "$league" -le 9 ]; }; then
  echo "store.sh: the national match waits for four human players (the join's stages ask four;" \
    "it fails after some five minutes): with $n cabinets two of them meet in the store fight" \
    "(--scripted-mode storefight), the event (--scripted-cards --scripted-mode event) or the" \
    "league road's national (--scripted-cards --scripted-league 7)" >&2
fi

if [ -z "${WZ_NO_BUILD:-}" ]; then
  bash "$root/scripts/install-deps.sh"
  cmake --preset "$preset" -S "$root" >/dev/null
fi
source "$root/scripts/env.sh"
# WZ_BUILD_DIR: a build folder of its own (a test's, whatever its preset).
build=${WZ_BUILD_DIR:-$root/build/$preset}
if [ -z "${WZ_NO_BUILD:-}" ]; then
  cmake --build "$build" --target wz_store -j "${WZ_JOBS:-$(nproc)}"
fi
matchd="$build/src/network/server/matchd/wzmatchd"
master="$build/tools/fakemaster/wzfakemaster"
devcards="$build/tools/devdata/wzdevcards"
iccard="$build/tools/iccard/wziccard"
[ -n "$scripted" ] || cards=0
need=("$matchd" "$master" "$build/src/program/wzsatl_corv")
[ "$cards" -eq 0 ] || need+=("$devcards" "$iccard")
for p in "${need[@]}"; do
  if [ ! -x "$p" ]; then
    echo "not built: $p" >&2
    exit 1
  fi
done
# The store's weekly file, as the run command gives its master: the development challenge's
# distribution, the development card's final results, the event tower's floor counts.
weekly="$build/data/hostsim/weekly.txt"
if [ ! -f "$weekly" ]; then
  echo "not built: $weekly" >&2
  exit 1
fi

store=${WZ_STORE_DIR:-$build/store}
mkdir -p "$store"
store=$(cd "$store" && pwd)
windows=$((n + live))

# Every helper runs in a session of its own: a Ctrl-C at the terminal reaches this script alone,
# which then ends them one after another.
xpid=""
mdpid=""
mpid=""
cabinets=()
stop_pid() {
  [ -n "$1" ] || return 0
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
figures() {
  # The cabinet programs' CPU time (user + system) and peak memory, while they still run.
  local k=1 pid stat ticks hz
  hz=$(getconf CLK_TCK)
  for c in "${cabinets[@]}"; do
    pid=$(cat "$store/cabinet$k/sysroot/tmp/wzsatl_corv.pid" 2>/dev/null || true)
    if [ -n "$pid" ] && [ -r "/proc/$pid/stat" ]; then
      stat=$(sed 's/.*) //' "/proc/$pid/stat")
      ticks=$(echo "$stat" | awk '{print $12 + $13}')
      echo "cabinet $k: CPU $(awk -v t="$ticks" -v h="$hz" 'BEGIN{printf "%.1f", t / h}') s," \
        "peak memory $(awk '/VmHWM/{printf "%.0f", $2 / 1024}' "/proc/$pid/status") MiB" >&2
    fi
    k=$((k + 1))
  done
}
frame_figures() {
  # Each program's frames (its own figures, printed as it ended) and the relay's records.
  local k line
  for k in $(seq 1 "${#cabinets[@]}"); do
    line=$(grep -a '^wzsatl_corv: frames: ' "$store/cabinet$k/program.log" 2>/dev/null | tail -n 1 || true)
    [ -z "$line" ] || echo "cabinet $k: ${line#wzsatl_corv: }" >&2
  done
  line=$(grep -a 'battle records relayed' "$store/wzfakemaster.log" 2>/dev/null | tail -n 1 || true)
  [ -z "$line" ] || echo "$line" >&2
}
stopped=0
stop_all() {
  [ "$stopped" -eq 0 ] || return 0
  stopped=1
  # Its output may have gone (the reader of `store.sh 2>&1 | tee log` ended by the same Ctrl-C):
  # a write that fails must not end the script before the store.
  set +e
  trap '' INT TERM HUP PIPE
  figures
  local c
  for c in "${cabinets[@]}"; do
    kill -TERM "$c" 2>/dev/null || true
  done
  for c in "${cabinets[@]}"; do
    wait "$c" 2>/dev/null || true
  done
  stop_pid "$mpid"
  stop_pid "$mdpid"
  stop_pid "$xpid"
  frame_figures
  echo "store stopped; logs under $store" >&2
}
stopping=0
trap 'stopping=1' INT TERM HUP

if [ -z "${DISPLAY:-}" ]; then
  start_xvfb_if_needed "$((1024 * windows))x768x24"
  xpid=$WZ_XVFB_PID
  echo "the store's X display: $DISPLAY" >&2
fi
# Whatever ends the script (a failure on the way too) ends what it started, in order.
trap stop_all EXIT

# The match daemon on a free port (it prints the port), the master on another. Stepped, the
# daemon's stages and sessions count the frames the master's barrier counts in the frames file.
: >"$store/wzmatchd.log"
[ -n "$outerbarrier" ] || rm -f "$store/frames"
clock=()
[ "$step" -eq 0 ] || clock=(-f "$store/frames")
# Scripted, the members' seeds (and so the party's draws: its battle types, quiz kinds and
# questions) come from the players' seed, so that a seed plays the same match each time.
setsid "${WZ_TIED[@]}" "$matchd" -p 0 "${clock[@]}" ${scripted:+-r "$scripted"} >>"$store/wzmatchd.log" 2>&1 &
mdpid=$!
mdport=""
for _ in $(seq 1 400); do
  mdport=$(sed -n 's/^wzmatchd: port \([0-9]*\)$/\1/p' "$store/wzmatchd.log" || true)
  [ -n "$mdport" ] || ! kill -0 "$mdpid" 2>/dev/null && break
  sleep 0.05
done
rm -f "$store/wzfakemaster.port" "$store/framebarrier.port"
barrier=()
[ "$step" -eq 0 ] || [ -n "$outerbarrier" ] ||
  barrier=(--frame-barrier "$windows" "$store/framebarrier.port" --frame-clock "$store/frames" "$step")
# The scripted cards' accounts: each card's user id the same in every run.
known=()
if [ "$cards" -eq 1 ]; then
  "$devcards" accounts "$n" ${eventfloor:+"$eventfloor"} >"$store/cards.txt"
  known=(--cards "$store/cards.txt")
fi
cp "$weekly" "$store/weekly.txt"
if [ -n "$mdport" ]; then
  setsid "${WZ_TIED[@]}" "$master" --port 0 --port-file "$store/wzfakemaster.port" --matchd "$mdport" \
    ${faults:+--relay-faults "$faults"} "${known[@]}" --records "$store/commits.txt" \
    --weekly "$store/weekly.txt" "${barrier[@]}" 2>"$store/wzfakemaster.log" &
  mpid=$!
  for _ in $(seq 1 400); do
    [ -s "$store/wzfakemaster.port" ] || ! kill -0 "$mpid" 2>/dev/null && break
    sleep 0.05
  done
fi
if [ ! -s "$store/wzfakemaster.port" ]; then
  echo "the store's master or match daemon did not start (logs under $store)" >&2
  exit 1
fi
mport=$(cat "$store/wzfakemaster.port")
[ -z "$outerbarrier" ] || echo "$outerbarrier" >"$store/framebarrier.port"
echo "the store master listens on 127.0.0.1:$mport, wzmatchd on 127.0.0.1:$mdport" >&2

if [ -n "$scripted" ] && [ -z "${WZ_CLOCK_OFFSET:-}" ]; then
  now=$(date +%s)
  japan=$((now + 9 * 3600))
  export WZ_CLOCK_OFFSET=$((japan - japan % 86400 + 3 * 3600 - now))
fi

# The store's deliveries: the build's share folder with a store cabinet's game parameters (its
# national join meets the other cabinets instead of the lone cabinet's CPUs).
rm -rf "$store/share"
cp -R "$build/share" "$store/share"
"$build/tools/devdata/wzdevparams" "$store/share/conf/gameparam35.ini" --store
# ... and the store's conditional title, earned through a human player met (the build's storeshare).
cp -R "$build/storeshare/." "$store/share/"

# The scripted doubles players' marks at their mode selects (WZ_SCRIPTED_PACT).
rm -rf "$store/pact"
mkdir -p "$store/pact"

# A cabinet's system root stays from one start of the store to the next (its share is laid out
# afresh): say_reused K SYSROOT names what cabinet K takes over from an earlier run.
say_reused() {
  local held=() hs="$2/var/lib/hostsim"
  [ ! -e "$hs/sram.bin" ] || held+=("backup memory")
  [ ! -e "$hs/eeprom.bin" ] || held+=("EEPROM")
  [ ! -e "$hs/iccard/dev.card" ] || held+=('card "dev"')
  [ -z "$(ls -A "$2/home/disk1/share/book" 2>/dev/null)" ] || held+=("book logs")
  [ "${#held[@]}" -gt 0 ] || return 0
  local list
  list=$(printf ', %s' "${held[@]}")
  echo "cabinet $1: reuses the system root of an earlier run (${list:2};" \
    "rm -rf $(dirname "$2") for a fresh one)" >&2
}

# The cabinets, left to right: players 1 to N, then the LIVE. Each has its own card "dev".
for k in $(seq 1 "$windows"); do
  dir="$store/cabinet$k"
  say_reused "$k" "$dir/sysroot"
  mkdir -p "$dir"
  # Mesa's rasteriser threads: a few each (LP_NUM_THREADS, default 2), the store's cabinets share
  # the machine's cores. Each cabinet's links come from a loopback address of its own,
  # 127.0.0.(K + 1), as a store's cabinets are hosts of their own.
  env=(WZ_STORE_MASTER_PORT="$mport" WZ_SHARE_DIR="$store/share" WZ_WINDOW_PLACE="$((1024 * (k - 1))),0"
    WZ_LOCAL_ADDRESS="127.0.0.$((k + 1))"
    WZ_CARD_CODE="$(printf '0x57A1%04X' "$k")" LP_NUM_THREADS="${LP_NUM_THREADS:-2}")
  # A test's barrier gives the goes: the cabinets then wait for nothing but their go (unpaced).
  pace=fixed
  [ -z "$outerbarrier" ] || pace=unpaced
  [ "$step" -eq 0 ] || env+=(WZ_FRAME_STEP="$pace:$step" WZ_FRAME_BARRIER_PORT="$(cat "$store/framebarrier.port")"
    WZ_FRAME_AHEAD="${WZ_FRAME_AHEAD:-1}")
  if [ "$k" -gt "$n" ]; then
    env+=(WZ_BOARD_MODEL=1)
  else
    env+=(WZ_BOARD_MODEL=0)
    [ -z "$scripted" ] || env+=(WZ_SCRIPTED_PLAYER=$((scripted + k)) ${mode:+WZ_SCRIPTED_MODE=$mode})
    [ -z "$scripted" ] || [ -z "$mode" ] || [ "$mode" = national ] || env+=(WZ_SCRIPTED_PACT="$n:$store/pact")
    [ -z "$scripted" ] || [ -z "$handicap" ] || env+=(WZ_SCRIPTED_HANDICAP="$handicap")
    if [ "$cards" -eq 1 ]; then
      # Cabinet k's card "scripted", made afresh under its system root.
      "$devcards" card "$k" "$n" "$dir/card.bin" ${record:+"$record"} ${league:+--league "$league"} >"$dir/card.ids"
      read -r cardid access <"$dir/card.ids"
      WZ_SYSROOT="$dir/sysroot" "$iccard" make scripted "$cardid" 0x36 "$access"
      WZ_SYSROOT="$dir/sysroot" "$iccard" write scripted "$dir/card.bin"
      env+=(WZ_CARD=scripted WZ_SCRIPTED_CARD=1)
      # A league's players decline the special challenge: a challenge's match draws no battle type.
      [ -z "$league" ] || env+=(WZ_SCRIPTED_NO_CHALLENGE=1)
    fi
  fi
  # The same cabinet once more (after a crash, say): bash cabinetK/start.sh, while the store runs.
  {
    echo "# cabinet $k of the store under $store, started again as store.sh started it"
    printf 'exec env'
    printf ' %q' "${env[@]}" "DISPLAY=$DISPLAY" ${WZ_CLOCK_OFFSET:+"WZ_CLOCK_OFFSET=$WZ_CLOCK_OFFSET"}
    printf ' bash %q %q %q\n' "$root/scripts/cabinet.sh" "$build" "$dir/sysroot"
  } >"$dir/start.sh"
  env "${env[@]}" setsid "${WZ_TIED[@]}" bash "$root/scripts/cabinet.sh" "$build" "$dir/sysroot" >"$dir/program.log" 2>&1 &
  cabinets+=($!)
  echo "cabinet $k: window at x $((1024 * (k - 1))), log $dir/program.log" >&2
done

# Until a signal comes or every cabinet has ended.
while [ "$stopping" -eq 0 ]; do
  alive=0
  for c in "${cabinets[@]}"; do
    if kill -0 "$c" 2>/dev/null; then
      alive=1
    fi
  done
  [ "$alive" -eq 1 ] || break
  sleep 0.5 &
  wait $! || true
done
# The EXIT trap ends the store.
