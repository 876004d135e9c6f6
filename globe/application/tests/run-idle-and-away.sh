#!/usr/bin/env bash
# The globe program left alone, then started without its server, on a desktop of its own.
#   run-idle-and-away.sh PROGRAM SAMPLEGEN GLOBESERVER CERT KEY DESKTOP_SH OUT
# With the stand-in (which knows no towns, so every town segment is answered empty) an idle
# minute after the start view has settled sends no more than a handful of town requests.
# Then the stand-in is stopped and the program started again: the view says that the globe
# server cannot be reached, a line that goes after its time.
set -u
. "$(dirname "$0")/globe-desktop.sh" "globe idle and away" "compare convert" "$@"

town_requests() { grep -c "segloader11tc?orte=1" "$OUT/requests.log"; }
all_requests() { grep -c "^GET\|^POST" "$OUT/requests.log"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }

globe_desktop_start
globe_start
sleep 20 # past the splash; the start view's segments asked for and answered
towns=$(town_requests)
requests=$(all_requests)
ticks=$(cpu_ticks)
sleep 60
idle_towns=$(( $(town_requests) - towns ))
idle_requests=$(( $(all_requests) - requests ))
idle_cpu=$(( $(cpu_ticks) - ticks ))
log "idle minute: $idle_towns town requests ($towns before), $idle_requests requests in all, $idle_cpu CPU ticks of $(getconf CLK_TCK) a second"
[ "$idle_towns" -le 5 ] || fail "an idle minute sent $idle_towns town requests"

# The end as a user ends it, then the server goes away.
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
sleep 2
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
for i in $(seq 200); do atlas_running || break; sleep 0.1; done
atlas_running && fail "the program did not end"
wait "$APP_PID"
APP_PID=""
kill "$SERVER_PID"
wait "$SERVER_PID" 2>/dev/null
SERVER_PID=""

globe_start away
sleep 8 # past the splash; the version request has failed
shot away
# The message stands for 1,500 ticks of 50 a second; the view is otherwise still.
sleep 40
shot later
read -r x y width height <<<"$(geometry_of "$WIN")"
# The message line lies in the window's top-left quarter, below the top bar.
region="900x100+$x+$((y + 90))"
compare -fuzz 10% "$(shot_path away)" "$(shot_path later)" -compose src -highlight-color white \
    -lowlight-color black "$OUT/shots/message.png" 2>/dev/null
line=$(convert "$OUT/shots/message.png" -crop "$region" +repage -trim -format '%w' info: 2>/dev/null)
log "the message line that went after its time is ${line:-0} px wide"
# The line "Server:HOST Tiles:HOST" of a reachable server is about 330 px wide; the one that
# says the server cannot be reached (with the address) over 500.
[ "${line:-0}" -ge 500 ] || fail "no line saying that the globe server cannot be reached (changed width ${line:-0})"
log "globe idle and away: a quiet idle minute, the unreachable server named"
[ -n "${DESKTOP_KEEP_SHOTS:-}" ] || rm -rf "$OUT/shots"
