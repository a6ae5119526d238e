#!/usr/bin/env bash
# install-deps.sh -- installs what the build and the tests need (Debian, i386 multiarch).
# Idempotent: asks apt only for what is missing, so a second run returns at once.
# When the kernel cannot start 32-bit x86 programs itself, it registers qemu's user-mode
# emulator for them, so the cabinet binaries still run here.
set -euo pipefail

PKGS=(
  g++-multilib cmake ninja-build ccache xvfb xauth python3 gzip tar file clang-format
  zlib1g-dev:i386 libx11-dev:i386 libgl-dev:i386 libglu1-mesa-dev:i386
  libxxf86vm-dev:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386 libxext-dev:i386
  libxtst-dev:i386 libxfixes-dev:i386 libopenal-dev:i386 libfreetype-dev:i386
  libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386
  fonts-dejavu-core fonts-ipafont-gothic imagemagick espeak-ng
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

updated=0
apt_install() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  if [ $updated -eq 0 ]; then $SUDO apt-get update -qq; updated=1; fi
  echo "installing: $*" >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

missing=()
for p in "${PKGS[@]}"; do is_installed "$p" || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"

# Can this kernel start an i386 program? Try a tiny one.
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
printf 'int main(void){return 0;}\n' > "$probe_dir/p.c"
gcc -m32 "$probe_dir/p.c" -o "$probe_dir/p"
if ! "$probe_dir/p" 2>/dev/null; then
  is_installed qemu-user || apt_install qemu-user
  bm=/proc/sys/fs/binfmt_misc
  [ -e "$bm/register" ] || $SUDO mount -t binfmt_misc binfmt_misc "$bm"
  if [ ! -e "$bm/qemu-i386" ]; then
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F' \
      | $SUDO tee "$bm/register" >/dev/null
  fi
  "$probe_dir/p" || { echo "cannot run i386 programs on this machine" >&2; exit 1; }
fi
