#!/usr/bin/env bash
# casecount.sh CASELOG -- the GoogleTest cases a CTest run ran, from the case log its test programs
# wrote (WZ_CASE_LOG, src/testing/caselog.cpp: "RUN", "OK", "FAILED" or "SKIPPED" and the case, a
# line each): each failing case by name, each case that started but never ended (its process
# crashed or was stopped, counted as failed), each case that failed once and passed when run
# again, and last the line "Cases: N passed, N failed, N
# skipped". CTest itself counts its entries (a suite each).
set -u
log=${1:?usage: casecount.sh CASELOG}
[ -f "$log" ] || : >"$log"
cases() { sed -n "s/^$1 //p" "$log" | sort -u; }
count() { [ -z "$1" ] && echo 0 || echo "$1" | wc -l; }
passed=$(cases OK)
# A case that failed and then passed when CTest ran its entry again (scripts/test.sh) is named
# apart: it passed, and it is a fault to find all the same.
failed=$(comm -23 <(cases FAILED) <(cases OK))
again=$(comm -12 <(cases FAILED) <(cases OK))
skipped=$(cases SKIPPED)
unfinished=$(comm -23 <(cases RUN) <(printf '%s\n' "$passed" "$failed" "$skipped" | sed '/^$/d' | sort -u))
[ -z "$failed" ] || { echo "Failing cases:"; echo "$failed" | sed 's/^/  /'; }
[ -z "$again" ] || { echo "Cases that failed once and passed when run again:"; echo "$again" | sed 's/^/  /'; }
[ -z "$unfinished" ] || { echo "Cases that never ended (crash, abort or time-out):"; echo "$unfinished" | sed 's/^/  /'; }
echo "Cases: $(count "$passed") passed, $(($(count "$failed") + $(count "$unfinished"))) failed, $(count "$skipped") skipped"
exit 0
