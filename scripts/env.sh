# env.sh -- sourced by the scripts: the environment the programs and tests run in.

# LeakSanitizer cannot stop the world under qemu's user-mode emulator; elsewhere it runs
# with our suppressions for X and Mesa. Under the emulator the 32-bit address space is also tighter:
# programs that start Mesa's compiler (llvmpipe) ran out of it, so there freed blocks are not kept in
# quarantine (a use after free is then found only while the block stays unused) and allocation
# stacks keep two frames. The emulator also hands out addresses above 3 GiB, which a 32-bit kernel
# keeps for itself and AddressSanitizer has no shadow for: the guest is held below 3 GiB, less 64 KiB
# (AddressSanitizer also fails on a block that ends exactly at 3 GiB).
_wz_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if grep -qs '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386; then
  export QEMU_RESERVED_VA="${QEMU_RESERVED_VA:-0xbfff0000}"
  # Mesa's llvmpipe compiles its shaders for the widest vectors the (emulated) processor reports;
  # its 256-bit code crashed under the emulator. 128-bit vectors draw the same pictures there.
  export LP_NATIVE_VECTOR_WIDTH="${LP_NATIVE_VECTOR_WIDTH:-128}"
  # Its fast path for plain textured quads (hand-written vector code) draws other pictures there:
  # neighbouring texels bleed in and blended quads lose their blend. The general path draws as
  # on a real processor.
  export LP_PERF="${LP_PERF:-no_linear}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:quarantine_size_mb=0:malloc_context_size=2}"
else
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$_wz_root/scripts/lsan.supp:print_suppressions=0}"
fi
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Mesa's on-disk shader cache writes under the home directory, and under the emulator its helper
# thread can outlive the driver's unload when a program closes its display.
export MESA_SHADER_CACHE_DISABLE=true

# What a script starts ends with it, however the script ends (a signal it cannot trap, SIGKILL, a
# SIGPIPE on its output): "${WZ_TIED[@]}" before a command gives it the parent-death signal SIGTERM
# (setpriv, util-linux), which the kernel sends it when the script is gone. The command must be the
# script's own child (started with & or in the foreground, setsid before it is fine: it does not
# fork there).
if command -v setpriv >/dev/null 2>&1; then
  WZ_TIED=(setpriv --pdeathsig TERM --)
else
  WZ_TIED=()
fi

# An X display for the window and GL tests: Xvfb with GLX (Mesa's llvmpipe) when none is set.
# An argument gives the screen (default 1280x1024x24; the store's windows stand side by side).
start_xvfb_if_needed() {
  if [ -n "${DISPLAY:-}" ]; then return; fi
  local fdfile screen=${1:-1280x1024x24}
  fdfile=$(mktemp)
  # -noreset: test programs connect one after another; a server that resets when the last one
  # leaves refuses the next while it starts over. setsid: a Ctrl-C meant for the program must not
  # take its display away before it has shut down.
  setsid "${WZ_TIED[@]}" Xvfb -displayfd 3 -screen 0 "$screen" +extension GLX -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  WZ_XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  trap 'kill $WZ_XVFB_PID 2>/dev/null || true' EXIT
}
