#!/usr/bin/env bash
# The globe handled with the mouse, the wheel and the keyboard as a user does it, on a
# desktop of its own with the sample globe resources and the globe-server stand-in over TLS.
#   run-input.sh PROGRAM SAMPLEGEN GLOBESERVER CERT KEY DESKTOP_SH OUT
# After the splash: a drag to the right across the globe turns it so that its land follows
# the pointer, and leaves the panel's buttons as they were; two wheel steps away from the
# user bring the globe closer (it grows on the screen, the height text changes, the
# distance stored at the end is a quarter octave smaller); F3 puts the view centre on the
# clipboard; Escape in the end question keeps the window and goes back to the view.
set -u
. "$(dirname "$0")/globe-desktop.sh" "globe input" "xwininfo xclip compare convert" "$@"

globe_desktop_start
globe_start
sleep 4 # past the splash, the first view drawn
read -r WX WY WW WH < <(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}')
log "window inside at $WX,$WY, $WW x $WH"

# The main menu opens centred over the globe; it is moved to the lower left corner, off the
# globe, so that the drag runs over the globe's northern half alone. The panel's buttons and search box are the left part of the strip
# along the top (the position and height texts follow them).
ROW=$((WH / 2 - 200))
FROM_X=$((WW / 2 - 260))
BUTTONS="660x56+$((WX + 4))+$((WY + 3))"
TEXTS="150x56+$((WX + 680))+$((WY + 3))"
settle() { sleep 1.5; }
park() { xdotool mousemove --window "$WIN" $((WW - 40)) $((WH - 120)); }

# The part of a row of the window that is not dark space.
lit_width()
{
    convert "$(shot_path "$1")" -crop "$((WW - 200))x1+$((WX + 50))+$((WY + $2))" -colorspace gray \
        -threshold 12% -format "%[fx:int(mean*w+0.5)]" info:
}

menu=""
for i in $(seq 50); do
    # The menu draws its own title; to the window system it is the one tall "Dialog".
    menu=$(windows | awk '$6 == "Dialog" && $5 > 300 {print $1; exit}')
    [ -n "$menu" ] && break
    sleep 0.2
done
[ -n "$menu" ] || { windows >&2; fail "the main menu did not open with the globe"; }
xdotool windowmove "$menu" $((WX + 10)) $((WY + WH / 2 + 20))
park
wait_panel_settled "$BUTTONS"
shot before-drag
xdotool mousemove --window "$WIN" $FROM_X $ROW sleep 0.3 mousedown 1 sleep 0.2
for step in 1 2 3 4; do
    xdotool mousemove --window "$WIN" $((FROM_X + step * 40)) $ROW sleep 0.15
done
xdotool mouseup 1 sleep 0.2
park
settle
shot after-drag

# Where the patch of land under the start of the drag went: searched along its row.
PATCH_W=60
PATCH_H=40
convert "$(shot_path before-drag)" -crop "${PATCH_W}x${PATCH_H}+$((WX + FROM_X - PATCH_W / 2))+$((WY + ROW - PATCH_H / 2))" \
    +repage "$OUT/patch.png"
SEARCH_X=$((FROM_X - 120))
convert "$(shot_path after-drag)" -crop "420x$((PATCH_H + 40))+$((WX + SEARCH_X))+$((WY + ROW - PATCH_H / 2 - 20))" \
    +repage "$OUT/band.png"
found=$(compare -metric RMSE -subimage-search "$OUT/band.png" "$OUT/patch.png" null: 2>&1 | sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1 \2/p')
[ -n "$found" ] || fail "the land of the drag's start was not found again"
read -r fx fy <<<"$found"
shift_x=$((SEARCH_X + fx + PATCH_W / 2 - FROM_X))
shift_y=$((fy + PATCH_H / 2 - 20 - PATCH_H / 2))
log "the land under the drag's start moved by $shift_x,$shift_y pixels (the pointer by 160,0)"
[ "$shift_x" -gt 60 ] || fail "the globe did not turn with the drag to the right (land moved $shift_x px)"
[ "$shift_y" -ge -20 ] && [ "$shift_y" -le 20 ] || fail "a drag to the right moved the land by $shift_y px up or down"
buttons=$(pixels_differing before-drag after-drag "$BUTTONS")
[ "$buttons" -lt 20 ] || fail "the drag changed the panel's buttons ($buttons pixels)"

# Two wheel steps away from the user.
far=$(lit_width after-drag $ROW)
xdotool mousemove --window "$WIN" $FROM_X $ROW sleep 0.3 click 4 sleep 0.4 click 4 sleep 0.2
park
settle
shot after-wheel
near=$(lit_width after-wheel $ROW)
log "the globe's row of the drag: $far px before the wheel, $near px after it"
[ "$near" -gt $((far + 20)) ] || fail "two wheel steps did not bring the globe closer ($far -> $near px)"
[ "$(pixels_differing after-drag after-wheel "$TEXTS")" -gt 20 ] || fail "the height text did not follow the wheel"

# F3: the view centre on the clipboard.
xdotool windowactivate --sync "$WIN" key --clearmodifiers F3
sleep 0.5
centre=$(xclip -o -selection clipboard 2>/dev/null)
log "F3 put \"$centre\" on the clipboard"
echo "$centre" | grep -Eq '^-?[0-9.]+ -?[0-9.]+$' || fail "F3 put no position on the clipboard (\"$centre\")"

# The end question: Escape keeps the window, the second close request ends the program.
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
sleep 1.5
atlas_running || fail "the first close request ended the program instead of asking"
shot asking
xdotool windowactivate --sync "$WIN" key --clearmodifiers Escape
sleep 1.5
atlas_running || fail "Escape in the end question ended the program"
windows | grep -q . || fail "Escape in the end question took the window away"
shot stayed
[ "$(pixels_differing asking stayed "$BUTTONS")" -gt 20 ] || fail "Escape left the end question up"
# Back in the view, a close request asks again; the second one ends the program.
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
sleep 1.5
atlas_running || fail "the close request after Escape ended the program instead of asking"
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
for i in $(seq 200); do atlas_running || break; sleep 0.1; done
atlas_running && fail "the program did not end"
wait "$APP_PID"
APP_PID=""

# The view the program kept: the clipboard named its centre, the wheel its distance.
read -r turn_long turn_lati altitude < <(awk -F'\t' '$1 == "Longitude" {lo = $3} $1 == "Latitude" {la = $3}
    $1 == "Altitude" {al = $3} END {print lo, la, al}' "$SETTINGS/settings3.txt")
log "settings: Longitude $turn_long, Latitude $turn_lati, Altitude $altitude"
awk -v c="$centre" -v lo="$turn_long" -v la="$turn_lati" 'BEGIN {
    split(c, p, " "); lat = -la; lon = -(lo + 90); while (lon > 180) lon -= 360; while (lon < -180) lon += 360
    d1 = p[1] - lat; d2 = p[2] - lon; exit !(d1 < 0.001 && d1 > -0.001 && d2 < 0.001 && d2 > -0.001) }' \
    || fail "the clipboard's \"$centre\" is not the view centre of the stored view"
awk -v a="$altitude" 'BEGIN { exit !(a > 10760 && a < 10767) }' \
    || fail "the distance after two wheel steps is $altitude km, not 12800 / 2^(1/4)"
log "globe input: drag, wheel, F3 and the end question as a user does them"
[ -n "${DESKTOP_KEEP_SHOTS:-}" ] || rm -rf "$OUT/shots"
