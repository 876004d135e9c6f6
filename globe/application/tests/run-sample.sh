#!/usr/bin/env bash
# The globe program as a user starts it, on a desktop of its own: the sample globe
# resources, the globe-server stand-in over TLS on the loopback address, a fresh home.
#   run-sample.sh PROGRAM SAMPLEGEN GLOBESERVER CERT KEY DESKTOP_SH OUT
# Checks that the program asks the stand-in for its version, that the first close request
# opens the end question and keeps the window, and that the second one ends the program
# with status 0 and leaves the settings written in the per-user settings folder.
set -u
[ $# -eq 7 ] || { sed -n 2,7p "$0"; exit 2; }
PROGRAM=$1
SAMPLEGEN=$2
SERVER=$3
CERT=$4
KEY=$5
OUT=$7
for tool in Xvfb openbox xdotool xprop import; do
    command -v $tool >/dev/null || { echo "globe run: $tool is missing (scripts/bootstrap installs it)" >&2; exit 1; }
done
SAMPLE="$OUT/resources"
. "$6"

SERVER_PID=""
stop_everything() { [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null; stop_all; }

desktop_start
trap stop_everything EXIT
"$SAMPLEGEN" --globe "$SAMPLE" --small >"$OUT/samplegen.log" 2>&1 || fail "samplegen --globe did not write the resources"
mkdir -p "$OUT/server-root"
"$SERVER" --root "$OUT/server-root" --tls "$CERT" "$KEY" >"$OUT/requests.log" 2>"$OUT/server.log" &
SERVER_PID=$!
for i in $(seq 300); do [ -s "$OUT/requests.log" ] && break; sleep 0.1; done
address=$(head -n 1 "$OUT/requests.log")
[ -n "$address" ] || fail "the globe-server stand-in did not start"

settings="$OUT/home/.Velmora Ravave Online 4/settings"
mkdir -p "$settings"
{
    grep -v -E '^(GLOBESERVER|MAPXMLSERVER|SATSERVER|CAFILE)\b' "$SAMPLE/daten/config3.txt"
    printf '%s\t%s\t%s\n' GLOBESERVER STR "$address" MAPXMLSERVER STR "$address" SATSERVER STR "$address" \
        CAFILE STR "$CERT"
} >"$settings/config3.txt"

chmod 700 "$OUT/temp"
HOME="$OUT/home" XDG_RUNTIME_DIR="$OUT/temp" VELMORA_GLOBE_RESOURCES="$SAMPLE" QT_QPA_PLATFORM=xcb \
    "$PROGRAM" >"$OUT/program.log" 2>&1 &
APP_PID=$!
wait_window "Velmora Ravave" 60
for i in $(seq 300); do grep -q "GET /cgi-bin/version41.pl" "$OUT/requests.log" && break; sleep 0.1; done
grep -q "GET /cgi-bin/version41.pl" "$OUT/requests.log" || fail "the program did not ask the stand-in for its version"
sleep 3 # past the splash
shot running

xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
sleep 2
atlas_running || fail "the first close request ended the program instead of asking"
grep -q "^Altitude" "$settings/settings3.txt" 2>/dev/null && fail "the settings were written before the end"
shot asking
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
for i in $(seq 200); do atlas_running || break; sleep 0.1; done
atlas_running && fail "the second close request did not end the program"
wait "$APP_PID"
status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -s "$settings/settings3.txt" ] || fail "no settings3.txt in the per-user settings folder"
grep -q "^Altitude" "$settings/settings3.txt" || fail "settings3.txt was not written at the end (no Altitude)"
log "globe run: version asked, end question, settings written"
# A passing run leaves no screenshots behind, unless DESKTOP_KEEP_SHOTS is set.
[ -n "${DESKTOP_KEEP_SHOTS:-}" ] || rm -rf "$OUT/shots"
