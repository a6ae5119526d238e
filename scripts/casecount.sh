#!/usr/bin/env bash
# casecount.sh LOG -- the GoogleTest cases a CTest run ran, from its log: how many passed, failed
# and were skipped, each failing case by name, and each case that started but never ended (its
# process crashed or was stopped). CTest itself counts its entries (a suite each).
set -u
log=${1:-Testing/Temporary/LastTest.log}
[ -f "$log" ] || exit 0
# A case's result line; a test's own output may stand before it on the same line.
cases() { grep -a -oE "\[ *$1 *\] [^ ]+(, where .*)? \([0-9]+ ms\)" "$log" | sed -E 's/^\[[^]]*\] ([^ ,]+).*/\1/'; }
started() { grep -a -oE "\[ RUN      \] [^ ]+" "$log" | sed -E 's/^\[[^]]*\] //'; }
passed=$(cases OK | wc -l)
failed=$(cases FAILED | sort -u)
skipped=$(cases SKIPPED | wc -l)
unfinished=$(comm -23 <(started | sort -u) <( (cases OK; cases FAILED; cases SKIPPED) | sort -u))
count() { [ -z "$1" ] && echo 0 || echo "$1" | wc -l; }
echo "GoogleTest cases: $passed passed, $(count "$failed") failed, $skipped skipped, $(count "$unfinished") unfinished"
[ -z "$failed" ] || { echo "Failing cases:"; echo "$failed" | sed 's/^/  /'; }
[ -z "$unfinished" ] || { echo "Cases that never ended (crash, abort or time-out):"; echo "$unfinished" | sed 's/^/  /'; }
exit 0
