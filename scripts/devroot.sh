#!/usr/bin/env bash
# devroot.sh SYSROOT DATADIR -- lays out a development system root for the game program: the
# stand-in role scripts, the boot marker's folder, and the program's folder two levels below the
# shipped data (DATADIR, the build's data folder) and the delivered data (share).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sysroot=$1
data=$2
mkdir -p "$sysroot/home/disk1/etc/arcade" "$sysroot/home/disk1/share/book" "$sysroot/home/disk1/game/bin" \
         "$sysroot/tmp/toviboot" "$sysroot/tmp/zgzg" "$sysroot/var/tmp"
install -m 755 "$root/scripts/sysroot/home/disk1/etc/arcade/"* "$sysroot/home/disk1/etc/arcade/"
ln -sfn "$data" "$sysroot/home/disk1/data"
