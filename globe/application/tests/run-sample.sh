#!/usr/bin/env bash
# The globe program as a user starts it, on a desktop of its own: the sample globe
# resources, the globe-server stand-in over TLS on the loopback address, a fresh home.
#   run-sample.sh PROGRAM SAMPLEGEN GLOBESERVER CERT KEY DESKTOP_SH OUT
# Checks that the stand-in serves the sample product's places (a search finds a town), that
# the program asks the stand-in for its version, that the first close request
# opens the end question and keeps the window, and that the second one ends the program
# with status 0 and leaves the settings written in the per-user settings folder.
set -u
. "$(dirname "$0")/globe-desktop.sh" "globe run" "curl" "$@"

globe_desktop_start
curl -s --cacert "$CERT" "https://$ADDRESS/cgi-bin/segloader11tc?find=Istanbul" | grep -a -q Istanbul \
    || fail "the stand-in's search finds no town of the sample product"
globe_start
sleep 3 # past the splash
shot running

xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
sleep 2
atlas_running || fail "the first close request ended the program instead of asking"
grep -q "^Altitude" "$SETTINGS/settings3.txt" 2>/dev/null && fail "the settings were written before the end"
shot asking
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
for i in $(seq 200); do atlas_running || break; sleep 0.1; done
atlas_running && fail "the second close request did not end the program"
wait "$APP_PID"
status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -s "$SETTINGS/settings3.txt" ] || fail "no settings3.txt in the per-user settings folder"
grep -q "^Altitude" "$SETTINGS/settings3.txt" || fail "settings3.txt was not written at the end (no Altitude)"
log "globe run: version asked, end question, settings written"
# A passing run leaves no screenshots behind, unless DESKTOP_KEEP_SHOTS is set.
[ -n "${DESKTOP_KEEP_SHOTS:-}" ] || rm -rf "$OUT/shots"
