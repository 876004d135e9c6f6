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
. "$(dirname "$0")/globe-desktop.sh" "globe overlay" "xwininfo compare convert curl" "$@"

globe_desktop_start
# The help pages the help button opens are on the stand-in, in both languages.
for page in hilfe hilfe3-en; do
    curl -sf --cacert "$CERT" "https://$ADDRESS/hrz4/$page" | grep -q "<h1>" || fail "no help page at /hrz4/$page"
done
globe_start
sleep 4 # past the splash, the tiles of the first view loaded
# Where the window's inside lies on the screen (the frame's title bar above it).
read -r WX WY WW WH < <(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}')
log "window inside at $WX,$WY, $WW x $WH"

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
wait_panel_settled "$PANEL"
shot before-zoom
far=$(globe_width before-zoom)
log "globe across the middle row before the zoom: $far px"

# The knob stands at the far end of its track at the start (the whole globe); dragged up
# by 60 px it brings the camera down.
KNOB_Y=490
xdotool mousemove --window "$WIN" $KNOB_X $KNOB_Y sleep 0.3 mousedown 1 sleep 0.2
for step in 1 2 3; do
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

# The school search without a configured site: nothing opens, the globe and its own windows
# stay in front as they were (the main menu floats over the globe).
front=$(topmost)
shown=$(windows | wc -l)
click_in "$WIN" 306 31
sleep 2
atlas_running || fail "the school-search button ended the program"
[ "$(topmost)" -eq "$front" ] || fail "another window came in front after the school-search button"
[ "$(windows | wc -l)" -eq "$shown" ] || fail "the school-search button opened a window"
grep -q "school search" "$OUT/home/.cache/Velmora Ravave Online 4/log/VelmoraRavaveOnline_debug_error.txt" \
    || fail "no error-log line for the missing school site"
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
