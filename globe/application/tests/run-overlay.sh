#!/usr/bin/env bash
# The in-view controls of the globe program as a user drives them with the mouse, on a
# desktop of its own with the sample globe resources and the globe-server stand-in over TLS.
#   run-overlay.sh PROGRAM SAMPLEGEN GLOBESERVER CERT KEY DESKTOP_SH OUT
# After the splash: dragging the zoom slider's knob up brings the globe closer (it grows on
# the screen) and changes the height text in the panel; dragging the turning ring turns the
# globe (its area changes, the panel's buttons and texts do not); the school-search button
# without a configured site opens nothing and leaves the window in front; the stand-in
# serves the help pages the help button names.
set -u
[ $# -eq 7 ] || { sed -n 2,9p "$0"; exit 2; }
PROGRAM=$1
SAMPLEGEN=$2
SERVER=$3
CERT=$4
KEY=$5
OUT=$7
for tool in Xvfb openbox xdotool xprop import compare convert curl; do
    command -v $tool >/dev/null || { echo "globe overlay: $tool is missing (scripts/bootstrap installs it)" >&2; exit 1; }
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

# The help pages the help button opens are on the stand-in, in both languages.
for page in hilfe hilfe3-en; do
    curl -sf --cacert "$CERT" "https://$address/hrz4/$page" | grep -q "<h1>" || fail "no help page at /hrz4/$page"
done

settings="$OUT/home/.Velmora Ravave Online 4/settings"
mkdir -p "$settings"
{
    grep -v -E '^(GLOBESERVER|MAPXMLSERVER|SATSERVER|CAFILE|SCHOOLSEARCHHOST)\b' "$SAMPLE/daten/config3.txt"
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
sleep 4 # past the splash, the tiles of the first view loaded
read -r WX WY WW WH < <(geometry_of "$WIN")
log "window at $WX,$WY, $WW x $WH"

# The controls stand at the window's right edge: the turning ring (100 px) 20 px from the
# edge and 80 px down, the zoom slider's knob (20 px) 70 px from the edge on a track from
# 320 px down, 160 px long. The panel with its buttons and texts is the strip along the top;
# the navigation globe overlaps its right end.
RING_X=$((WW - 70))
RING_Y=130
KNOB_X=$((WW - 80))
PANEL="$((WW - 340))x56+$((WX + 4))+$((WY + 3))"
GLOBE="$((WW - 400))x$((WH - 200))+$((WX + 100))+$((WY + 120))"

# The part of the window's middle row that is not dark space: the globe's width there.
globe_width()
{
    convert "$(shot_path "$1")" -crop "$((WW - 200))x1+$((WX + 50))+$((WY + WH / 2))" -colorspace gray \
        -threshold 12% -format "%[fx:int(mean*w+0.5)]" info:
}

settle() { sleep 1.5; }

xdotool mousemove --window "$WIN" $((WW / 2)) $((WH / 2))
settle
shot before-zoom
far=$(globe_width before-zoom)
log "globe across the middle row before the zoom: $far px"

# The knob stands at the far end of its track at the start (the whole globe); dragged up
# by 120 px it brings the camera down.
KNOB_Y=490
xdotool mousemove --window "$WIN" $KNOB_X $KNOB_Y sleep 0.3 mousedown 1 sleep 0.2
for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WIN" $KNOB_X $((KNOB_Y - step * 20)) sleep 0.1
done
xdotool mouseup 1
xdotool mousemove --window "$WIN" $((WW / 2)) $((WH - 40))
settle
shot after-zoom
near=$(globe_width after-zoom)
log "globe across the middle row after the zoom: $near px"
[ "$near" -gt $((far + 40)) ] || fail "the zoom slider did not bring the globe closer ($far -> $near px)"
[ "$(pixels_differing before-zoom after-zoom "$PANEL")" -gt 20 ] || fail "the height text did not follow the zoom"

# The ring taken right of its centre and carried round to below right: a turn of 45 degrees.
shot before-turn
xdotool mousemove --window "$WIN" $((RING_X + 38)) $RING_Y sleep 0.3 mousedown 1 sleep 0.2
for step in 1 2 3 4 5; do
    xdotool mousemove --window "$WIN" $((RING_X + 38 - step * 2)) $((RING_Y + step * 6)) sleep 0.1
done
xdotool mousemove --window "$WIN" $((RING_X + 27)) $((RING_Y + 27)) sleep 0.1 mouseup 1
xdotool mousemove --window "$WIN" $((WW / 2)) $((WH - 40))
settle
shot after-turn
turned=$(pixels_differing before-turn after-turn "$GLOBE")
panel=$(pixels_differing before-turn after-turn "$PANEL")
log "the turn changed $turned pixels of the globe's area and $panel of the panel's"
[ "$turned" -gt 2000 ] || fail "the turning ring did not turn the globe ($turned pixels changed)"
[ "$panel" -lt 20 ] || fail "the turn changed the panel's buttons or texts ($panel pixels)"

# The school search without a configured site: nothing opens, the globe stays in front.
click_in "$WIN" 352 31
sleep 2
atlas_running || fail "the school-search button ended the program"
[ "$(topmost)" -eq "$WIN" ] || fail "another window came in front of the globe after the school-search button"
shot after-school-search

xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
sleep 1
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
for i in $(seq 200); do atlas_running || break; sleep 0.1; done
atlas_running && fail "the program did not end"
wait "$APP_PID"
APP_PID=""
log "globe overlay: zoom slider, turning ring and school search as a user drives them"
[ -n "${DESKTOP_KEEP_SHOTS:-}" ] || rm -rf "$OUT/shots"
