#!/bin/sh
# Runs a test program under Wine with its output going through a file.
# Wine's desktop and services are started by whichever program needs them
# first and inherit its output; one that outlives the program would hold
# CTest's pipe open to the end of the run, so that the test seemed to run
# that long and kept its slot.
out=$(mktemp) || exit 1
"$@" >"$out" 2>&1
status=$?
cat "$out"
rm -f "$out"
exit $status
