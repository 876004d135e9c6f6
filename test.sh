#!/usr/bin/env bash
# Sets up a machine if needed, builds, and runs every test. Extra arguments go to ctest
# (for example: ./test.sh -R string). When VELMORA_TIMINGS names a file, the wall-clock
# and processor times of the build and of the test run are appended to it (.ci/run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap

source scripts/timed.sh
source scripts/display-pool.sh
trap stop_display_pool EXIT

# One CTest run for all tests: gl tests draw on a display of a pool of one Xvfb per parallel
# test, lent to one test at a time, all others run offscreen; the display of xvfb-run is
# there for tests that draw with the display set. The pool is started and stopped inside
# the timed step, so its servers' processor time counts with the tests'. Each test holds one
# of the machine's cores, except the few that mostly wait on the clock (an idle minute):
# up to two of them run beside the others.
run_tests() {
    local cores jobs resources status=0
    cores=$(nproc)
    jobs=$((cores + 2))
    resources=$(mktemp)
    local pool=(--resource-spec-file "$resources")
    if ! start_display_pool "$jobs" "$cores" "$resources"; then
        echo "Without a display pool: each gl test starts its own Xvfb" >&2
        pool=()
        jobs=$cores
    fi
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs" "${pool[@]}" "$@" || status=$?
    stop_display_pool
    rm -f "$resources"
    return $status
}

timed build scripts/build
timed tests run_tests "$@"
