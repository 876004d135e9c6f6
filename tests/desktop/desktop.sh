# Helpers of the desktop tests: a private X display with the openbox window manager, the
# atlas program on a fresh home, xdotool for the user's hands and `import -window root` for
# the user's eyes (xwd shows some Xvfb windows black although they are painted).
#
# Expects ATLAS (the program), SAMPLE (a written sample product) and OUT (this test's
# folder). Every screenshot goes to $OUT/shots; a failing step keeps them there.

SCREEN_W=1600
SCREEN_H=1000
XVFB_PID=""
WM_PID=""
APP_PID=""

log() { echo "desktop: $*"; }

fail()
{
    echo "desktop: FAILED: $*" >&2
    shot failure
    [ -n "$APP_PID" ] && { echo "--- program log (last lines):" >&2; tail -20 "$OUT/program.log" >&2; }
    echo "desktop: screenshots kept in $OUT/shots" >&2
    exit 1
}

stop_all()
{
    local pid
    for pid in "$APP_PID" "$WM_PID" "$XVFB_PID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
}

# A fresh home and a display of its own: tests run side by side, so Xvfb picks a free
# display number itself and writes it to a file.
desktop_start()
{
    rm -rf "$OUT"
    mkdir -p "$OUT/home" "$OUT/documents" "$OUT/shared" "$OUT/temp" "$OUT/shots"
    ln -s "$SAMPLE" "$OUT/shared/VelmoraAtlas"
    trap stop_all EXIT
    Xvfb -displayfd 7 -screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp 7>"$OUT/display" 2>"$OUT/xvfb.log" &
    XVFB_PID=$!
    local i
    for i in $(seq 300); do [ -s "$OUT/display" ] && break; sleep 0.1; done
    [ -s "$OUT/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -1 "$OUT/display")"
    wm_start
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts openbox and waits up to a minute, counted in seconds (xprop itself is slow on a
# crowded machine), until it has taken the screen. An openbox that ended before that is
# started once more; a failure shows both logs, since nothing else tells why.
wm_start()
{
    local tries=0 end=$((SECONDS + 60))
    while :; do
        if [ -z "$WM_PID" ] || ! kill -0 "$WM_PID" 2>/dev/null; then
            [ $tries -ge 2 ] && break
            [ $tries -gt 0 ] && log "openbox ended before it took the screen, starting it again"
            tries=$((tries + 1))
            HOME="$OUT/home" openbox >>"$OUT/openbox.log" 2>&1 &
            WM_PID=$!
        fi
        wm_ready && return 0
        [ "$SECONDS" -lt "$end" ] || break
        sleep 0.1
    done
    wm_ready && return 0
    kill -0 "$XVFB_PID" 2>/dev/null || echo "desktop: Xvfb has ended" >&2
    echo "--- openbox log:" >&2; tail -20 "$OUT/openbox.log" >&2
    echo "--- Xvfb log:" >&2; tail -20 "$OUT/xvfb.log" >&2
    fail "openbox did not start"
}

# Starts the atlas on the fresh home, in German unless ATLAS_LOCALE names another locale;
# the log goes on across restarts.
atlas_start()
{
    HOME="$OUT/home" VELMORA_DOCUMENTS_DIR="$OUT/documents" VELMORA_SHARED_DIR="$OUT/shared" \
        VELMORA_TEMP_DIR="$OUT/temp" XDG_RUNTIME_DIR="$OUT/temp" QT_QPA_PLATFORM=xcb LC_ALL=${ATLAS_LOCALE:-de_DE.UTF-8} \
        "$ATLAS" -loglevel info >>"$OUT/program.log" 2>&1 &
    APP_PID=$!
}

atlas_running() { kill -0 "$APP_PID" 2>/dev/null; }

# Waits until the program has ended by itself (up to $1 seconds).
atlas_wait_end()
{
    local i
    for i in $(seq $(($1 * 10))); do atlas_running || { wait "$APP_PID" 2>/dev/null; APP_PID=""; return 0; }; sleep 0.1; done
    return 1
}

# A screenshot $OUT/shots/NAME.png.
shot() { import -window root "$OUT/shots/$1.png" 2>/dev/null; }
shot_path() { echo "$OUT/shots/$1.png"; }

# The visible windows of the program: "id x y width height name", one a line.
windows()
{
    local w geometry
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
        eval "$geometry"
        echo "$w $X $Y $WIDTH $HEIGHT $(xdotool getwindowname "$w" 2>/dev/null)"
    done
}

# Waits up to $2 seconds for a visible window of the program whose line of `windows`
# matches the extended regular expression $1; its id goes to WIN.
WIN=""
wait_window()
{
    look_for_window "$1" "$2" && return 0
    windows >&2
    fail "no window like '$1' after $2 s"
}

# As wait_window, but returns 1 when no such window came instead of failing.
look_for_window()
{
    local line end=$((SECONDS + $2))
    WIN=""
    # Counted in seconds, not tries: listing many windows takes a while of its own.
    while [ "$SECONDS" -lt "$end" ]; do
        atlas_running || fail "the program ended while waiting for a window like '$1'"
        line=$(windows | grep -E -- "$1" | head -1)
        [ -n "$line" ] && { WIN="${line%% *}"; return 0; }
        sleep 0.2
    done
    return 1
}

# Geometry of a window as "x y width height".
geometry_of()
{
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# The window the window manager stacks highest (as a decimal id).
topmost()
{
    local last
    last=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | tail -1 | tr -d ' ')
    printf '%d\n' "$last"
}

# A click at a point inside a window, in the window's own coordinates.
click_in() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 click ${4:-1}; }
double_click_in() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 click --repeat 2 --delay 120 1; }

# Double-clicks window $1 at $2,$3 and waits up to $5 seconds for a window like $4 (its id
# goes to WIN). On a crowded machine the display server can stamp the two clicks further
# apart than the double-click time, and the program rightly sees two single clicks: when
# nothing came after 10 s and the clicked window is still shown, the double click is made
# once more. A double click the program ignores still fails.
double_click_for_window()
{
    local clicked=$1
    double_click_in "$clicked" "$2" "$3"
    look_for_window "$4" 10 && return 0
    if windows | grep -q "^$clicked "; then
        echo "desktop: nothing like '$4' 10 s after the double click; it is made once more" >&2
        double_click_in "$clicked" "$2" "$3"
    fi
    wait_window "$4" "$5"
}

# Number of pixels that differ (beyond a little noise) between two screenshots (names
# given to `shot`) inside a region "WxH+X+Y".
pixels_differing()
{
    compare -metric AE -fuzz 3% -extract "$3" "$(shot_path "$1")" "$(shot_path "$2")" null: 2>&1 | cut -d' ' -f1
}

# Asks the program to quit as a user does: close the main window and answer "Ja".
atlas_quit()
{
    wait_window " Velmora Weltatlas$" 10
    xdotool windowactivate --sync "$WIN" key alt+F4
    wait_window " 294 172 VelmoraAtlas$" 10
    click_in "$WIN" 223 126
    atlas_wait_end 30 || fail "the program did not end after quitting"
}
