# Sourced by test.sh.
# A pool of Xvfb displays for the gl tests of one test run. Each gl test asks CTest for one
# display (RESOURCE_GROUPS display:1); CTest lends it one of the pool's for the test's run,
# never two tests at once, and the test main draws on it (PrivateDisplay). Without the pool
# (ctest run by hand) a gl test starts a server of its own.
# The same resource file counts the run's cores: every test holds one (cores:1) except those
# that mostly wait on the clock, which run beside them.

# start_display_pool <count> <cores> <resource file>: starts the servers, writes the list of
# displays and the cores CTest reads as its resource file. The servers' process ids are in
# DISPLAY_POOL_PIDS.
start_display_pool() {
    local count=$1 cores=$2 resources=$3 numbers i fifo number
    DISPLAY_POOL_PIDS=()
    numbers=()
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    for ((i = 0; i < count; i++)); do
        # -displayfd: the server takes the first free display number itself and says it.
        # -noreset: a lent display has one client, the test, and by default the server
        # starts itself anew each time its last client leaves; that took 0.3 processor-seconds
        # per gl test, ten times what drawing the test took in the server. A test's windows,
        # selections and grabs still go with its connection; the pointer is put back by the
        # test main (PrivateDisplay::resetLentDisplay).
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
        DISPLAY_POOL_PIDS+=($!)
        read -r number <"$fifo" || true
        if [ -z "$number" ]; then
            rm -f "$fifo"
            echo "display pool: Xvfb did not start" >&2
            return 1
        fi
        numbers+=("{\"id\": \"$number\", \"slots\": 1}")
    done
    rm -f "$fifo"
    local IFS=,
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": [%s], "cores": [{"id": "all", "slots": %d}]}]}\n' \
        "${numbers[*]}" "$cores" >"$resources"
}

stop_display_pool() {
    local pid
    for pid in "${DISPLAY_POOL_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${DISPLAY_POOL_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    DISPLAY_POOL_PIDS=()
}
