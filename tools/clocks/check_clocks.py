#!/usr/bin/env python3
# check_clocks.py -- who reads the machine's clock: only the places listed here, each for its reason
#
#   check_clocks.py check --root <checkout>
#       Every production source (src/ and tools/, but tests, test support and benchmarks) that reads
#       the machine's clock is listed below with the kind of reading it does and why; a source not
#       listed, or one that reads in a way its entry does not give, is refused, and so is an entry
#       whose source no longer reads (the list stays the list of what is there).
#   check_clocks.py selftest
#       Shows on a made-up tree that an unlisted reader, a raw call in a file listed for the process
#       clock only and a stale entry are refused, and that tests and comments are not looked at.
#
# Two kinds of reading:
#   raw    the system's calls themselves (clock_gettime, gettimeofday, time(), std::chrono's now,
#          timespec_get, clock()): outside the process clock they bypass the tests' manual clock too.
#   clock  the process clock of host/clock.h (the time of day and steady time) and the framework's
#          clock channels on it (VqGetTimeMicro, VqTimeGet, VqAppTimeGet).
# Everything that times the game reads the frame clock instead (host/frameclock.h: the frame timer,
# the network library's timers and limits, the sound and movie kit, the scripted players, the match
# daemon's table, the calendar): it is the machine's clock only while no frame step is set. What
# stays on the machine's clock is a wait for something that happens in the machine's time inside one
# call or one frame (a device's reply on its line, a peer's answer that a loop waits for), the
# processes that are never stepped (the store's servers, the delivery daemon), measurements of the
# machine itself, and what must match the file system's or the system's own times.
import argparse
import os
import re
import sys
import tempfile

# path: (kinds, reason)
ALLOWED = {
    # The clocks themselves.
    "src/host/clock.cpp": ({"raw", "clock"}, "the process clock: the time of day and steady time, or the tests' manual clock"),
    "src/host/clock.h": ({"clock"}, "declares the process clock"),
    "src/host/frameclock.cpp": ({"clock"}, "the frame clock: its origins, and the process clock while no step is set"),
    "src/framework/time/vqtime.cpp": ({"clock"}, "the framework's clock channels on the time of day, as the platform "
                                      "gives them"),
    "src/framework/time/vqtime.h": ({"clock"}, "declares the framework's clock channels"),
    "src/network/system/net_time.cpp": ({"clock"}, "the time of day while the frame clock's calendar is off"),
    # The frame timer paces frames against the machine's time; under a step its deltas are the step's.
    "src/app/frametimer.cpp": ({"clock"}, "paces each frame to its sixtieth (a wait in the machine's time); with a "
                               "step it reports the step's frames whatever it measured"),
    "src/program/appframe.cpp": ({"clock"}, "the I/O group's 8 ms rate without a step; with a step it runs once a frame"),
    # Waits for hardware inside one call or one frame: frames do not pass while they wait.
    "src/platform/am_eeprom.cpp": ({"clock"}, "the EEPROM's write acknowledge, polled within one call"),
    "src/platform/am_misc.cpp": ({"clock"}, "the platform's time value, which the JVS reply wait of one frame reads"),
    "src/platform/bc_driver.cpp": ({"clock"}, "the base board's acknowledges within one call, and its stopwatch slots "
                                   "and send times, device latencies"),
    "src/platform/internal/am_diag.h": ({"clock"}, "the diagnostics' bounded poll of a device within one call"),
    "src/framework/platform/vqplatform.cpp": ({"clock"}, "the platform's set-up wait for its devices at start-up"),
    "src/framework/app/vqapp.cpp": ({"clock"}, "the window's pointer grab, retried for a bounded time at start-up"),
    "src/devices/touchserial.cpp": ({"clock"}, "the touch panel's serial replies, which come in the machine's time"),
    # Stand-ins that answer as the hardware does, in the machine's time.
    "src/hostsim/sim_lbb.cpp": ({"clock"}, "the stand-in base board's acknowledge delay, within the driver's wait"),
    "src/hostsim/sim_i2c.cpp": ({"clock"}, "the stand-in EEPROM's busy time after a write, within the driver's poll"),
    "src/hostsim/sim_icreader.cpp": ({"raw", "clock"}, "the stand-in card reader's pty: waits for bytes on the line "
                                     "in real time, whatever the tests' clock"),
    # The lock-step itself: the barrier and the cabinet's side of it wait for other processes.
    "src/hostsim/master/framebarrier.cpp": ({"raw"}, "the store's frame barrier: its waits for the cabinets' frames"),
    "src/hostsim/storeframes.cpp": ({"raw"}, "the cabinet's side of the barrier: its wait for a go from the store"),
    # Processes that are never stepped.
    "src/hostsim/master/fakemaster.cpp": ({"clock"}, "the store master's stand-in (a process of its own, not stepped)"),
    "src/hostsim/master/fakerelay.cpp": ({"clock"}, "the store relay's stand-in keep-alive (not stepped)"),
    "src/hostsim/master/storeroad.cpp": ({"clock"}, "the store relay's fault delays (not stepped)"),
    "tools/fakemaster/wzfakemaster_main.cpp": ({"raw"}, "the store master's command: its records a second"),
    "src/fetcher/fetcher_command.cpp": ({"raw"}, "the delivery daemon (not stepped): a command's time limit"),
    "src/fetcher/fetcher_http.cpp": ({"raw"}, "the delivery daemon: an HTTP peer's time limit"),
    "src/fetcher/fetcher_ini.cpp": ({"clock"}, "the delivery daemon: the time of day of its schedule"),
    "src/fetcher/fetcher_main.cpp": ({"clock"}, "the delivery daemon: the server's time and its reports' stamps"),
    "src/fetcher/fetcher_update.cpp": ({"clock"}, "the delivery daemon: the server's time for an update's date"),
    "src/network/server/matchd/matchd.cpp": ({"clock"}, "the match daemon's own socket housekeeping (a write "
                                             "queue's progress, the accept log) and its table without a store's "
                                             "frames; with them the table counts the frame clock"),
    # Measurements of the machine and values that are not timers.
    "src/program/devharness.cpp": ({"raw"}, "the frame figures and the long-frame log: wall and CPU time a frame"),
    "src/render/layers/layerfigures.cpp": ({"raw"}, "WZ_LAYER_PHASES: wall and CPU time a draw layer"),
    "src/framework/adx/vqadx.cpp": ({"clock"}, "the sound library's time spent, a cost measure"),
    "src/graphics/app/startup.cpp": ({"clock"}, "the layer's start and frame-start times, kept for a query "
                                             "no timer reads"),
    "src/anim/draw/animmath.cpp": ({"clock"}, "the microseconds of the time of day, the animation library's call"),
    "src/program/myapp.cpp": ({"clock"}, "the random generators' seed when no seed is set"),
    "src/app/config/configmgr.cpp": ({"clock"}, "the cabinet's operating hours (the machine's time on, kept in the "
                                     "bookkeeping) and the backup writes' spacing without the frame clock"),
    "src/resource/sofdecmgr.cpp": ({"clock"}, "the time of day when the program set no calendar hook (tests)"),
    "src/network/client/net_transd_client.cpp": ({"clock"}, "a lock file's age against its modification time, "
                                                 "which is the file system's"),
    "src/system/masterlink.cpp": ({"clock"}, "the store link's silence limit without the frame clock"),
}

PATTERNS = {
    "raw": re.compile(r"\bclock_gettime\s*\(|\bgettimeofday\s*\(|(?<![\w.>:])time\s*\(\s*(nullptr|NULL|0|&)|"
                      r"\bstd::time\s*\(|chrono::\w+::now\b|\btimespec_get\s*\(|(?<![\w.>])clock\s*\(\s*\)"),
    "clock": re.compile(r"\bClock_(NowMicro|MonotonicMicro|Time|GetTimeOfDay)\b|\bVq(GetTimeMicro|TimeGet|AppTimeGet)\b"),
}
SKIP = re.compile(r"(_test\.cpp|_testing\.(h|cpp)|_bench\.cpp)$")
SKIP_DIRS = ("src/testing/",)


def strip_comments(text):
    """The text without // and /* */ comments or string literals (a comment may name a call)."""
    out = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    out = re.sub(r"/\*.*?\*/", " ", out, flags=re.S)
    return re.sub(r"//[^\n]*", "", out)


def readers(root):
    """{relative path: set of kinds read}"""
    found = {}
    for top in ("src", "tools"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                if SKIP.search(rel) or rel.startswith(SKIP_DIRS):
                    continue
                text = strip_comments(open(os.path.join(root, rel), encoding="utf-8", errors="replace").read())
                kinds = {k for k, p in PATTERNS.items() if p.search(text)}
                if kinds:
                    found[rel] = kinds
    return found


def check(found, allowed):
    faults = []
    for rel, kinds in sorted(found.items()):
        if rel not in allowed:
            faults.append(f"{rel} reads the machine's clock ({', '.join(sorted(kinds))}) and is not listed: a timer "
                          "reads the frame clock (host/frameclock.h); a place that must read the machine's is "
                          "listed in tools/clocks/check_clocks.py with its reason")
            continue
        extra = kinds - allowed[rel][0]
        if extra:
            faults.append(f"{rel} reads the machine's clock by {', '.join(sorted(extra))}, which its entry does not give")
    for rel in sorted(set(allowed) - set(found)):
        faults.append(f"{rel} is listed but no longer reads the machine's clock: its entry goes")
    return faults


def selftest():
    cases = {
        "src/a/listed.cpp": "int64_t t = Clock_MonotonicMicro();\n",
        "src/a/raw.cpp": "void f() { timespec t; clock_gettime(CLOCK_MONOTONIC, &t); }\n",
        "src/a/unlisted.cpp": "time_t t = time(nullptr);\n",
        "src/a/quiet.cpp": "// clock_gettime() is not called here; \"Clock_Time()\" neither\nint x = Clock_Timeout();\n"
                           "int64_t FrameClock_SteadyMicro(); void g() { lifetime(0); m.time(0); }\n",
        "src/a/a_test.cpp": "auto t = std::chrono::steady_clock::now();\n",
        "src/testing/kit.cpp": "gettimeofday(&tv, nullptr);\n",
        "tools/x/tool.cpp": "auto t = std::chrono::system_clock::now();\n",
    }
    allowed = {
        "src/a/listed.cpp": ({"clock"}, ""),
        "src/a/raw.cpp": ({"clock"}, ""),
        "src/a/gone.cpp": ({"clock"}, ""),
        "tools/x/tool.cpp": ({"raw"}, ""),
    }
    with tempfile.TemporaryDirectory() as root:
        for rel, text in cases.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            open(os.path.join(root, rel), "w").write(text)
        found = readers(root)
        faults = check(found, allowed)
    want = {
        "src/a/raw.cpp": "by raw",
        "src/a/unlisted.cpp": "is not listed",
        "src/a/gone.cpp": "no longer reads",
    }
    ok = set(found) == {"src/a/listed.cpp", "src/a/raw.cpp", "src/a/unlisted.cpp", "tools/x/tool.cpp"}
    for rel, words in want.items():
        if not any(f.startswith(rel) and words in f for f in faults):
            print(f"selftest: no fault for {rel} ({words}); faults: {faults}")
            ok = False
    if len(faults) != len(want):
        print(f"selftest: faults beyond the three: {faults}")
        ok = False
    if not ok:
        print(f"selftest: readers found {sorted(found)}")
        return 1
    print("selftest: an unlisted reader, a raw call beyond its entry and a stale entry are refused; tests, test "
          "support and comments are not looked at")
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["check", "selftest"])
    ap.add_argument("--root")
    a = ap.parse_args()
    if a.mode == "selftest":
        return selftest()
    faults = check(readers(a.root), ALLOWED)
    for f in faults:
        print(f)
    if not faults:
        print("only the listed places read the machine's clock, each for its reason")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
