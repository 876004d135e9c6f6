#!/usr/bin/env bash
# The globe program left alone, then started without its server, on a desktop of its own.
#   run-idle-and-away.sh PROGRAM SAMPLEGEN GLOBESERVER CERT KEY DESKTOP_SH OUT
# With the stand-in (serving the sample product's towns and maps) an idle minute after the
# start view has settled sends no more than a handful of requests. Then the
# stand-in is stopped under the idle program, whose own look at its server says within half a
# minute that it cannot be reached; and the program started again without it says so too, a
# line that goes after its time.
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
# The program's own looks whether its server is still there count in the same bound.
[ "$idle_requests" -le 5 ] || fail "an idle minute sent $idle_requests requests"

# The width of the line that differs between two shots, in the window's top-left part below
# the top bar, where the messages are drawn; the view is otherwise still.
message_width()
{
    read -r x y width height <<<"$(geometry_of "$WIN")"
    compare -fuzz 10% "$(shot_path "$1")" "$(shot_path "$2")" -compose src -highlight-color white \
        -lowlight-color black "$OUT/shots/$3.png" 2>/dev/null
    convert "$OUT/shots/$3.png" -crop "900x100+$x+$((y + 90))" +repage -trim -format '%w' info: 2>/dev/null
}
# The line "Server:HOST Tiles:HOST" of a reachable server is about 330 px wide; the one that
# says the server cannot be reached (with the address) over 500.

# The server goes away under the idle program: its next look, within half a minute, finds it
# gone. The message stands for 30 s too, so the screen is looked at every few seconds.
shot present
kill "$SERVER_PID"
wait "$SERVER_PID" 2>/dev/null
SERVER_PID=""
line=0
for second in $(seq 3 3 45); do
    sleep 3
    shot gone
    line=$(message_width present gone gone-message)
    [ "${line:-0}" -ge 500 ] && break
done
log "the line that came when the stand-in stopped is ${line:-0} px wide, seen ${second} s after"
[ "${line:-0}" -ge 500 ] || fail "stopping the stand-in brought no line saying that the globe server cannot be reached (changed width ${line:-0})"

# The end as a user ends it; the next start finds no server.
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
sleep 2
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
for i in $(seq 200); do atlas_running || break; sleep 0.1; done
atlas_running && fail "the program did not end"
wait "$APP_PID"
APP_PID=""

globe_start away
sleep 8 # past the splash; the version request has failed
shot away
# The message stands for 1,500 ticks of 50 a second.
sleep 40
shot later
line=$(message_width away later message)
log "the message line that went after its time is ${line:-0} px wide"
[ "${line:-0}" -ge 500 ] || fail "no line saying that the globe server cannot be reached (changed width ${line:-0})"
log "globe idle and away: a quiet idle minute, the server named unreachable when it stopped and at a start without it"
[ -n "${DESKTOP_KEEP_SHOTS:-}" ] || rm -rf "$OUT/shots"
