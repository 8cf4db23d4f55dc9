#!/usr/bin/env bash
# powermix started where there is no display: one line that says so on stderr, nothing on
# stdout, exit code 1 (not Qt's abort). An empty variable counts as not set.
set -euo pipefail
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for display in unset empty; do
    status=0
    if [ $display = unset ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err" ||
            status=$?
    else
        env DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= "$program" >"$work/out" 2>"$work/err" ||
            status=$?
    fi
    [ "$status" -eq 1 ] || { echo "FAIL ($display): exit code $status, not 1"; cat "$work/err"; exit 1; }
    [ ! -s "$work/out" ] || { echo "FAIL ($display): something on stdout"; exit 1; }
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q '^powermix: no display' "$work/err" ||
        { echo "FAIL ($display): not one line that says so:"; cat "$work/err"; exit 1; }
done
echo "ok"
