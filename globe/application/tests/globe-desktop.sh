# Helpers of the globe program's desktop tests, on top of tests/desktop/desktop.sh: the
# sample globe resources, the globe-server stand-in over TLS on the loopback address with
# the sample product's server folder, and the program on a fresh home that is pointed at it.
#
# A test script sources it with its own name, the tools it needs beyond the desktop's own,
# and its arguments:
#   . "$(dirname "$0")/globe-desktop.sh" "globe run" "xwininfo" "$@"
# The arguments are PROGRAM SAMPLEGEN GLOBESERVER CERT KEY DESKTOP_SH OUT; without all seven
# the script's own header comment is shown as its usage. Sets PROGRAM, SAMPLEGEN, SERVER,
# CERT, KEY, OUT and SAMPLE and loads desktop.sh.

GLOBE_TEST_NAME=$1
GLOBE_TEST_TOOLS=$2
shift 2
if [ $# -ne 7 ]; then
    sed -n '2,/^[^#]/{/^#/p}' "$0"
    exit 2
fi
PROGRAM=$1
SAMPLEGEN=$2
SERVER=$3
CERT=$4
KEY=$5
OUT=$7
for tool in Xvfb openbox xdotool xprop import $GLOBE_TEST_TOOLS; do
    command -v "$tool" >/dev/null || { echo "$GLOBE_TEST_NAME: $tool is missing (scripts/bootstrap installs it)" >&2; exit 1; }
done
. "$6"

SAMPLE="$OUT/resources"
SERVER_PID=""
ADDRESS=""
SETTINGS="$OUT/home/.Velmora Ravave Online 4/settings"

stop_everything() { [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null; stop_all; }

# A desktop of its own, the sample resources and the stand-in; its address goes to ADDRESS.
# The stand-in serves the server folder of the sample atlas product, as run.sh's does: a
# search finds its places and the map table lists its maps, as a user sees them.
globe_desktop_start()
{
    desktop_start
    trap stop_everything EXIT
    "$SAMPLEGEN" --globe "$SAMPLE" --out "$OUT/atlas-sample" --small >"$OUT/samplegen.log" 2>&1 \
        || fail "samplegen did not write the globe resources and the sample product"
    [ -d "$OUT/atlas-sample/server" ] || fail "the sample product has no server folder"
    "$SERVER" --root "$OUT/atlas-sample/server" --tls "$CERT" "$KEY" >"$OUT/requests.log" 2>"$OUT/server.log" &
    SERVER_PID=$!
    local i
    for i in $(seq 300); do [ -s "$OUT/requests.log" ] && break; sleep 0.1; done
    ADDRESS=$(head -n 1 "$OUT/requests.log")
    [ -n "$ADDRESS" ] || fail "the globe-server stand-in did not start"
}

# The program on the fresh home, its servers the stand-in; waits for its window (WIN) and,
# unless the first argument is "away" (the stand-in is not there), for its version request
# to the stand-in.
globe_start()
{
    mkdir -p "$SETTINGS"
    {
        grep -v -E '^(GLOBESERVER|MAPXMLSERVER|SATSERVER|CAFILE)\b' "$SAMPLE/daten/config3.txt"
        printf '%s\t%s\t%s\n' GLOBESERVER STR "$ADDRESS" MAPXMLSERVER STR "$ADDRESS" SATSERVER STR "$ADDRESS" \
            CAFILE STR "$CERT"
    } >"$SETTINGS/config3.txt"
    chmod 700 "$OUT/temp"
    HOME="$OUT/home" XDG_RUNTIME_DIR="$OUT/temp" VELMORA_GLOBE_RESOURCES="$SAMPLE" QT_QPA_PLATFORM=xcb \
        "$PROGRAM" >"$OUT/program.log" 2>&1 &
    APP_PID=$!
    wait_window "Velmora Ravave" 60
    [ "${1:-}" = away ] && return 0
    local i
    for i in $(seq 300); do grep -q "GET /cgi-bin/version41.pl" "$OUT/requests.log" && break; sleep 0.1; done
    grep -q "GET /cgi-bin/version41.pl" "$OUT/requests.log" || fail "the program did not ask the stand-in for its version"
}

# Waits, after the fixed pause a script gives the splash, until the strip along the window's
# top (WxH+X+Y) shows the same in three screenshots a second apart: on a loaded machine the
# hand-over to the run view can take longer than the pause, and a shot taken before it has
# ended shows the panel half drawn. Gives up quietly after about a minute.
wait_panel_settled()
{
    local i
    shot settle-a
    for i in $(seq 60); do
        sleep 1
        shot settle-b
        if [ "$(pixels_differing settle-a settle-b "$1")" -lt 20 ]; then
            sleep 1
            shot settle-a
            [ "$(pixels_differing settle-b settle-a "$1")" -lt 20 ] && return 0
        else
            mv "$(shot_path settle-b)" "$(shot_path settle-a)"
        fi
    done
}
