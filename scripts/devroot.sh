#!/usr/bin/env bash
# devroot.sh SYSROOT DATADIR [SHAREDIR] -- lays out a development system root for the game program:
# the stand-in role scripts, the boot marker's folder, the program's folder two levels below the
# shipped data (DATADIR, the build's data folder, linked), and /home/disk1/share as a cabinet holds
# it after deliveries: SHAREDIR (default: the share folder beside DATADIR, written by the build) is
# copied in, so that the program may repair or replace what it finds there without touching the
# build's files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sysroot=$1
data=$2
share=${3:-$(dirname "$data")/share}
disk="$sysroot/home/disk1"
mkdir -p "$disk/etc/arcade" "$disk/share/book" "$disk/game/bin" \
         "$sysroot/tmp/toviboot" "$sysroot/tmp/zgzg" "$sysroot/var/tmp"
install -m 755 "$root/scripts/sysroot/home/disk1/etc/arcade/"* "$disk/etc/arcade/"
ln -sfn "$data" "$disk/data"
if [ -d "$share" ]; then
  cp -R "$share/." "$disk/share/"
fi
